#include "TavraKit/Widgets/DockWidgetTile.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Quotes.hpp"
#include "TavraKit/Widgets/DockRowWidgets.hpp"
#include "TavraKit/Widgets/MoonPhase.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;

namespace {

auto const utc = platform::Calendar::gregorian("UTC", "en_US");

// Tuesday 14 April 2026, 09:05 UTC.
WidgetData snapshot()
{
    auto data = WidgetData::make(platform::Date::fromUnixTime(1'776'157'500), utc, platform::Locale::named("en_US"), SystemReadings {}, true, 8, {},
        std::nullopt, {}, std::nullopt, std::nullopt, true, NowPlayingState {});
    return data;
}

DockWidgetTile tile(WidgetKind kind, WidgetData const& data, std::string text = {}, WidgetSize size = WidgetSize::medium)
{
    return DockWidgetTile::make(WidgetInstance::make("t", kind, size, std::nullopt, std::nullopt, std::nullopt, std::move(text), WidgetPlace::dockRow()), data);
}

AppEnergy app(std::string name, std::optional<double> watts, double cpu)
{
    AppEnergy a;
    a.id = name;
    a.name = std::move(name);
    a.watts = watts;
    a.cpu = cpu;
    return a;
}

}

TEST(DockWidgetTile, TextsByKind)
{
    std::string const dash = "\u2014";
    struct Case {
        std::string name;
        WidgetKind kind;
        std::function<void(WidgetData&)> set;
        std::string noteText;
        std::string symbol, text;
        std::optional<std::string> detail, caption;
    };
    auto const none = [](WidgetData&) {};
    Case const cases[] = {
        // ICU's en_US pattern for "EEEd" puts the day first.
        { "clock", WidgetKind::clock, none, "", "clock.fill", "09:05", "14 Tue", "14 Tue" },
        { "calendar", WidgetKind::calendar, none, "", "calendar", "14 Tue", "April", "April" },
        { "no cities", WidgetKind::worldClocks, none, "", "globe", dash, "No cities", "No cities" },
        { "cities", WidgetKind::worldClocks, [](WidgetData& d) { d.worldClocks = { "Asia/Tokyo", "Europe/Paris" }; }, "", "globe", "18:05", "Tokyo",
            "Tokyo" },
        { "unknown city", WidgetKind::worldClocks, [](WidgetData& d) { d.worldClocks = { "Nowhere/Far_Away" }; }, "", "globe", "09:05", "Far Away",
            "Far Away" },
        { "no weather", WidgetKind::weather, none, "", "cloud.sun.fill", dash, std::nullopt, "Weather" },
        { "weather", WidgetKind::weather, [](WidgetData& d) { d.weather = ClockWeather { "7°", "Rain", std::nullopt }; }, "", "thermometer.medium", "7°",
            "Rain", "Rain" },
        { "progress", WidgetKind::progress, none, "", "hourglass", "38%", "of today", "of today" },
        { "blank note", WidgetKind::note, none, " \n\t\n ", "note.text", "Note", std::nullopt, std::nullopt },
        { "note", WidgetKind::note, none, "\n  Milk \r\n\u2028 eggs\tand bread\nflour", "note.text", "Milk", "eggs\tand bread", "eggs\tand bread" },
        { "no countdowns", WidgetKind::countdowns, none, "", "calendar.badge.clock", dash, std::nullopt, "Countdowns" },
        { "countdown days", WidgetKind::countdowns,
            [](WidgetData& d) { d.countdowns = { { "a", " Trip ", platform::Date::fromUnixTime(1'776'157'500 + 12 * 86400) } }; }, "",
            "calendar.badge.clock", "12 d", "Trip", "Trip" },
        { "countdown today", WidgetKind::countdowns, [](WidgetData& d) { d.countdowns = { { "a", "Call", platform::Date::fromUnixTime(1'776'157'500) } }; },
            "", "calendar.badge.clock", PersonLocale::relativeDay(0, platform::Locale::named("en_US")), "Call", "Call" },
        { "focus ready", WidgetKind::focus, none, "", "scope", "25 min", "Ready", "Ready" },
        { "focus 61 s", WidgetKind::focus, [](WidgetData& d) { d.focus = FocusInfo { FocusTimer::Phase::work, 61, 1, 4, true, d.now }; }, "", "scope",
            "2 min", "Focus", "Focus" },
        { "break 0 s", WidgetKind::focus, [](WidgetData& d) { d.focus = FocusInfo { FocusTimer::Phase::longBreak, 0, 1, 4, false, d.now }; }, "",
            "scope", "0 min", "Break", "Break" },
        { "network", WidgetKind::network,
            [](WidgetData& d) {
                d.readings.downPerSecond = 2'500'000;
                d.readings.upPerSecond = 1500;
            },
            "", "arrow.down", "2.5 MB/s", "\u2191 1.5 KB/s", "Network" },
        { "network up", WidgetKind::network,
            [](WidgetData& d) {
                d.readings.downloadReported = false;
                d.readings.upPerSecond = 1500;
            },
            "", "arrow.up", "1.5 KB/s", std::nullopt, "Network" },
        { "energy unmeasured", WidgetKind::energyApps, none, "", "bolt.fill", dash, std::nullopt, "Energy-Heavy Apps" },
        { "energy quiet", WidgetKind::energyApps, [](WidgetData& d) { d.readings.energyApps = std::vector<AppEnergy> {}; }, "", "bolt.fill", "Quiet",
            std::nullopt, "Energy-Heavy Apps" },
        { "energy low watts", WidgetKind::energyApps, [](WidgetData& d) { d.readings.energyApps = std::vector { app("Mail", 0.04, 0.12) }; }, "",
            "bolt.fill", "12%", "Mail", "Mail" },
        { "energy watts", WidgetKind::energyApps, [](WidgetData& d) { d.readings.energyApps = std::vector { app("Mail", 0.05, 0.12) }; }, "",
            "bolt.fill", "0.1 W", "Mail", "Mail" },
        { "not playing", WidgetKind::nowPlaying, none, "", "music.note", "Not Playing", std::nullopt, std::nullopt },
        { "battery", WidgetKind::battery, [](WidgetData& d) { d.readings.battery = BatteryReading::make(0.61, false, false); }, "", "battery.75", "61%",
            "Battery", "Battery" },
        { "cpu", WidgetKind::cpu, none, "", "cpu", dash, "CPU", "CPU" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = snapshot();
        c.set(data);
        auto const t = tile(c.kind, data, c.noteText);
        EXPECT_EQ(t.symbol, c.symbol);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.detail, c.detail);
        EXPECT_EQ(t.caption(), c.caption);
        EXPECT_EQ(t.hoverText(), std::string(title(c.kind)) + " " + c.text);
    }
}

TEST(DockWidgetTile, ReadingsCarryFractionAndHistory)
{
    auto data = snapshot();
    data.readings.cpu = StatHistory::make(40, { 0.2, 0.4 });
    auto const cpu = tile(WidgetKind::cpu, data);
    EXPECT_EQ(cpu.fraction, 0.4);
    EXPECT_EQ(cpu.history, (std::vector<double> { 0.2, 0.4 }));
    auto const memory = tile(WidgetKind::memory, data);
    EXPECT_EQ(memory.fraction, std::nullopt);
    EXPECT_TRUE(memory.history.empty());
    EXPECT_EQ(tile(WidgetKind::clock, data).fraction, std::nullopt);
}

TEST(DockWidgetTile, QuoteContinuesWhereItBrokeOff)
{
    auto const data = snapshot();
    std::string const sentence(Quotes::quote(data.now, data.calendar));
    auto const t = tile(WidgetKind::quote, data);
    EXPECT_EQ(t.symbol, "sun.max.fill");
    EXPECT_EQ(t.text, WidgetText::excerpt(sentence, 16));
    if (platform::characterCount(sentence) <= 16) {
        EXPECT_EQ(t.detail, std::nullopt);
    } else {
        ASSERT_TRUE(t.detail);
        auto const shown = platform::characterCount(t.text) - 1;
        // The detail picks up the sentence after the words the text shows.
        auto const rest = platform::trimmed(platform::suffixCharacters(sentence, platform::characterCount(sentence) - shown));
        auto const detail = *t.detail;
        auto const kept = detail.ends_with("\u2026") ? platform::prefixCharacters(detail, platform::characterCount(detail) - 1) : detail;
        EXPECT_TRUE(rest.starts_with(kept)) << rest << " | " << detail;
        EXPECT_LE(platform::characterCount(*t.detail), 28u);
    }
}

TEST(DockWidgetTile, NowPlayingTrack)
{
    auto data = snapshot();
    NowPlayingTrack track;
    track.player = MusicPlayer::spotify;
    track.title = "Song";
    track.album = "Album";
    track.isPlaying = false;
    data.nowPlaying = { track, true, true, MusicPlayer::music };
    auto const t = tile(WidgetKind::nowPlaying, data);
    EXPECT_EQ(t.symbol, "pause.fill");
    EXPECT_EQ(t.text, "Song");
    EXPECT_EQ(t.detail, "Spotify");
    EXPECT_EQ(t.player, MusicPlayer::spotify);
    EXPECT_TRUE(t.showsArtwork);
    EXPECT_TRUE(t.canControl);
    EXPECT_FALSE(t.isPlaying);
    data.nowPlaying = {};
    auto const idle = tile(WidgetKind::nowPlaying, data);
    EXPECT_FALSE(idle.showsArtwork || idle.isPlaying || idle.canControl);
    EXPECT_EQ(idle.player, std::nullopt);
}

TEST(DockWidgetTile, SymbolAndDetailBySize)
{
    struct Case {
        WidgetKind kind;
        WidgetSize size;
        bool showsSymbol, showsDetail;
    };
    Case const cases[] = {
        { WidgetKind::clock, WidgetSize::small, false, false },
        { WidgetKind::clock, WidgetSize::medium, true, false },
        { WidgetKind::weather, WidgetSize::small, false, false },
        { WidgetKind::cpu, WidgetSize::small, true, false },
        { WidgetKind::calendar, WidgetSize::large, true, true },
        { WidgetKind::calendar, WidgetSize::extraLarge, true, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(platform::rawValue(c.kind)) + " " + std::string(platform::rawValue(c.size)));
        auto const t = DockWidgetTile::make("t", c.kind, c.size, "s", "x", "detail");
        EXPECT_EQ(t.showsSymbol(), c.showsSymbol);
        EXPECT_EQ(t.shownDetail().has_value(), c.showsDetail);
    }
    EXPECT_EQ(DockWidgetTile::make("t", WidgetKind::cpu, WidgetSize::small, "s", "x", std::nullopt, std::nullopt, {}, WidgetDesign::sceneClock).design,
        fitting(WidgetKind::cpu, std::nullopt));
    EXPECT_EQ(widgetKind(DockWidgetKind::date), WidgetKind::calendar);
}

TEST(DockWidgetTile, MoonAndBatterySymbols)
{
    struct Moon {
        double fraction;
        std::string symbol;
    };
    Moon const moons[] = { { 0, "moonphase.new.moon" }, { 0.0339, "moonphase.waxing.crescent" }, { 0.216, "moonphase.first.quarter" },
        { 0.284, "moonphase.waxing.gibbous" }, { 0.5, "moonphase.full.moon" }, { 0.534, "moonphase.waning.gibbous" },
        { 0.75, "moonphase.last.quarter" }, { 0.784, "moonphase.waning.crescent" }, { 0.9661, "moonphase.new.moon" } };
    for (auto const& m : moons) {
        SCOPED_TRACE(m.fraction);
        EXPECT_EQ(MoonPhase { m.fraction }.symbol(), m.symbol);
    }
    struct Battery {
        double level;
        bool charging;
        std::string symbol;
    };
    Battery const batteries[] = { { 0.61, false, "battery.75" }, { 0.6, false, "battery.50" }, { 0.3, false, "battery.25" },
        { 0.05, true, "battery.100.bolt" } };
    for (auto const& b : batteries) {
        SCOPED_TRACE(b.level);
        EXPECT_EQ(BatteryReading::make(b.level, b.charging, false).symbol(), b.symbol);
    }
}

TEST(DockRowWidgets, Slots)
{
    auto const dock = [](std::string id, WidgetKind kind, WidgetSize size) {
        return WidgetInstance::make(std::move(id), kind, size, std::nullopt, std::nullopt, std::nullopt, {}, WidgetPlace::dockRow());
    };
    auto const desk = [](std::string id, WidgetKind kind) { return WidgetInstance::make(std::move(id), kind); };
    std::string const longID(65, 'x');
    struct Case {
        std::string name;
        std::vector<TavrasDockWidgetSlot> previous;
        std::vector<WidgetInstance> widgets;
        std::vector<TavrasDockWidgetSlot> expected;
    };
    Case const cases[] = {
        { "new", {}, { dock("a", WidgetKind::clock, WidgetSize::small), dock("b", WidgetKind::calendar, WidgetSize::large), desk("c", WidgetKind::cpu) },
            { { "a", "clock", 1, 1000 }, { "b", "calendar", 3, 1000 } } },
        { "kept and moved back", { { "b", "clock", 2, 3 }, { "c", "cpu", 1, 0 } },
            { dock("b", WidgetKind::calendar, WidgetSize::large), desk("c", WidgetKind::cpu) }, { { "b", "calendar", 2, 3 } } },
        { "invalid dropped", { { "a", "clock", 0, 1 }, { "b", "clock", 5, 1 }, { "d", "clock", 1, -1 } },
            { dock("a", WidgetKind::clock, WidgetSize::small), dock("b", WidgetKind::clock, WidgetSize::small),
                dock("d", WidgetKind::clock, WidgetSize::small), dock(longID, WidgetKind::clock, WidgetSize::small) },
            {} },
        { "duplicates kept", { { "a", "clock", 1, 1 }, { "a", "clock", 2, 2 } }, { dock("a", WidgetKind::cpu, WidgetSize::medium) },
            { { "a", "cpu", 1, 1 }, { "a", "cpu", 2, 2 } } },
        { "extra large", {}, { dock("x", WidgetKind::calendar, WidgetSize::extraLarge) }, { { "x", "calendar", 4, 1000 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockRowWidgets::slots(c.previous, c.widgets), c.expected);
    }
}
