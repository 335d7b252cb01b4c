/*
 * Builds an AppleScript that makes a player answer with lines of key, tab and value, and parses
 * such an answer into a PlayerReport. The script is one template, filled with the property names
 * that trackLines gives for the player. The keys written here are the ones NowPlayingTrack::read
 * looks up, so a renamed key must change in both places.
 */
#include "TavraKit/Moments/PlayerState.hpp"

#include "Platform/Text.hpp"

#include <charconv>
#include <cmath>

namespace tavras::PlayerState {

namespace {

// What differs between the players' scripts: the report key and AppleScript expression for the
// track's ID, then the same pair for its length.
struct TrackLines {
    std::string_view idKey;
    std::string_view idProperty;
    std::string_view lengthKey;
    std::string_view length;
};

std::optional<TrackLines> trackLines(MusicPlayer player)
{
    switch (player) {
    case MusicPlayer::music:
        // The Music app gives seconds; the key's milliseconds are asked for.
        return TrackLines { "PersistentID", "persistent ID", "Total Time", "(duration of t) * 1000" };
    case MusicPlayer::spotify:
        return TrackLines { "Track ID", "id", "Duration", "duration of t" };
    default:
        return std::nullopt;
    }
}

// Line feed, carriage return (alone or before a line feed), vertical tab,
// form feed, U+0085, U+2028, U+2029; empty lines dropped.
std::vector<std::string_view> lines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    auto add = [&](std::size_t end) {
        if (end > start)
            result.push_back(text.substr(start, end - start));
    };
    for (std::size_t i = 0; i < text.size();) {
        unsigned char const c = static_cast<unsigned char>(text[i]);
        std::size_t breakLength = 0;
        if (c == '\n' || c == '\v' || c == '\f')
            breakLength = 1;
        else if (c == '\r')
            breakLength = i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85)
            breakLength = 2;
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 && (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            breakLength = 3;
        // Going on byte by byte cannot mistake the inside of a character for a break: 0xC2 and
        // 0xE2 only ever begin a UTF-8 character.
        if (breakLength == 0) {
            ++i;
            continue;
        }
        add(i);
        i += breakLength;
        start = i;
    }
    add(text.size());
    return result;
}

// The whole text as a finite floating-point number; no surrounding space.
std::optional<double> decimal(std::string text)
{
    // AppleScript writes numbers with the system's decimal mark, so "12,5" is read as 12.5. A
    // grouped "1.234,5" becomes "1.234.5", which fails the whole-text check below.
    for (auto& c : text) {
        if (c == ',')
            c = '.';
    }
    std::string_view digits = text;
    // from_chars takes a minus but no plus, so one plus is dropped. Before a minus it stays, which
    // makes "+-5" fail.
    if (digits.starts_with('+') && digits.size() > 1 && digits[1] != '-')
        digits.remove_prefix(1);
    double value = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan"; isfinite turns them away.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}

std::optional<std::string> script(MusicPlayer player)
{
    auto const track = trackLines(player);
    if (!track)
        return std::nullopt;
    std::string const id(bundleID(player));
    std::string s;
    // A tell block would launch a closed player, so the script asks first. The empty answer gives
    // an empty report, from which NowPlayingTrack::read makes no track.
    s += "if application id \"" + id + "\" is not running then return \"\"\n";
    s += "tell application id \"" + id + "\"\n";
    s += "    set s to player state as text\n";
    s += "    if s is \"stopped\" then return \"Player State\" & tab & s\n";
    s += "    set out to \"Player State\" & tab & s\n";
    // Position and track have separate try blocks, so an error in one still returns the lines
    // already added to out. Within the track block, an error also skips the properties after it.
    s += "    try\n";
    s += "        set out to out & linefeed & \"Playback Position\" & tab & (player position as text)\n";
    s += "    end try\n";
    s += "    try\n";
    s += "        set t to current track\n";
    s += "        set out to out & linefeed & \"Name\" & tab & (name of t)\n";
    s += "        set out to out & linefeed & \"Artist\" & tab & (artist of t)\n";
    s += "        set out to out & linefeed & \"Album\" & tab & (album of t)\n";
    s += "        set out to out & linefeed & \"" + std::string(track->idKey) + "\" & tab & (" + std::string(track->idProperty) + " of t)\n";
    s += "        set out to out & linefeed & \"" + std::string(track->lengthKey) + "\" & tab & ((" + std::string(track->length) + ") as text)\n";
    s += "    end try\n";
    s += "    return out\n";
    s += "end tell";
    return s;
}

PlayerReport info(std::string_view output)
{
    PlayerReport report;
    for (auto const line : lines(output)) {
        // Only the first tab splits, so a value may hold more of them. A line without a tab, such
        // as the rest of a title with a line break in it, is skipped.
        auto const tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        std::string key(line.substr(0, tab));
        std::string value(line.substr(tab + 1));
        if (key == "Total Time" || key == "Duration" || key == "Playback Position") {
            // A value that is no number leaves its key out of the report. If a key comes twice,
            // the later usable value wins.
            if (auto const number = decimal(std::move(value)))
                report.insert_or_assign(std::move(key), *number);
            continue;
        }
        report.insert_or_assign(std::move(key), std::move(value));
    }
    return report;
}

}
