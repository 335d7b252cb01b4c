/*
 * Checks how widget data becomes a finished face: its title, symbol, body, idle flag and action.
 * Most tests copy a fixed snapshot, change the fields that matter for one kind, call
 * WidgetFace::make and then look into the body variant through the helpers below. Size and design
 * decide how much of the data a face shows, so the tables often repeat the same data at several
 * sizes. Faces with nothing to show carry a prompt and are idle, whereas the stat faces show a
 * dash and stay active. Dates and texts hang on the Berlin calendar and the locale in the
 * snapshot.
 */
#include "TavraKit/Widgets/WidgetFace.hpp"

#include "Platform/Calendar.hpp"
#include "TavraKit/EnergyRanking.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Shared by at() and snapshot(), so a wall-clock time written in a test is read back in the same
// zone by the face.
auto const berlin = platform::Calendar::gregorian("Europe/Berlin", "en_US");

// Turns a Berlin wall-clock time into a date. Without an hour it gives noon, well inside the named
// day.
platform::Date at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    platform::DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    return berlin.date(c);
}

// Saturday 14 March 2026, 12:34:56 in Berlin, en_US.
WidgetData snapshot()
{
    // The 8 is the core count that the CPU cases further down expect as "8 cores".
    return WidgetData::make(at(2026, 3, 14, 12, 34, 56), berlin, platform::Locale::named("en_US"), SystemReadings {}, true, 8, {}, std::nullopt, {},
        std::nullopt, std::nullopt, std::nullopt, NowPlayingState {});
}

// Returns a reference into the face, so the face must outlive its use: keep it in a variable, or
// finish with the result within the same expression. A wrong alternative is recorded as a failure
// but does not stop the test.
template<class T>
T const& body(WidgetFace const& face)
{
    auto const* b = std::get_if<T>(&face.body);
    EXPECT_NE(b, nullptr);
    // Static, so the reference returned for a wrong alternative stays valid and the caller can go
    // on without touching a null pointer.
    static T const empty {};
    return b ? *b : empty;
}

// For a body of another type the marker text shows up in the failed comparison.
std::string promptOf(WidgetFace const& face)
{
    auto const* p = std::get_if<widgetface::Prompt>(&face.body);
    return p ? p->text : "<not a prompt>";
}

}

TEST(WidgetFaceClock, TimeTextFollowsTheHourChoice)
{
    struct Case {
        std::optional<bool> uses24Hour;
        char const* locale;
        std::string expected;
    };
    // An explicit choice beats the locale, so false gives "9:05 AM" even for de_DE. Only when the
    // choice is unset does the locale decide. The space before AM differs too: a plain one for the
    // explicit choice, ICU's own otherwise.
    Case const cases[] = {
        { true, "en_US", "09:05" },
        { false, "en_US", "9:05 AM" },
        { false, "de_DE", "9:05 AM" },
        { std::nullopt, "de_DE", "09:05" },
        // ICU puts a narrow no-break space before the day period of "jmm".
        { std::nullopt, "en_US", "9:05\u202fAM" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh snapshot for each case keeps one case's settings out of the next.
        auto data = snapshot();
        data.uses24Hour = c.uses24Hour;
        data.locale = platform::Locale::named(c.locale);
        EXPECT_EQ(WidgetFace::timeText(at(2026, 3, 14, 9, 5), data), c.expected);
    }
}

TEST(WidgetFaceClock, ClockAndSceneClock)
{
    auto data = snapshot();
    data.weather = ClockWeather { "12°", "Cloudy", "cloudy" };
    auto const face = WidgetFace::make(WidgetKind::clock, WidgetSize::small, WidgetDesign::sceneClock, data);
    auto const& scene = body<widgetface::SceneClock>(face);
    // The scene clock holds the start of the minute, so the 56 seconds of the snapshot are cut
    // off.
    EXPECT_EQ(scene.minute, at(2026, 3, 14, 12, 34, 0));
    EXPECT_EQ(scene.weather, data.weather);
    // Lettering belongs to a placed instance, and this face is made from kind, size and design
    // alone.
    EXPECT_EQ(scene.lettering, std::nullopt);

    data.uses24Hour = true;
    // No design given: the clock then falls back to the body with hands, text and date.
    auto const analog = WidgetFace::make(WidgetKind::clock, WidgetSize::small, std::nullopt, data);
    EXPECT_EQ(analog.title, "Clock");
    EXPECT_EQ(analog.symbol, "clock.fill");
    auto const& clock = body<widgetface::Clock>(analog);
    EXPECT_EQ(clock.time, "12:34");
    EXPECT_EQ(clock.date, "Saturday, March 14");
    // The hands come from the full time including seconds, unlike the scene clock's minute.
    EXPECT_EQ(clock.hands, ClockHands::at(data.now, "Europe/Berlin"));
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(clock.weather);
    EXPECT_EQ(clock.weather->temperature, "12°");
    EXPECT_EQ(clock.weather->summary, "Cloudy");
}

TEST(WidgetFaceClock, WeatherPart)
{
    struct Case {
        std::optional<ClockWeather> report;
        std::optional<WidgetFace::Weather> expected;
    };
    // A condition code alone is not enough for a weather part; a temperature or a summary has to
    // be there. With only a summary, "Fog" moves into the temperature's place and the summary
    // stays empty, so the main text is filled. A missing or unknown code gives the thermometer
    // symbol.
    Case const cases[] = {
        { std::nullopt, std::nullopt },
        { ClockWeather { std::nullopt, std::nullopt, "cloudy" }, std::nullopt },
        { ClockWeather { std::nullopt, "Fog", std::nullopt }, WidgetFace::Weather { "thermometer.medium", "Fog", "", "Oslo" } },
        { ClockWeather { "3°", "Fog", "no-such-code" }, WidgetFace::Weather { "thermometer.medium", "3°", "Fog", "Oslo" } },
        { ClockWeather { "3°", std::nullopt, "cloudy" },
            WidgetFace::Weather { *ClockWeather::systemSymbolName("cloudy"), "3°", "", "Oslo" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected->temperature : "none");
        auto data = snapshot();
        data.weather = c.report;
        data.weatherPlace = "Oslo";
        EXPECT_EQ(WidgetFace::weather(data), c.expected);
        auto const face = WidgetFace::make(WidgetKind::weather, WidgetSize::medium, std::nullopt, data);
        // With a weather part the face borrows its symbol; without one it turns into an idle
        // prompt that offers the setup.
        if (c.expected) {
            EXPECT_EQ(body<widgetface::WeatherBody>(face).weather, *c.expected);
            EXPECT_EQ(face.symbol, c.expected->symbol);
            EXPECT_FALSE(face.isIdle);
        } else {
            EXPECT_EQ(promptOf(face), "Weather where you are");
            EXPECT_EQ(face.symbol, "cloud.sun.fill");
            EXPECT_TRUE(face.isIdle);
            EXPECT_EQ(face.action, WidgetAction::setUpWeather);
        }
    }
}

TEST(WidgetFaceClock, WorldClocksKeepTheFirstCities)
{
    std::vector<std::string> const four { "Asia/Tokyo", "America/New_York", "Europe/London", "Asia/Kolkata" };
    std::vector<std::string> eight = four;
    eight.insert(eight.end(), { "Europe/Paris", "Asia/Dubai", "Australia/Sydney", "America/Chicago" });
    struct Case {
        std::vector<std::string> zones;
        WidgetSize size;
        std::size_t shown;
    };
    // Small shows one city, medium four and large six, taken from the front of the list. A large
    // face with four zones shows just those four, with no filler.
    Case const cases[] = {
        { four, WidgetSize::small, 1 },
        { four, WidgetSize::medium, 4 },
        { four, WidgetSize::large, 4 },
        { eight, WidgetSize::large, 6 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.shown);
        auto data = snapshot();
        data.worldClocks = c.zones;
        auto const face = WidgetFace::make(WidgetKind::worldClocks, c.size, std::nullopt, data);
        EXPECT_EQ(body<widgetface::Cities>(face).cities.size(), c.shown);
    }

    auto data = snapshot();
    data.uses24Hour = true;
    // The second zone does not exist, which tests the fallback next to a valid one.
    data.worldClocks = { "Asia/Tokyo", "Mars/Olympus_Mons" };
    auto const face = WidgetFace::make(WidgetKind::worldClocks, WidgetSize::medium, std::nullopt, data);
    auto const& cities = body<widgetface::Cities>(face).cities;
    // The checks below index both cities, so a shorter list has to end the test.
    ASSERT_EQ(cities.size(), 2u);
    // 12:34 in Berlin is 11:34 UTC in mid-March, and Tokyo is nine hours ahead of UTC, hence 20:34
    // and "+8 h".
    EXPECT_EQ(cities[0].time, "20:34");
    EXPECT_EQ(cities[0].offset, "+8 h");
    // The unknown zone is named after the part behind the slash, with the underscore turned into a
    // space, and has no offset. Its hands follow the current calendar's zone.
    EXPECT_EQ(cities[1].city, "Olympus Mons");
    EXPECT_EQ(cities[1].time, "12:34");
    EXPECT_EQ(cities[1].offset, "");
    EXPECT_EQ(cities[1].hands, ClockHands::at(data.now, platform::Calendar::current().timeZoneID()));

    data.worldClocks.clear();
    auto const empty = WidgetFace::make(WidgetKind::worldClocks, WidgetSize::medium, std::nullopt, data);
    EXPECT_EQ(promptOf(empty), "No cities yet");
    EXPECT_TRUE(empty.isIdle);
    EXPECT_EQ(empty.action, WidgetAction::addCities);
}

TEST(WidgetFaceClock, CalendarSheets)
{
    struct Case {
        platform::Date now;
        WidgetSize size;
        std::vector<std::string> titles;
    };
    // Extra large adds the following month. December has to roll over into the next year, and 31
    // January has to lead to February although that month has no 31st day.
    Case const cases[] = {
        { at(2026, 12, 10), WidgetSize::extraLarge, { "December 2026", "January 2027" } },
        { at(2026, 12, 10), WidgetSize::large, { "December 2026" } },
        { at(2026, 1, 31), WidgetSize::extraLarge, { "January 2026", "February 2026" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.titles.front());
        auto data = snapshot();
        data.now = c.now;
        auto const face = WidgetFace::make(WidgetKind::calendar, c.size, std::nullopt, data);
        auto const& calendar = body<widgetface::Calendar>(face);
        std::vector<std::string> titles;
        for (auto const& sheet : calendar.months)
            titles.push_back(sheet.title);
        EXPECT_EQ(titles, c.titles);
        // The face's title is that of the first sheet, even when two months are shown.
        EXPECT_EQ(face.title, c.titles.front());
        // A today of 0 means that no day is marked; the second sheet must not repeat the mark.
        if (calendar.months.size() == 2) {
            EXPECT_NE(calendar.months[0].today, 0);
            EXPECT_EQ(calendar.months[1].today, 0);
        }
    }
    // Kept in a variable because the body reference below points into it.
    auto const face = WidgetFace::make(WidgetKind::calendar, WidgetSize::small, std::nullopt, snapshot());
    auto const& calendar = body<widgetface::Calendar>(face);
    // Only the weekday is set in capitals; the month keeps its normal spelling.
    EXPECT_EQ(calendar.weekday, "SATURDAY");
    EXPECT_EQ(calendar.day, "14");
    EXPECT_EQ(calendar.month, "March");
}

TEST(WidgetFaceClock, ProgressRowsAndMoon)
{
    auto data = snapshot();
    // Midnight on 1 January starts the day, the month and the year at once, so all three shares
    // are exactly 0.
    data.now = at(2026, 1, 1, 0, 0, 0);
    // The face is a temporary here, so the rows are copied out before it is destroyed.
    auto const rows = body<widgetface::Rows>(WidgetFace::make(WidgetKind::progress, WidgetSize::small, std::nullopt, data)).rows;
    std::vector<widgetface::Row> const expected { { "Today", "0%", 0.0 }, { "This month", "0%", 0.0 }, { "This year", "0%", 0.0 } };
    EXPECT_EQ(rows, expected);

    struct Case {
        double fraction;
        std::int64_t nextFull;
    };
    // Days to the next full moon, which lies at fraction 0.5 of a cycle of about 29.53 days,
    // rounded to whole days. A new moon is 14.8 days away and gives 15; a quarter gives 7.4 and so
    // 7. At 0.51 the full moon is just 0.3 days past and still counts as today, while at 0.53 it
    // is 0.9 days past and the next one is 28.6 days off, giving 29.
    Case const cases[] = { { 0.0, 15 }, { 0.5, 0 }, { 0.51, 0 }, { 0.53, 29 }, { 0.25, 7 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.fraction);
        // Starting from the reference new moon makes the fraction the exact position within the
        // cycle.
        data.now = MoonPhase::referenceNewMoon.adding(c.fraction * MoonPhase::synodicMonth * 86400);
        auto const face = WidgetFace::make(WidgetKind::moon, WidgetSize::small, std::nullopt, data);
        EXPECT_EQ(body<widgetface::Moon>(face).nextFullInDays, c.nextFull);
        EXPECT_EQ(face.symbol, "moon.stars.fill");
    }
}

TEST(WidgetFaceNote, NoteRule)
{
    struct Case {
        std::string text;
        bool idle;
    };
    // A note of nothing but white space counts as empty. Other text is shown untouched, so the
    // leading space of " Milk" must survive.
    Case const cases[] = { { "", true }, { " \n\t ", true }, { " Milk", false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        // Size and design are left unset, so the face must also cope with an instance that carries
        // neither.
        auto const instance = WidgetInstance::make("n", WidgetKind::note, std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.text);
        auto const face = WidgetFace::make(instance, snapshot());
        EXPECT_EQ(face.isIdle, c.idle);
        if (c.idle) {
            EXPECT_EQ(promptOf(face), "Write a note");
            EXPECT_EQ(face.action, WidgetAction::writeNote);
        } else {
            EXPECT_EQ(body<widgetface::Note>(face).text, c.text);
            EXPECT_EQ(face.action, std::nullopt);
        }
    }
}

TEST(WidgetFaceNote, Countdowns)
{
    auto const data0 = snapshot();
    // Expected words such as those for today or yesterday come from the same source as the face's,
    // so the table does not hard-code them.
    auto const relative = [&](int days) { return PersonLocale::relativeDay(days, data0.locale); };
    // Braced initialisation runs from left to right, so the title is copied into the first field
    // before it is moved into the second. Swapping the two would copy from a moved-from string.
    auto const cd = [](std::string title, platform::Date date) { return Countdown { title, std::move(title), date }; };
    struct Case {
        std::string name;
        std::vector<Countdown> countdowns;
        WidgetSize size;
        std::string number, unit, title;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // The nearest day leads and equal days sort by title. Days are counted by calendar date: 15
    // March at 00:01 is tomorrow although less than twelve hours away. Today and yesterday put the
    // word into the number and leave the unit empty; 1 March gives "13" and "days since". With no
    // upcoming entry the past ones show, latest first. The blank title dated today in "only past"
    // must be ignored, or it would count as upcoming.
    Case const cases[] = {
        { "today first", { cd("Trip", at(2026, 3, 24)), cd("Party", at(2026, 3, 15)), cd("Call", at(2026, 3, 14, 23, 59)) }, WidgetSize::medium,
            relative(0), "", "Call", { { "Call", relative(0) }, { "Party", relative(1) }, { "Trip", "10 days" } } },
        { "small keeps two", { cd("Trip", at(2026, 3, 24)), cd("Party", at(2026, 3, 15, 0, 1)), cd("Call", at(2026, 3, 14)) }, WidgetSize::small,
            relative(0), "", "Call", { { "Call", relative(0) }, { "Party", relative(1) } } },
        { "same day by title", { cd("b", at(2026, 3, 20)), cd("a", at(2026, 3, 20)) }, WidgetSize::medium, "6", "days until", "a",
            { { "a", "6 days" }, { "b", "6 days" } } },
        { "only past", { cd("x", at(2026, 3, 11)), cd("y", at(2026, 3, 11)), cd("z", at(2026, 3, 13)), cd("  ", at(2026, 3, 14)) },
            WidgetSize::large, relative(-1), "", "z", { { "z", relative(-1) }, { "x", "3 days ago" }, { "y", "3 days ago" } } },
        { "past head", { cd(" Old ", at(2026, 3, 1)) }, WidgetSize::large, "13", "days since", "Old", { { "Old", "13 days ago" } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = snapshot();
        data.countdowns = c.countdowns;
        auto const face = WidgetFace::make(WidgetKind::countdowns, c.size, std::nullopt, data);
        // The reference is tied to the face above, which lives until the end of the loop body.
        auto const& b = body<widgetface::Countdowns>(face);
        EXPECT_EQ(b.number, c.number);
        EXPECT_EQ(b.unit, c.unit);
        EXPECT_EQ(b.title, c.title);
        std::vector<std::pair<std::string, std::string>> rows;
        for (auto const& row : b.rows)
            rows.emplace_back(row.label, row.value);
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(face.isIdle);
        // Adding another countdown stays on offer even when the face already shows some.
        EXPECT_EQ(face.action, WidgetAction::addCountdown);
    }
    auto data = snapshot();
    // The only countdown has a blank title, so the face must act as if the list were empty.
    data.countdowns = { cd(" \n", at(2026, 3, 20)) };
    auto const face = WidgetFace::make(WidgetKind::countdowns, WidgetSize::medium, std::nullopt, data);
    EXPECT_EQ(promptOf(face), "Count down to something nice");
    EXPECT_TRUE(face.isIdle);
    EXPECT_EQ(face.action, WidgetAction::addCountdown);
}

TEST(WidgetFaceNote, Focus)
{
    using Phase = FocusTimer::Phase;
    // Its date does not matter; only the 10:25 appears in the detail text.
    auto const end = at(2026, 3, 14, 10, 25);
    struct Case {
        std::optional<FocusInfo> focus;
        WidgetSize size;
        std::int64_t workMinutes;
        widgetface::Focus expected;
        std::optional<WidgetAction> action;
    };
    // The fraction is the elapsed share, so 61 seconds left of 25 minutes is 1 - 61 / 1500.
    // Minutes round up, which turns 61 seconds into "2 min". The session count appears at medium
    // but not at small. An idle timer reads the same as no timer. The long break has more time
    // left than the phase lasts, so its fraction is held at 0, and a work length of 0 gives 1
    // instead of dividing by zero.
    Case const cases[] = {
        { std::nullopt, WidgetSize::small, 25, { "Ready", "25 min", "25 min focus, 5 min break", 0 }, WidgetAction::startFocus },
        { FocusInfo { Phase::idle, 0, 1, 4, false, end }, WidgetSize::small, 90, { "Ready", "1 h 30 min", "90 min focus, 5 min break", 0 }, WidgetAction::startFocus },
        { FocusInfo { Phase::work, 61, 2, 4, false, end }, WidgetSize::medium, 25,
            { "Focus", "2 min", "Until 10:25 (session 2 of 4)", 1 - 61.0 / 1500 }, WidgetAction::pauseFocus },
        { FocusInfo { Phase::work, 61, 2, 4, false, end }, WidgetSize::small, 25, { "Focus", "2 min", "Until 10:25", 1 - 61.0 / 1500 },
            WidgetAction::pauseFocus },
        { FocusInfo { Phase::shortBreak, 0, 1, 4, true, end }, WidgetSize::medium, 25, { "Short break", "0 min", "Paused", 1 },
            WidgetAction::resumeFocus },
        { FocusInfo { Phase::longBreak, 9000, 4, 4, true, end }, WidgetSize::medium, 25, { "Long break", "2 h 30 min", "Paused", 0 },
            WidgetAction::resumeFocus },
        { FocusInfo { Phase::work, 0, 1, 4, false, end }, WidgetSize::small, 0, { "Focus", "0 min", "Until 10:25", 1 }, WidgetAction::pauseFocus },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected.detail);
        auto data = snapshot();
        // Fixes the end time's form, so the expected texts need no day period.
        data.uses24Hour = true;
        data.focus = c.focus;
        // The phase length comes from these settings and not from the focus info, so the cases can
        // vary it alone.
        data.focusTimer.workMinutes = c.workMinutes;
        auto const face = WidgetFace::make(WidgetKind::focus, c.size, std::nullopt, data);
        auto const& b = body<widgetface::Focus>(face);
        EXPECT_EQ(b.phase, c.expected.phase);
        EXPECT_EQ(b.time, c.expected.time);
        EXPECT_EQ(b.detail, c.expected.detail);
        EXPECT_DOUBLE_EQ(b.fraction, c.expected.fraction);
        EXPECT_EQ(face.action, c.action);
        // A paused timer is not idle; only one that has yet to start is.
        EXPECT_EQ(face.isIdle, c.action == WidgetAction::startFocus);
    }
}

TEST(WidgetFaceNote, EnergyApps)
{
    AppEnergy app;
    app.id = "/Applications/A.app";
    app.name = "A";
    app.pids = { 10 };
    app.cpu = 0.5;
    struct Case {
        std::optional<std::vector<AppEnergy>> apps;
        std::string prompt;
    };
    // Nothing measured so far and a measurement that found no busy app are two states with their
    // own prompts. Neither offers an action.
    Case const cases[] = { { std::nullopt, "Measuring\u2026" }, { std::vector<AppEnergy> {}, "Nothing busy right now" } };
    for (auto const& c : cases) {
        auto data = snapshot();
        data.readings.energyApps = c.apps;
        auto const face = WidgetFace::make(WidgetKind::energyApps, WidgetSize::medium, std::nullopt, data);
        EXPECT_EQ(promptOf(face), c.prompt);
        EXPECT_TRUE(face.isIdle);
        EXPECT_EQ(face.action, std::nullopt);
    }
    auto data = snapshot();
    // Nine entries exceed the largest row limit tested, so the size and not the data sets the
    // count.
    data.readings.energyApps = std::vector<AppEnergy>(9, app);
    for (auto size : { WidgetSize::small, WidgetSize::medium, WidgetSize::large }) {
        SCOPED_TRACE(platform::rawValue(size));
        auto const face = WidgetFace::make(WidgetKind::energyApps, size, WidgetDesign::bars, data);
        auto const& rows = body<widgetface::Rows>(face).rows;
        // The ranking is asked for as many rows as the face has, so this line checks only their
        // content; the next one pins the count.
        EXPECT_EQ(rows, EnergyRanking::rows(*data.readings.energyApps, rows.size(), true));
        EXPECT_EQ(rows.size(), size == WidgetSize::small ? 2u : size == WidgetSize::medium ? 3u : 7u);
    }
}

TEST(WidgetFaceNote, NowPlaying)
{
    auto data = snapshot();
    // With no track, the last player is all the face has to go on, and its name takes the artist's
    // place.
    data.nowPlaying.lastPlayer = MusicPlayer::spotify;
    auto const idle = WidgetFace::make(WidgetKind::nowPlaying, WidgetSize::medium, std::nullopt, data);
    auto const& idleFace = body<widgetface::NowPlaying>(idle).face;
    EXPECT_EQ(idleFace.title, "Not Playing");
    EXPECT_EQ(idleFace.artist, "Spotify");
    EXPECT_TRUE(idleFace.buttons.empty());
    EXPECT_TRUE(idle.isIdle);
    EXPECT_EQ(idle.symbol, "music.note");
    // An idle face has no target to hit, so a point inside it gives no control.
    EXPECT_EQ(idleFace.control(10, 10), std::nullopt);

    // The artist is left empty on purpose, so the face has to use the album in its place.
    NowPlayingTrack track;
    track.title = "Song";
    track.album = "Album";
    track.isPlaying = true;
    track.durationSeconds = 240;
    // The position is taken at the face's own now, so no playing time is added: 65 seconds is
    // 1:05, and 240 - 65 = 175 leaves 2:55.
    track.position = PlaybackPosition { 65, data.now };
    data.nowPlaying = { track, true, true, MusicPlayer::music };
    struct Case {
        WidgetSize size;
        bool canControl;
        std::size_t buttons;
        bool progress;
        std::optional<std::string> elapsed, remaining;
    };
    // Small has a single button and no progress, medium adds progress and two more buttons, and
    // large also shows the times. Without control the buttons disappear, but progress and times
    // stay.
    Case const cases[] = {
        { WidgetSize::small, true, 1, false, std::nullopt, std::nullopt },
        { WidgetSize::medium, true, 3, true, std::nullopt, std::nullopt },
        { WidgetSize::large, true, 3, true, "1:05", "-2:55" },
        { WidgetSize::large, false, 0, true, "1:05", "-2:55" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::rawValue(c.size));
        data.nowPlaying.canControl = c.canControl;
        auto const face = WidgetFace::make(WidgetKind::nowPlaying, c.size, std::nullopt, data);
        auto const& f = body<widgetface::NowPlaying>(face).face;
        EXPECT_FALSE(face.isIdle);
        EXPECT_EQ(f.artist, "Album");
        EXPECT_EQ(f.buttons.size(), c.buttons);
        EXPECT_EQ(f.progress.has_value(), c.progress);
        EXPECT_EQ(f.elapsed, c.elapsed);
        EXPECT_EQ(f.remaining, c.remaining);
        // The single button shows pause because the track is playing.
        if (c.size == WidgetSize::small) {
            EXPECT_EQ(f.buttons[0].symbol, "pause.fill");
            EXPECT_EQ(f.buttons[0].x, 41);
        }
        // With no buttons to hit, a point on the face of a loaded track opens the player, unlike
        // on the idle face.
        if (!c.canControl) {
            EXPECT_EQ(f.control(5, 5), NowPlayingControl::openPlayer);
        }
    }
}

TEST(WidgetFaceStat, Readings)
{
    auto const base = snapshot();
    struct Case {
        std::string name;
        WidgetKind kind;
        // Changes a copy of the base snapshot, so each case states just the readings it needs.
        std::function<void(WidgetData&)> set;
        WidgetFace::Stat stat;
        // The battery symbol steps with the level: 0.6 still gives battery.50 and 0.61 battery.75,
        // while 0.3 gives battery.25. Charging overrides the level, even at 0.1.
        std::string symbol;
    };
    std::string const dash = "\u2014";
    // A dash stands for a missing value. An empty history differs from none: the CPU always has a
    // history here, whereas an unreported GPU has none. The text is rounded, but the fraction is
    // not, so 0.426 reads "43%" and stays 0.426. A memory total of 0 gives a share of 0.0 instead
    // of a division by zero. Sizes use decimal units, so 8'000'000'000 bytes are "8.0 GB".
    Case const cases[] = {
        { "empty cpu", WidgetKind::cpu, [](WidgetData&) {}, { dash, std::nullopt, "CPU", "8 cores", std::vector<double> {} }, "cpu" },
        { "cpu", WidgetKind::cpu, [](WidgetData& d) { d.readings.cpu = StatHistory::make(40, { 0.1, 0.426 }); },
            { "43%", 0.426, "CPU", "8 cores", std::vector<double> { 0.1, 0.426 } }, "cpu" },
        { "gpu unreported", WidgetKind::gpu, [](WidgetData&) {}, { dash, std::nullopt, "GPU", "Not reported on this Mac" }, "cube.transparent" },
        { "gpu no samples", WidgetKind::gpu, [](WidgetData& d) { d.readings.gpu = StatHistory::make(40); },
            { dash, std::nullopt, "GPU", "In use", std::vector<double> {} }, "cube.transparent" },
        { "no memory", WidgetKind::memory, [](WidgetData&) {}, { dash, std::nullopt, "in use" }, "memorychip" },
        { "memory", WidgetKind::memory,
            [](WidgetData& d) { d.readings.memory = MemoryReading { 8'000'000'000, 16'000'000'000, MemoryReading::Pressure::normal }; },
            { "8.0 GB", 0.5, "in use", "of 16.0 GB (Pressure normal)" }, "memorychip" },
        { "memory total 0", WidgetKind::memory,
            [](WidgetData& d) { d.readings.memory = MemoryReading { 5, 0, MemoryReading::Pressure::critical }; },
            { "5 B", 0.0, "in use", "of 0 B (Pressure critical)" }, "memorychip" },
        { "desktop", WidgetKind::battery, [](WidgetData& d) { d.hasBattery = false; },
            { "On power", std::nullopt, "Power adapter", "This Mac has no battery" }, "powerplug.fill" },
        { "battery unread", WidgetKind::battery, [](WidgetData&) {}, { dash, std::nullopt, "Battery" }, "battery.100" },
        { "battery 60", WidgetKind::battery, [](WidgetData& d) { d.readings.battery = BatteryReading::make(0.6, false, false); },
            { "60%", 0.6, "Battery", BatteryReading::make(0.6, false, false).detail() }, "battery.50" },
        { "battery 61", WidgetKind::battery, [](WidgetData& d) { d.readings.battery = BatteryReading::make(0.61, false, true); },
            { "61%", 0.61, "On power", BatteryReading::make(0.61, false, true).detail() }, "battery.75" },
        { "battery 30", WidgetKind::battery, [](WidgetData& d) { d.readings.battery = BatteryReading::make(0.3, false, false); },
            { "30%", 0.3, "Battery", BatteryReading::make(0.3, false, false).detail() }, "battery.25" },
        { "charging", WidgetKind::battery, [](WidgetData& d) { d.readings.battery = BatteryReading::make(0.1, true, true); },
            { "10%", 0.1, "Charging", BatteryReading::make(0.1, true, true).detail() }, "battery.100.bolt" },
        { "network down", WidgetKind::network,
            [](WidgetData& d) {
                // 2'500'000 bytes become 2.5 MB, while 999 stays just below the step to KB.
                d.readings.downPerSecond = 2'500'000;
                d.readings.upPerSecond = 999;
                // The chart is scaled to its own peak: 1 and 4 divided by 4 give 0.25 and 1.
                d.readings.download = StatHistory::make(40, { 1, 4 });
            },
            { "\u2193 2.5 MB/s", std::nullopt, "Down", "\u2191 999 B/s", std::vector<double> { 0.25, 1 } }, "arrow.up.arrow.down" },
        { "network up only", WidgetKind::network,
            [](WidgetData& d) {
                // When download is not reported, upload moves up to the main value and takes its
                // history along.
                d.readings.downloadReported = false;
                d.readings.upPerSecond = 1500;
                // The peak is 0 here, so scaling must leave the zeros alone rather than compute 0
                // / 0.
                d.readings.upload = StatHistory::make(40, { 0, 0 });
            },
            { "\u2191 1.5 KB/s", std::nullopt, "Up", "Download not reported", std::vector<double> { 0, 0 } }, "arrow.up.arrow.down" },
        { "disk", WidgetKind::disk,
            [](WidgetData& d) {
                // The text names the free space, but the fraction is the used share: 1 - 125 / 500
                // = 0.75.
                d.readings.diskFree = 125'000'000'000;
                d.readings.diskTotal = 500'000'000'000;
            },
            { "125 GB", 0.75, "free", "of 500 GB on the startup disk" }, "internaldrive" },
        { "disk no free", WidgetKind::disk, [](WidgetData& d) { d.readings.diskTotal = 500'000'000'000; }, { dash, std::nullopt, "free" },
            "internaldrive" },
        { "disk total 0", WidgetKind::disk,
            [](WidgetData& d) {
                // A total of 0 counts as no reading, so the free value of 0 must show as a dash
                // and not as a size.
                d.readings.diskFree = 0;
                d.readings.diskTotal = 0;
            },
            { dash, std::nullopt, "free" }, "internaldrive" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = base;
        c.set(data);
        // The stat is checked both directly and through the complete face below, so the two paths
        // cannot drift apart.
        auto const [stat, symbol] = WidgetFace::stat(c.kind, data);
        EXPECT_EQ(stat, c.stat);
        EXPECT_EQ(symbol, c.symbol);
        auto const face = WidgetFace::make(c.kind, WidgetSize::large, std::nullopt, data);
        EXPECT_EQ(body<widgetface::StatBody>(face).stat, c.stat);
        EXPECT_EQ(face.symbol, c.symbol);
        // A stat face is never idle in these cases, not even when it has only a dash to show.
        EXPECT_FALSE(face.isIdle);
        EXPECT_EQ(face.action, std::nullopt);
    }
}

TEST(WidgetFaceDispatch, FitsSizeAndDesignAndTitles)
{
    auto const data = snapshot();
    for (auto kind : platform::allCases<WidgetKind>()) {
        SCOPED_TRACE(platform::rawValue(kind));
        for (auto size : { WidgetSize::small, WidgetSize::medium, WidgetSize::large, WidgetSize::extraLarge }) {
            // One design is asked of every kind and size, so the face must carry the fitted values
            // and not the requested ones. Comparing with fitting() keeps the rule itself out of
            // this test.
            auto const face = WidgetFace::make(kind, size, WidgetDesign::sceneClock, data);
            EXPECT_EQ(face.kind, kind);
            EXPECT_EQ(face.size, fitting(kind, size));
            EXPECT_EQ(face.design, fitting(kind, WidgetDesign::sceneClock));
            EXPECT_FALSE(face.title.empty());
            EXPECT_FALSE(face.symbol.empty());
        }
    }
    struct Case {
        WidgetKind kind;
        char const* title;
    };
    // These titles are fixed wording of the face; the one for quote and the one for energy apps
    // cannot be guessed from the kind's name.
    Case const titles[] = { { WidgetKind::quote, "Today" }, { WidgetKind::progress, "Day and Year" }, { WidgetKind::focus, "Focus Timer" },
        { WidgetKind::energyApps, "Energy-Heavy Apps" }, { WidgetKind::disk, "Disk" }, { WidgetKind::countdowns, "Countdowns" } };
    for (auto const& c : titles)
        EXPECT_EQ(WidgetFace::make(c.kind, WidgetSize::medium, std::nullopt, data).title, c.title);

    auto const lettering = DesktopClock {};
    // Only an instance can carry lettering, so this checks that it travels from there into the
    // scene clock's body.
    auto const instance = WidgetInstance::make("c", WidgetKind::clock, WidgetSize::small, WidgetDesign::sceneClock, std::nullopt, lettering);
    auto const placed = WidgetFace::make(instance, data);
    EXPECT_EQ(body<widgetface::SceneClock>(placed).lettering, lettering);
    // The same face made without an instance has none. The temporary face lives until the
    // comparison is done, so the reference into it holds.
    EXPECT_EQ(body<widgetface::SceneClock>(WidgetFace::make(WidgetKind::clock, WidgetSize::small, WidgetDesign::sceneClock, data)).lettering,
        std::nullopt);
}
