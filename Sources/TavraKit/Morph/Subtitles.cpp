/*
 * Reads subtitle text into cues, writes cues back out and shifts them in time. Text is first
 * normalised and cut into blocks at blank lines, and each block is then searched for its timing
 * line. parse goes on to build cues and drops blocks it cannot read, whereas shiftedVTT edits the
 * blocks in place and passes unreadable ones through. Both read times through the same function
 * and move them by the same rule.
 */
#include "TavraKit/Morph/Subtitles.hpp"

#include "TavraKit/Morph/MorphTime.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

// Drops byte order marks wherever they occur and turns both CR LF and a lone CR into a line feed.
std::string normalised(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\xEF' && text.substr(i, 3) == "\xEF\xBB\xBF") {
            i += 2;
            continue;
        }
        if (c == '\r') {
            result.push_back('\n');
            // Taking CR LF as two line ends would put an empty line after every line, and blocks
            // would cut there.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        result.push_back(c);
    }
    return result;
}

// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator, bool keepEmpty)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        auto const at = text.find(separator, start);
        auto const piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (keepEmpty || !piece.empty())
            pieces.push_back(piece);
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

// One arrow gives two parts, so callers test for exactly two to refuse lines with several.
std::vector<std::string_view> splitAtArrow(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto const at = line.find("-->", start);
        if (at == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, at - start));
        start = at + 3;
    }
}

bool isBlank(std::string_view line)
{
    return std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t'; });
}

std::string withoutTags(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            auto const close = text.find('>', i + 1);
            // An unclosed "<" and an empty "<>" are kept as text, while "<i>Hi</i>" gives "Hi".
            if (close != std::string_view::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

}

std::vector<std::string> Subtitles::blocks(std::string_view text)
{
    auto const clean = normalised(text);
    std::vector<std::string> result;
    std::vector<std::string_view> current;
    for (auto const line : split(clean, '\n', true)) {
        if (isBlank(line)) {
            if (!current.empty())
                result.push_back(platform::joined(current, "\n"));
            current.clear();
        } else {
            current.push_back(line);
        }
    }
    // The last block needs no blank line after it.
    if (!current.empty())
        result.push_back(platform::joined(current, "\n"));
    return result;
}

std::optional<double> Subtitles::time(std::string_view text)
{
    auto trimmed = platform::trimmedWhitespace(text);
    std::replace(trimmed.begin(), trimmed.end(), ',', '.');
    auto const pieces = split(trimmed, ':', false);
    // A bare number is refused here, although clockTime would accept one.
    if (pieces.size() != 2 && pieces.size() != 3)
        return std::nullopt;
    return MorphTime::clockTime(pieces);
}

std::optional<SubtitleCue> Subtitles::cue(std::string_view block)
{
    auto const lines = split(block, '\n', false);
    // Lines before the timing line, such as a cue number, are ignored. Blocks without an arrow,
    // such as the WEBVTT header, give no cue.
    auto const timing = std::ranges::find_if(lines, [](std::string_view line) { return line.find("-->") != std::string_view::npos; });
    if (timing == lines.end())
        return std::nullopt;
    auto const parts = splitAtArrow(*timing);
    if (parts.size() != 2)
        return std::nullopt;
    auto const start = time(parts[0]);
    auto endText = platform::trimmedWhitespace(parts[1]);
    // WebVTT may put settings after the end time, as in "00:05.000 align:start". Without a space
    // the whole text is kept.
    endText = endText.substr(0, endText.find(' '));
    auto const end = time(endText);
    if (!start || !end)
        return std::nullopt;
    std::vector<std::string_view> const textLines(timing + 1, lines.end());
    // An end before the start is raised to it, so a cue never has a negative length.
    return SubtitleCue { *start, std::max(*start, *end), platform::joined(textLines, "\n") };
}

std::vector<SubtitleCue> Subtitles::parse(std::string_view text)
{
    std::vector<SubtitleCue> cues;
    for (auto const& block : blocks(text)) {
        if (auto read = cue(block))
            cues.push_back(std::move(*read));
    }
    return cues;
}

std::string Subtitles::stamp(double seconds, char separator)
{
    // Rounding to whole milliseconds first carries properly: 59.9996 gives "00:01:00,000". A value
    // that is not finite must not reach llround, and becomes 0.
    long long const ms = std::isfinite(seconds) ? std::llround(std::min(MorphTime::longest, std::max(0.0, seconds)) * 1000) : 0;
    return platform::format("%02lld:%02lld:%02lld%c%03lld", ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, separator, ms % 1000);
}

std::string Subtitles::srt(std::vector<SubtitleCue> const& cues)
{
    std::string out;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (i)
            out += "\n";
        // Numbers come from the position, so they run from 1 without gaps even after cues were
        // dropped.
        out += std::to_string(i + 1) + "\n" + stamp(cues[i].start, ',') + " --> " + stamp(cues[i].end, ',') + "\n" + cues[i].text + "\n";
    }
    return out;
}

std::string Subtitles::vtt(std::vector<SubtitleCue> const& cues)
{
    // WebVTT requires this header, with a blank line before the first cue.
    std::string out = "WEBVTT\n\n";
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (i)
            out += "\n";
        out += stamp(cues[i].start, '.') + " --> " + stamp(cues[i].end, '.') + "\n" + cues[i].text + "\n";
    }
    return out;
}

std::string Subtitles::plainText(std::vector<SubtitleCue> const& cues)
{
    std::string out;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (i)
            out += "\n\n";
        out += withoutTags(cues[i].text);
    }
    // No cues still gives a single line feed.
    return out + "\n";
}

std::vector<SubtitleCue> Subtitles::shifted(std::vector<SubtitleCue> const& cues, double seconds)
{
    std::vector<SubtitleCue> result;
    for (auto const& cue : cues) {
        // Shifting by -2 turns a cue of 1 to 3 seconds into 0 to 1; by -3 it would end at 0 and is
        // dropped.
        if (!(cue.end + seconds > 0))
            continue;
        result.push_back({ std::max(0.0, cue.start + seconds), cue.end + seconds, cue.text });
    }
    return result;
}

// Works on blocks rather than cues so that the header, notes, cue names and settings survive. Line
// ends come out as line feeds, with one blank line between blocks.
Subtitles::ShiftedText Subtitles::shiftedVTT(std::string_view text, double seconds)
{
    ShiftedText result;
    std::vector<std::string> out;
    for (auto const& block : blocks(text)) {
        auto lines = split(block, '\n', true);
        auto const timing = std::ranges::find_if(lines, [](std::string_view line) { return line.find("-->") != std::string_view::npos; });
        if (timing == lines.end()) {
            out.push_back(block);
            continue;
        }
        auto const parts = splitAtArrow(*timing);
        if (parts.size() != 2) {
            out.push_back(block);
            continue;
        }
        auto const right = parts[1];
        // The minimum turns "not found" into the length, so nothing after the arrow gives an empty
        // token. Its time then fails to read and the block is kept.
        auto const tokenStart = std::min(right.size(), right.find_first_not_of(" \t"));
        auto const tokenEnd = std::min(right.size(), right.find_first_of(" \t", tokenStart));
        auto const start = time(parts[0]);
        auto const end = time(right.substr(tokenStart, tokenEnd - tokenStart));
        if (!start || !end) {
            out.push_back(block);
            continue;
        }
        auto const moved = shifted({ { *start, std::max(*start, *end), {} } }, seconds);
        // The whole block goes, text included, and is not counted.
        if (moved.empty())
            continue;
        // The rest of the line keeps its leading space and settings, so " align:start" follows the
        // new end time.
        std::string const line = stamp(moved[0].start, '.') + " --> " + stamp(moved[0].end, '.') + std::string(right.substr(tokenEnd));
        *timing = line;
        // The lines are views, one of them now into the local string above, so they must be joined
        // before it goes out of scope.
        out.push_back(platform::joined(lines, "\n"));
        ++result.cues;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i)
            result.text += "\n\n";
        result.text += out[i];
    }
    result.text += "\n";
    return result;
}

}
