/*
 * Condenses a widget and the current data into the few values a Dock tile shows: a symbol, a short
 * text and an optional detail. The second make builds an empty tile from the widget and then fills
 * it by kind, mostly through the same helpers the larger faces use. The remaining methods decide
 * from kind, size and the filled values what is shown, so they give useful answers only on a
 * filled tile.
 */
#include "TavraKit/Widgets/DockWidgetTile.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Quotes.hpp"
#include "TavraKit/Widgets/MoonPhase.hpp"
#include "TavraKit/Widgets/TimeProgress.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetFace.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"
#include "TavraKit/Widgets/WorldCities.hpp"

namespace tavras {

namespace {

    constexpr std::string_view dash = "\u2014";

    // A carriage return and its line feed count as two breaks here; the blank piece between them
    // is dropped by noteLines.
    bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

    // The note's lines with spaces and tabs trimmed, blank ones dropped.
    std::vector<std::string> noteLines(std::string_view text)
    {
        std::vector<std::string> lines;
        std::u32string piece;
        // Ends the current line: trims it, keeps it if anything is left, and clears the buffer for
        // the next.
        auto flush = [&] {
            auto const first = piece.find_first_not_of(U" \t");
            if (first != std::u32string::npos) {
                auto const last = piece.find_last_not_of(U" \t");
                lines.push_back(platform::fromScalars(std::u32string_view(piece).substr(first, last - first + 1)));
            }
            piece.clear();
        };
        for (char32_t c : platform::scalars(text)) {
            if (isLineBreak(c))
                flush();
            else
                piece.push_back(c);
        }
        // The last line has no break after it and would be lost without this call.
        flush();
        return lines;
    }

    bool isStatKind(WidgetKind kind)
    {
        using enum WidgetKind;
        return kind == cpu || kind == gpu || kind == memory || kind == battery || kind == network || kind == disk;
    }

}

DockWidgetTile DockWidgetTile::make(std::string id, WidgetKind kind, WidgetSize size, std::string symbol, std::string text,
    std::optional<std::string> detail, std::optional<double> fraction, std::vector<double> history, std::optional<WidgetDesign> design)
{
    DockWidgetTile tile;
    tile.id = std::move(id);
    tile.kind = kind;
    tile.size = size;
    tile.symbol = std::move(symbol);
    tile.text = std::move(text);
    tile.detail = std::move(detail);
    tile.fraction = fraction;
    tile.history = std::move(history);
    // The design passes through fitting together with the kind instead of being stored as given.
    tile.design = fitting(kind, design);
    return tile;
}

DockWidgetTile DockWidgetTile::make(WidgetInstance const& instance, WidgetData const& data)
{
    // Fraction, history and the playback fields start out empty here, and only the kinds that have
    // them fill them below.
    auto tile = make(instance.id(), instance.kind(), instance.size(), "", "", std::nullopt, std::nullopt, {}, instance.design());
    auto const now = data.now;
    auto const& readings = data.readings;
    auto set = [&](std::string_view symbol, std::string text, std::optional<std::string> detail = std::nullopt) {
        tile.symbol = symbol;
        tile.text = std::move(text);
        tile.detail = std::move(detail);
    };
    using enum WidgetKind;
    switch (instance.kind()) {
    case clock:
        set("clock.fill", WidgetFace::timeText(now, data), WidgetFace::dateText(now, "EEEd", data));
        break;
    case calendar:
        set("calendar", WidgetFace::dateText(now, "EEEd", data), WidgetFace::dateText(now, "MMMM", data));
        break;
    case worldClocks:
        if (data.worldClocks.empty()) {
            set("globe", std::string(dash), "No cities");
        } else {
            auto const& first = data.worldClocks.front();
            // A zone the calendar does not know would have no time to show, so the calendar's own
            // zone is used. The caption is still taken from the stored identifier.
            std::string const zone = platform::Calendar::knowsTimeZone(first) ? first : data.calendar.timeZoneID();
            set("globe", WidgetFace::timeText(now, zone, data), WorldCities::name(first));
        }
        break;
    case weather:
        if (auto const part = WidgetFace::weather(data))
            set(part->symbol, part->temperature, part->summary.empty() ? std::nullopt : std::optional(part->summary));
        else
            set("cloud.sun.fill", std::string(dash));
        break;
    case moon: {
        auto const phase = MoonPhase::at(now);
        set(phase.symbol(), WidgetText::percent(phase.illumination()), std::string(phase.name()));
        break;
    }
    case progress:
        set("hourglass", WidgetText::percent(TimeProgress::fraction(TimeProgress::Span::day, now, data.calendar)), "of today");
        break;
    case quote: {
        std::string const sentence(Quotes::quote(now, data.calendar));
        auto text = WidgetText::excerpt(sentence, 16);
        std::optional<std::string> detail;
        // The ending ellipsis is the sign that the quote was cut; a quote that fits whole gets no
        // detail.
        if (text.ends_with("\u2026")) {
            // Go on where the text broke off: the excerpt's characters but its "…".
            auto const shown = platform::characterCount(text) - 1;
            // If 15 characters of a 40-character quote are shown before the ellipsis, the detail
            // starts from the remaining 25. The comparison below keeps the unsigned subtraction
            // from wrapping.
            auto const length = platform::characterCount(sentence);
            detail = WidgetText::excerpt(platform::suffixCharacters(sentence, length > shown ? length - shown : 0), 28);
        }
        set("sun.max.fill", std::move(text), std::move(detail));
        break;
    }
    case note: {
        // The first two lines with content become text and detail; further ones are not shown.
        auto const lines = noteLines(instance.text());
        set("note.text", lines.empty() ? "Note" : lines[0], lines.size() > 1 ? std::optional(lines[1]) : std::nullopt);
        break;
    }
    case countdowns: {
        // Builds the small countdown face and reads its result, so the tile picks the same
        // countdown as that face. Any other body means there is none to show, and the tile gets a
        // dash.
        auto const face = WidgetFace::make(countdowns, WidgetSize::small, std::nullopt, data);
        if (auto const* list = std::get_if<widgetface::Countdowns>(&face.body))
            set("calendar.badge.clock", list->number + (list->unit.empty() ? "" : " d"), list->title);
        else
            set("calendar.badge.clock", std::string(dash));
        break;
    }
    case focus: {
        using Phase = FocusTimer::Phase;
        // A missing timer is treated like an idle one and shows the configured work length. While
        // running, the added 59 rounds the remaining seconds up to minutes: 61 seconds give 2 and
        // 60 give 1.
        if (!data.focus || data.focus->phase == Phase::idle)
            set("scope", WidgetText::duration(data.focusTimer.workMinutes), "Ready");
        else
            set("scope", WidgetText::duration((data.focus->remainingSeconds + 59) / 60), data.focus->phase == Phase::work ? "Focus" : "Break");
        break;
    }
    case network:
        // Upload moves into the main text when there is no download figure, so a missing reading
        // is not shown as zero traffic.
        if (readings.downloadReported)
            set("arrow.down", WidgetText::bytes(readings.downPerSecond) + "/s", "\u2191 " + WidgetText::bytes(readings.upPerSecond) + "/s");
        else
            set("arrow.up", WidgetText::bytes(readings.upPerSecond) + "/s");
        break;
    case energyApps:
        // No reading and an empty list are kept apart: the first shows a dash, the second says
        // that no app stands out.
        if (!readings.energyApps)
            set("bolt.fill", std::string(dash));
        else if (readings.energyApps->empty())
            set("bolt.fill", "Quiet");
        else
            set("bolt.fill", readings.energyApps->front().compactValue(), readings.energyApps->front().name);
        break;
    case nowPlaying: {
        auto const& state = data.nowPlaying;
        // Leaving here keeps the player unset, which caption relies on to give no caption when
        // nothing is playing.
        if (!state.track) {
            set("music.note", "Not Playing");
            break;
        }
        auto const& track = *state.track;
        set(track.isPlaying ? "music.note" : "pause.fill", track.title, track.artist ? *track.artist : std::string(title(track.player)));
        tile.showsArtwork = state.hasArtwork;
        tile.player = track.player;
        tile.isPlaying = track.isPlaying;
        tile.canControl = state.canControl;
        break;
    }
    default: {
        // Kinds without a case of their own come here, and they are the ones whose tiles get a
        // fraction and a history. Network has its own case above and so keeps both empty.
        auto const [stat, symbol] = WidgetFace::stat(instance.kind(), data);
        set(symbol, stat.value, stat.caption);
        tile.fraction = stat.fraction;
        tile.history = stat.history.value_or(std::vector<double> {});
        break;
    }
    }
    return tile;
}

std::optional<std::string> DockWidgetTile::caption() const
{
    std::optional<std::string> result;
    // Reading tiles are captioned with their kind, because a bare percentage would not say what it
    // measures. Their detail is left to shownDetail.
    if (isStatKind(kind))
        result = std::string(title(kind));
    else if (kind == WidgetKind::nowPlaying && !player)
        result = std::nullopt;
    else
        result = detail ? *detail : std::string(title(kind));
    // Avoids printing the same words twice in one tile. An unset result is not equal to the text
    // and is returned as it is.
    if (result == text)
        return std::nullopt;
    return result;
}

std::string DockWidgetTile::hoverText() const { return std::string(title(kind)) + " " + text; }

// The kinds listed here can be recognised from their text alone.
bool DockWidgetTile::needsSymbol() const { return kind != WidgetKind::clock && kind != WidgetKind::calendar && kind != WidgetKind::weather; }

// Only a small tile leaves out the symbol, and only for a kind that can do without it.
bool DockWidgetTile::showsSymbol() const { return size != WidgetSize::small || needsSymbol(); }

std::optional<std::string> DockWidgetTile::shownDetail() const
{
    // Small and medium tiles drop the detail here, though caption may still use it.
    return size == WidgetSize::large || size == WidgetSize::extraLarge ? detail : std::nullopt;
}

}
