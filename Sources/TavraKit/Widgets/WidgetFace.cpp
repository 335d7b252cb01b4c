/*
 * Builds the content of a widget's face from one data snapshot. make settles a size and design
 * that suit the kind, sets a default title and symbol, and hands the face to the kind's builder,
 * which fills the body and may mark the face idle or give it an action. Kinds without a case of
 * their own get their reading from stat. The overload for an instance runs the same path first and
 * then adds what the instance holds: note text and clock lettering. Nothing is kept between calls.
 */
#include "TavraKit/Widgets/WidgetFace.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/EnergyRanking.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Quotes.hpp"
#include "TavraKit/Widgets/NowPlayingLayout.hpp"
#include "TavraKit/Widgets/TimeProgress.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"
#include "TavraKit/Widgets/WorldCities.hpp"
#include "TavraKit/Widgets/WorldClockLine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavras {

namespace {

    // Stands in for a value that was not measured or reported.
    constexpr std::string_view dash = "\u2014";

    // Returns a string of its own, so the result does not depend on the text behind either view.
    std::string knownZoneOr(std::string_view zone, std::string_view fallback)
    {
        return std::string(platform::Calendar::knowsTimeZone(zone) ? zone : fallback);
    }

    // Days until the next full moon, which lies at a phase of 0.5. A phase of 0.25 is a quarter
    // turn away, about 7 days. At 0.75 the difference is -0.25, which wraps to three quarters of a
    // turn, about 22 days.
    std::int64_t daysToFull(MoonPhase const& phase)
    {
        double const turn = std::fmod(0.5 - phase.fraction, 1.0);
        double const d = (turn < 0 ? turn + 1 : turn) * MoonPhase::synodicMonth;
        // Up to half a day past full still counts as full, where the wrapped value would announce
        // almost a whole month.
        if (d >= MoonPhase::synodicMonth - 0.5)
            return 0;
        return static_cast<std::int64_t>(std::round(d));
    }

    WidgetFace clockFace(WidgetFace face, WidgetData const& data)
    {
        if (face.design == WidgetDesign::sceneClock) {
            // Cut to the whole minute, so snapshots within one minute carry the same time: 125
            // seconds become 120.
            auto const minute = platform::Date { std::floor(data.now.secondsSinceReferenceDate / 60) * 60 };
            // The lettering stays empty here; the overload for an instance fills it in.
            face.body = widgetface::SceneClock { minute, data.weather, std::nullopt };
            return face;
        }
        face.body = widgetface::Clock { ClockHands::at(data.now, data.calendar.timeZoneID()), WidgetFace::timeText(data.now, data),
            WidgetFace::dateText(data.now, "EEEEdMMMM", data), WidgetFace::weather(data) };
        return face;
    }

    WidgetFace calendarFace(WidgetFace face, WidgetData const& data)
    {
        widgetface::Calendar body;
        body.months.push_back(MonthGrid::make(data.now, data.calendar, data.locale, true));
        // Only the largest size gets a second month, the one after the current.
        if (face.size == WidgetSize::extraLarge)
            body.months.push_back(MonthGrid::make(data.calendar.adding(platform::CalendarUnit::month, 1, data.now), data.calendar, data.locale, false));
        body.weekday = platform::uppercased(WidgetFace::dateText(data.now, "EEEE", data));
        body.day = WidgetFace::dateText(data.now, "d", data);
        body.month = WidgetFace::dateText(data.now, "MMMM", data);
        // Replaces the general title with the first month's, and has to come before the body is
        // moved away.
        face.title = body.months.front().title;
        face.body = std::move(body);
        return face;
    }

    WidgetFace worldClocksFace(WidgetFace face, WidgetData const& data)
    {
        if (data.worldClocks.empty()) {
            face.body = widgetface::Prompt { "No cities yet" };
            face.isIdle = true;
            face.action = WidgetAction::addCities;
            return face;
        }
        // The number of cities by size. The list is cut from its end, so the person's first cities
        // stay.
        std::size_t const keep = face.size == WidgetSize::small ? 1 : face.size == WidgetSize::medium ? 4 : 6;
        auto const& local = data.calendar.timeZoneID();
        widgetface::Cities body;
        for (auto const& id : data.worldClocks) {
            if (body.cities.size() == keep)
                break;
            auto const zone = knownZoneOr(id, local);
            auto const handsZone = knownZoneOr(id, platform::Calendar::current().timeZoneID());
            body.cities.push_back({ WorldCities::name(id), WidgetFace::timeText(data.now, zone, data), WorldClockLine::offsetText(zone, local, data.now, data.locale),
                ClockHands::at(data.now, handsZone) });
        }
        face.body = std::move(body);
        return face;
    }

    WidgetFace weatherFace(WidgetFace face, WidgetData const& data)
    {
        // Empty without a report, and also for a report with neither temperature nor summary; both
        // lead to the prompt.
        if (auto part = WidgetFace::weather(data)) {
            // Copied out first, because the next line moves the part into the body.
            face.symbol = part->symbol;
            face.body = widgetface::WeatherBody { std::move(*part) };
            return face;
        }
        face.body = widgetface::Prompt { "Weather where you are" };
        face.isIdle = true;
        face.action = WidgetAction::setUpWeather;
        return face;
    }

    WidgetFace progressFace(WidgetFace face, WidgetData const& data)
    {
        using TimeProgress::Span;
        struct Line {
            char const* label;
            Span span;
        };
        widgetface::Rows body;
        for (auto const& line : { Line { "Today", Span::day }, Line { "This month", Span::month }, Line { "This year", Span::year } }) {
            // The share goes into the row twice, as percent text and as the number itself.
            double const share = TimeProgress::fraction(line.span, data.now, data.calendar);
            body.rows.push_back({ line.label, WidgetText::percent(share), share });
        }
        face.body = std::move(body);
        return face;
    }

    // Also runs on a face that make has already filled with the empty prompt. Both branches
    // therefore set the body, the idle mark and the action, so nothing of the prompt is left over
    // once there is text.
    WidgetFace noteFace(WidgetFace face, std::string const& text)
    {
        face.title = "Note";
        face.symbol = "note.text";
        // Text of blanks alone counts as empty, but a real note is passed on untrimmed.
        if (platform::trimmed(text).empty()) {
            face.body = widgetface::Prompt { "Write a note" };
            face.isIdle = true;
            face.action = WidgetAction::writeNote;
        } else {
            face.body = widgetface::Note { text };
            face.isIdle = false;
            face.action = std::nullopt;
        }
        return face;
    }

    // Words a day difference, negative for the past. From -1 to 1 the locale's relative wording is
    // used. Beyond that a row reads "5 days" or "5 days ago", while the headline gets the bare "5"
    // because the unit beside it says the rest.
    std::string dayText(int days, WidgetData const& data, bool asRow)
    {
        if (days >= -1 && days <= 1)
            return PersonLocale::relativeDay(days, data.locale);
        if (!asRow)
            return std::to_string(std::abs(days));
        return days > 0 ? std::to_string(days) + " days" : std::to_string(-days) + " days ago";
    }

    WidgetFace countdownFace(WidgetFace face, WidgetData const& data)
    {
        struct Due {
            // Points into the snapshot's list, so it must not outlive this call; the face receives
            // copies of the titles.
            Countdown const* countdown;
            int days;
        };
        auto const today = data.calendar.startOfDay(data.now);
        std::vector<Due> upcoming;
        std::vector<Due> past;
        for (auto const& countdown : data.countdowns) {
            if (platform::trimmed(countdown.title).empty())
                continue;
            // Both ends are starts of days, so the time of day plays no part. A difference the
            // calendar cannot give counts as today.
            int const days = data.calendar.difference(platform::CalendarUnit::day, today, data.calendar.startOfDay(countdown.date)).value_or(0);
            (days >= 0 ? upcoming : past).push_back({ &countdown, days });
        }
        std::stable_sort(upcoming.begin(), upcoming.end(), [](Due const& a, Due const& b) {
            if (a.days != b.days)
                return a.days < b.days;
            return platform::compareTexts(a.countdown->title, b.countdown->title) < 0;
        });
        // Sorted downwards, so -2 comes before -10 and the most recent day leads.
        std::stable_sort(past.begin(), past.end(), [](Due const& a, Due const& b) { return a.days > b.days; });
        // Past countdowns show only when none are upcoming; the two lists are never mixed.
        auto const& shown = upcoming.empty() ? past : upcoming;
        // Set before the empty check, so a face with countdowns offers the add button as well.
        face.action = WidgetAction::addCountdown;
        if (shown.empty()) {
            face.body = widgetface::Prompt { "Count down to something nice" };
            face.isIdle = true;
            return face;
        }
        auto const& head = shown.front();
        widgetface::Countdowns body;
        body.title = platform::trimmed(head.countdown->title);
        body.number = dayText(head.days, data, false);
        // Empty from -1 to 1, where dayText already gives a relative wording instead of a number.
        body.unit = head.days >= 2 ? "days until" : head.days <= -2 ? "days since" : "";
        // The rows start again with the headline's countdown, so a small face shows that one and
        // at most one more.
        std::size_t const keep = face.size == WidgetSize::small ? 2 : face.size == WidgetSize::medium ? 3 : 7;
        for (std::size_t i = 0; i < shown.size() && i < keep; ++i)
            body.rows.push_back({ platform::trimmed(shown[i].countdown->title), dayText(shown[i].days, data, true), std::nullopt });
        face.body = std::move(body);
        return face;
    }

    WidgetFace focusFace(WidgetFace face, WidgetData const& data)
    {
        auto const& lengths = data.focusTimer;
        using Phase = FocusTimer::Phase;
        // No timer and an idle timer look the same: the full work length from the settings, with
        // no progress.
        if (!data.focus || data.focus->phase == Phase::idle) {
            face.body = widgetface::Focus { "Ready", WidgetText::duration(lengths.workMinutes),
                std::to_string(lengths.workMinutes) + " min focus, " + std::to_string(lengths.breakMinutes) + " min break", 0 };
            face.isIdle = true;
            face.action = WidgetAction::startFocus;
            return face;
        }
        auto const& focus = *data.focus;
        // The work phase is the starting assumption; either break replaces both the name and the
        // length.
        std::string phase = "Focus";
        std::int64_t minutes = lengths.workMinutes;
        if (focus.phase == Phase::shortBreak) {
            phase = "Short break";
            minutes = lengths.breakMinutes;
        } else if (focus.phase == Phase::longBreak) {
            phase = "Long break";
            minutes = lengths.longBreakMinutes;
        }
        std::string detail = "Paused";
        // A paused timer has no settled end, so the end time appears only while it runs. The
        // session count is left out on the small size.
        if (!focus.isPaused) {
            detail = "Until " + WidgetFace::timeText(focus.end, data);
            if (face.size != WidgetSize::small)
                detail += " (session " + std::to_string(focus.session) + " of " + std::to_string(focus.sessionsPerSet) + ")";
        }
        // At least one second, so a length of zero minutes does not lead to a division by zero.
        double const length = static_cast<double>(std::max<std::int64_t>(minutes * 60, 1));
        // With 25 minutes set and 600 seconds left this is 1 - 600 / 1500 = 0.6. The clamp gives 0
        // when more time is left than the current setting allows, as after the length was
        // shortened.
        double const fraction = std::clamp(1 - static_cast<double>(focus.remainingSeconds) / length, 0.0, 1.0);
        // Minutes are rounded up, so 61 seconds count as 2 and 60 as 1, and 0 is reached only when
        // no time is left.
        face.body = widgetface::Focus { phase, WidgetText::duration((focus.remainingSeconds + 59) / 60), detail, fraction };
        face.action = focus.isPaused ? WidgetAction::resumeFocus : WidgetAction::pauseFocus;
        return face;
    }

    WidgetFace energyFace(WidgetFace face, WidgetData const& data)
    {
        auto const& apps = data.readings.energyApps;
        if (!apps || apps->empty()) {
            // An absent list means no measurement yet, an empty one that nothing was found, so the
            // prompts differ.
            face.body = widgetface::Prompt { apps ? "Nothing busy right now" : "Measuring\u2026" };
            face.isIdle = true;
            return face;
        }
        std::size_t const limit = face.size == WidgetSize::small ? 2 : face.size == WidgetSize::medium ? 3 : 7;
        face.body = widgetface::Rows { EnergyRanking::rows(*apps, limit, face.design == WidgetDesign::bars) };
        return face;
    }

    std::optional<double> lastSample(StatHistory const& history)
    {
        // Reading the back of an empty vector is undefined, so an empty history gives nothing,
        // which percentOrDash turns into the dash.
        if (history.values().empty())
            return std::nullopt;
        return history.values().back();
    }

    std::string percentOrDash(std::optional<double> share)
    {
        return share ? WidgetText::percent(*share) : std::string(dash);
    }

    std::string_view pressureText(MemoryReading::Pressure pressure)
    {
        switch (pressure) {
        case MemoryReading::Pressure::warning:
            return "Pressure high";
        case MemoryReading::Pressure::critical:
            return "Pressure critical";
        default:
            return "Pressure normal";
        }
    }

    std::string_view kindTitle(WidgetKind kind)
    {
        using enum WidgetKind;
        // There is no default case, so a compiler can warn when a new kind has no title.
        switch (kind) {
        case clock:
            return "Clock";
        case calendar:
            return "Calendar";
        case worldClocks:
            return "World Clocks";
        case weather:
            return "Weather";
        case moon:
            return "Moon";
        case progress:
            return "Day and Year";
        case quote:
            return "Today";
        case note:
            return "Note";
        case countdowns:
            return "Countdowns";
        case focus:
            return "Focus Timer";
        case energyApps:
            return "Energy-Heavy Apps";
        case nowPlaying:
            return "Now Playing";
        case cpu:
            return "CPU";
        case gpu:
            return "GPU";
        case memory:
            return "Memory";
        case battery:
            return "Battery";
        case network:
            return "Network";
        case disk:
            return "Disk";
        }
        return "";
    }

    std::string_view kindSymbol(WidgetKind kind)
    {
        using enum WidgetKind;
        switch (kind) {
        case clock:
            return "clock.fill";
        case calendar:
            return "calendar";
        case worldClocks:
            return "globe";
        case weather:
            return "cloud.sun.fill";
        case moon:
            return "moon.stars.fill";
        case progress:
            return "hourglass";
        case quote:
            return "sun.max.fill";
        case note:
            return "note.text";
        case countdowns:
            return "calendar.badge.clock";
        case focus:
            return "scope";
        case energyApps:
            return "bolt.fill";
        // Kinds that land here get their symbol later in make, from stat or from the now playing
        // part.
        default:
            return "";
        }
    }

}

std::string WidgetFace::timeText(platform::Date date, WidgetData const& data)
{
    return timeText(date, data.calendar.timeZoneID(), data);
}

// The zone decides the time shown; the snapshot adds only the locale and the 12 or 24 hour choice.
std::string WidgetFace::timeText(platform::Date date, std::string_view zone, WidgetData const& data)
{
    auto const calendar = platform::Calendar::gregorian(zone, data.locale.identifier);
    // An explicit choice uses a fixed pattern. Without one, the "j" in the template leaves the
    // hour style to the locale.
    if (data.uses24Hour)
        return calendar.formatted(date, *data.uses24Hour ? "HH:mm" : "h:mm a");
    return calendar.localizedText(date, "jmm");
}

std::string WidgetFace::dateText(platform::Date date, std::string_view dateTemplate, WidgetData const& data)
{
    // The text names the wanted fields and is no literal pattern; the locale settles their order
    // and separators.
    return data.calendar.withLocale(data.locale.identifier).localizedText(date, dateTemplate);
}

std::optional<WidgetFace::Weather> WidgetFace::weather(WidgetData const& data)
{
    if (!data.weather)
        return std::nullopt;
    auto const& report = *data.weather;
    Weather part;
    // The temperature is the main text. The summary takes its place when there is none, and with
    // neither there is no weather part at all.
    if (report.temperature)
        part.temperature = *report.temperature;
    else if (report.summary)
        part.temperature = *report.summary;
    else
        return std::nullopt;
    // Set only beside a temperature, so a summary that already stands in for it does not appear
    // twice.
    if (report.temperature && report.summary)
        part.summary = *report.summary;
    std::optional<std::string> symbol;
    if (report.symbolCode)
        symbol = ClockWeather::systemSymbolName(*report.symbolCode);
    // Used whenever the steps above left no symbol, for instance because the report has no code.
    part.symbol = symbol.value_or("thermometer.medium");
    part.place = data.weatherPlace;
    return part;
}

// Returns the symbol along with the reading, because the battery's depends on its state. A missing
// reading shows the dash and leaves the fraction empty, so it cannot be mistaken for a measured
// zero.
std::pair<WidgetFace::Stat, std::string> WidgetFace::stat(WidgetKind kind, WidgetData const& data)
{
    auto const& readings = data.readings;
    Stat stat;
    switch (kind) {
    case WidgetKind::gpu:
        stat.caption = "GPU";
        // No history at all means the machine reports no graphics load. A history that is still
        // empty takes the other branch and shows the dash with "In use".
        if (!readings.gpu) {
            stat.value = dash;
            stat.detail = "Not reported on this Mac";
        } else {
            stat.fraction = lastSample(*readings.gpu);
            stat.value = percentOrDash(stat.fraction);
            stat.detail = "In use";
            stat.history = readings.gpu->values();
        }
        return { stat, "cube.transparent" };
    case WidgetKind::memory:
        stat.caption = "in use";
        if (!readings.memory) {
            stat.value = dash;
        } else {
            auto const& memory = *readings.memory;
            stat.value = WidgetText::bytes(static_cast<double>(memory.usedBytes));
            // A total of 0 gives a fraction of 0 instead of a division by zero.
            stat.fraction = memory.totalBytes == 0 ? 0.0 : static_cast<double>(memory.usedBytes) / static_cast<double>(memory.totalBytes);
            stat.detail = "of " + WidgetText::bytes(static_cast<double>(memory.totalBytes)) + " (" + std::string(pressureText(memory.pressure)) + ")";
        }
        return { stat, "memorychip" };
    case WidgetKind::battery:
        // Tested before the reading, so a machine without a battery says so, while a battery not
        // yet read shows the dash.
        if (!data.hasBattery)
            return { Stat { "On power", std::nullopt, "Power adapter", "This Mac has no battery" }, "powerplug.fill" };
        if (!readings.battery)
            return { Stat { std::string(dash), std::nullopt, "Battery" }, "battery.100" };
        {
            auto const& battery = *readings.battery;
            stat.value = WidgetText::percent(battery.level);
            stat.fraction = battery.level;
            // Charging is tested first, so a battery that is charging and on power reads
            // "Charging".
            stat.caption = battery.isCharging ? "Charging" : battery.isOnPower ? "On power" : "Battery";
            stat.detail = battery.detail();
            return { stat, std::string(battery.symbol()) };
        }
    case WidgetKind::network: {
        auto const down = WidgetText::bytes(readings.downPerSecond) + "/s";
        auto const up = WidgetText::bytes(readings.upPerSecond) + "/s";
        // The chart follows the headline value: download where it is reported, otherwise upload.
        auto const& chart = readings.downloadReported ? readings.download : readings.upload;
        if (readings.downloadReported) {
            stat.value = "\u2193 " + down;
            stat.caption = "Down";
            stat.detail = "\u2191 " + up;
        } else {
            stat.value = "\u2191 " + up;
            stat.caption = "Up";
            stat.detail = "Download not reported";
        }
        // The samples are scaled so that the highest becomes 1: 200, 50 and 100 turn into 1, 0.25
        // and 0.5. Starting from 1 avoids a division by zero on an idle line and keeps rates below
        // one byte per second from filling the chart.
        double largest = 1;
        for (double sample : chart.values())
            largest = std::max(largest, sample);
        std::vector<double> history;
        for (double sample : chart.values())
            history.push_back(sample / largest);
        stat.history = std::move(history);
        return { stat, "arrow.up.arrow.down" };
    }
    case WidgetKind::disk:
        stat.caption = "free";
        // Both counts are needed, and the total must not be 0 because it divides below.
        if (readings.diskTotal && *readings.diskTotal != 0 && readings.diskFree) {
            stat.value = WidgetText::bytes(static_cast<double>(*readings.diskFree));
            // The value is the free space, but the fraction is the used share: 120 free of 500
            // gives 0.76.
            stat.fraction = 1 - static_cast<double>(*readings.diskFree) / static_cast<double>(*readings.diskTotal);
            stat.detail = "of " + WidgetText::bytes(static_cast<double>(*readings.diskTotal)) + " on the startup disk";
        } else {
            stat.value = dash;
        }
        return { stat, "internaldrive" };
    // The processor is handled here, together with any kind not named above.
    default:
        stat.fraction = lastSample(readings.cpu);
        stat.value = percentOrDash(stat.fraction);
        stat.caption = "CPU";
        stat.detail = std::to_string(data.coreCount) + " cores";
        stat.history = readings.cpu.values();
        return { stat, "cpu" };
    }
}

WidgetFace::NowPlayingPart WidgetFace::nowPlayingFace(WidgetSize size, WidgetData const& data)
{
    auto const& state = data.nowPlaying;
    NowPlayingFace face;
    // Without a track the last player's name takes the artist's place, and the face returns before
    // progress or buttons are worked out.
    if (!state.track) {
        face.title = "Not Playing";
        face.artist = std::string(tavras::title(state.lastPlayer));
        face.player = state.lastPlayer;
        face.isIdle = true;
        return { { face }, "music.note", true };
    }
    auto const& track = *state.track;
    std::vector<NowPlayingControl> controls;
    if (state.canControl)
        controls = NowPlayingLayout::controls(size != WidgetSize::small);
    if (size != WidgetSize::small)
        face.progress = track.progress(data.now);
    face.title = track.title;
    // The album stands in for a missing artist.
    face.artist = track.artist ? track.artist : track.album;
    face.player = track.player;
    face.isPlaying = track.isPlaying;
    face.hasArtwork = state.hasArtwork;
    face.buttons = NowPlayingLayout::buttons(controls, size, track.isPlaying);
    auto const elapsed = track.elapsedSeconds(data.now);
    // Times appear only on the two larger sizes and only with a known progress and position; the
    // time left also needs a duration.
    if ((size == WidgetSize::large || size == WidgetSize::extraLarge) && face.progress && elapsed) {
        face.elapsed = NowPlayingLayout::clock(*elapsed);
        // At 60 of 240 seconds the remaining 180 are formatted, with a minus sign to mark them as
        // time left.
        if (track.durationSeconds)
            face.remaining = "-" + NowPlayingLayout::clock(*track.durationSeconds - *elapsed);
    }
    return { { face }, "music.note", false };
}

WidgetFace WidgetFace::make(WidgetKind kind, WidgetSize size, std::optional<WidgetDesign> design, WidgetData const& data)
{
    WidgetFace face;
    face.kind = kind;
    // The fitted size can differ from the one asked for, so the builders go by face.size and not
    // by the parameter.
    face.size = fitting(kind, size);
    face.design = fitting(kind, design);
    face.title = kindTitle(kind);
    face.symbol = kindSymbol(kind);
    using enum WidgetKind;
    switch (kind) {
    case clock:
        return clockFace(std::move(face), data);
    case calendar:
        return calendarFace(std::move(face), data);
    case worldClocks:
        return worldClocksFace(std::move(face), data);
    case weather:
        return weatherFace(std::move(face), data);
    case moon: {
        auto const phase = MoonPhase::at(data.now);
        face.body = widgetface::Moon { phase, daysToFull(phase) };
        return face;
    }
    case progress:
        return progressFace(std::move(face), data);
    case quote:
        face.body = widgetface::Text { std::string(Quotes::quote(data.now, data.calendar)) };
        return face;
    case note:
        // The snapshot holds no note text, so this gives the empty prompt; the overload for an
        // instance puts the real text in.
        return noteFace(std::move(face), "");
    case countdowns:
        return countdownFace(std::move(face), data);
    case focus:
        return focusFace(std::move(face), data);
    case energyApps:
        return energyFace(std::move(face), data);
    case nowPlaying: {
        // Takes the fitted size. The title stays the kind's own, while body, symbol and idle mark
        // come from the part.
        auto part = nowPlayingFace(face.size, data);
        face.body = std::move(part.body);
        face.symbol = std::move(part.symbol);
        face.isIdle = part.isIdle;
        return face;
    }
    // The machine readings end here, and the symbol from stat replaces the empty one set above.
    default: {
        auto [reading, symbol] = stat(kind, data);
        face.body = widgetface::StatBody { std::move(reading) };
        face.symbol = std::move(symbol);
        return face;
    }
    }
}

WidgetFace WidgetFace::make(WidgetInstance const& instance, WidgetData const& data)
{
    auto face = make(instance.kind(), instance.size(), instance.design(), data);
    // Only a scene clock carries lettering; for any other body the pointer is null and the step is
    // skipped.
    if (auto* scene = std::get_if<widgetface::SceneClock>(&face.body))
        scene->lettering = instance.lettering();
    // Builds the note a second time, now with the instance's text, over the prompt that make left.
    if (instance.kind() == WidgetKind::note)
        face = noteFace(std::move(face), instance.text());
    return face;
}

}
