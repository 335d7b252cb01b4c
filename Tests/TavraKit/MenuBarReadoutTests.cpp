/*
 * Pins down a small value type that holds which readings the menu bar shows, from its list to its
 * words and click areas. Lists are put into a fixed order on the way in, whether they come from
 * make, from setting or from JSON, and the texts, tool tips and spans build on that. The checks
 * are mostly tables of inputs with exact expected strings, so a change of rounding, unit or
 * punctuation shows up here. The functions are called with plain values, and no test leaves state
 * behind for another.
 */
#include "TavraKit/MenuBarReadout.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using R = MenuBarReadout::Reading;

TEST(MenuBarReadout, ShownReadingsAndCoding)
{
    // make sorts and drops duplicates: disk, cpu, disk comes out as cpu, disk, whatever order the
    // caller used.
    EXPECT_EQ(MenuBarReadout::make({ R::disk, R::cpu, R::disk }).shown, (std::vector { R::cpu, R::disk }));
    EXPECT_EQ(MenuBarReadout::starter().shown, (std::vector { R::cpu, R::memory }));
    EXPECT_TRUE(MenuBarReadout {}.isEmpty());
    EXPECT_EQ(title(R::disk), "Free disk space");
    EXPECT_EQ(symbol(R::battery), "battery.100");
    EXPECT_EQ(widgetKind(R::memory), WidgetKind::memory);
    // setting returns a changed readout, so the calls chain. Turning memory on when the starter
    // already has it must not list it twice, and battery takes its fixed place after memory.
    auto const readout = MenuBarReadout::starter().setting(R::battery, true).setting(R::cpu, false).setting(R::memory, true);
    EXPECT_EQ(readout.shown, (std::vector { R::memory, R::battery }));
    EXPECT_TRUE(readout.contains(R::battery));
    EXPECT_FALSE(readout.contains(R::cpu));
    // With false as the second argument battery is left out of what is drawn, while shown still
    // holds it.
    EXPECT_EQ(MenuBarReadout::drawn(readout.shown, false), (std::vector { R::memory }));

    struct Case {
        char const* json;
        std::vector<R> shown;
    };
    // An unknown name such as gpu is skipped and the rest is kept and sorted. An entry that is not
    // a string empties the whole list, and a missing, null or non-list value gives an empty one
    // too.
    Case const cases[] = {
        { R"({"shown":["memory","gpu","cpu"]})", { R::cpu, R::memory } },
        { R"({"shown":"cpu"})", {} },
        { R"({"shown":["cpu",3]})", {} },
        { R"({})", {} },
        { R"({"shown":null})", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<MenuBarReadout>(c.json).shown, c.shown);
    }
    // Leniency stops at the top level: JSON that is not an object is an error, not an empty
    // readout.
    EXPECT_THROW(platform::decodeJson<MenuBarReadout>("[]"), platform::DecodingError);
    EXPECT_EQ(platform::encodeJson(readout), R"({"shown":["memory","battery"]})");
    EXPECT_EQ(platform::decodeJson<MenuBarReadout>(platform::encodeJson(readout)), readout);
}

TEST(MenuBarReadout, Texts)
{
    auto const all = MenuBarReadout::make({ R::cpu, R::memory, R::battery, R::disk });
    struct Case {
        std::optional<double> cpu;
        std::optional<MemoryReading> memory;
        std::optional<BatteryReading> battery;
        std::optional<std::uint64_t> disk;
        std::vector<std::pair<R, std::string>> expected;
    };
    // Percentages round to the nearest whole after the fraction is held to 0 to 1, so 0.005 gives
    // 1%, 1.2 gives 100% and -0.2 gives 0%. A memory total of 0 must give 0%, not a division by
    // zero; 3 of 16 GB is 18.75, shown as 19%. A reading without a value is left out, even though
    // it is switched on.
    Case const cases[] = {
        { 0.004, std::nullopt, std::nullopt, std::nullopt, { { R::cpu, "0%" } } },
        { 0.005, std::nullopt, std::nullopt, std::nullopt, { { R::cpu, "1%" } } },
        { 1.2, std::nullopt, std::nullopt, std::nullopt, { { R::cpu, "100%" } } },
        { -0.2, MemoryReading { 4, 0 }, BatteryReading::make(0.8, true, true), 245'000'000'000,
            { { R::cpu, "0%" }, { R::memory, "0%" }, { R::battery, "80%+" }, { R::disk, "245 GB" } } },
        { std::nullopt, MemoryReading { 3'000'000'000, 16'000'000'000 }, BatteryReading::make(0.42, false, false), 16'000'000'000,
            { { R::memory, "19%" }, { R::battery, "42%" }, { R::disk, "16.0 GB" } } },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(all.texts(c.cpu, c.memory, c.battery, c.disk), c.expected);
    }
}

TEST(MenuBarReadout, ToolTips)
{
    // The last argument is in minutes: 185 is 3 hours and 5 minutes, shown as 3:05.
    auto const battery = BatteryReading::make(0.5, false, false, 185);
    struct Case {
        R reading;
        bool present;
        std::string expected;
    };
    // Without a value the tip falls back to the title alone, which is why disk changes from "Disk
    // 245 GB free" to "Free disk space".
    Case const cases[] = {
        { R::cpu, true, "CPU 43% \u2014 click for details" },
        { R::cpu, false, "CPU \u2014 click for details" },
        { R::memory, true, "Memory 12.4 of 16.0 GB used \u2014 click for details" },
        { R::memory, false, "Memory \u2014 click for details" },
        { R::battery, true, "Battery 50%, on battery, 3:05 left \u2014 click for details" },
        { R::battery, false, "Battery \u2014 click for details" },
        { R::disk, true, "Disk 245 GB free \u2014 click for details" },
        { R::disk, false, "Free disk space \u2014 click for details" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.present)
            EXPECT_EQ(MenuBarReadout::toolTip(c.reading, 0.426, MemoryReading { 12'400'000'000, 16'000'000'000 }, battery, 245'000'000'000), c.expected);
        else
            EXPECT_EQ(MenuBarReadout::toolTip(c.reading, std::nullopt, std::nullopt, std::nullopt, std::nullopt), c.expected);
    }
    EXPECT_EQ(MenuBarReadout::iconToolTip("Tavras"), "Tavras \u2014 click for the menu");
    EXPECT_EQ(MenuBarReadout::usedOfTotal({ 512'000'000, 16'000'000'000 }), "512 MB of 16.0 GB");

    struct Power {
        BatteryReading battery;
        std::string expected;
    };
    // Time left is told only on battery: the same 185 minutes are dropped when charging or on
    // power. Minutes are padded to two digits, so 59 reads 0:59.
    Power const powers[] = {
        { BatteryReading::make(0.5, true, false, 185), "charging" },
        { BatteryReading::make(0.5, false, true, 185), "on power" },
        { BatteryReading::make(0.5, false, false), "on battery" },
        { BatteryReading::make(0.5, false, false, 185), "on battery, 3:05 left" },
        { BatteryReading::make(0.5, false, false, 59), "on battery, 0:59 left" },
    };
    for (auto const& p : powers)
        EXPECT_EQ(MenuBarReadout::powerState(p.battery), p.expected);
}

TEST(MenuBarReadout, Segments)
{
    using S = MenuBarReadout::Span;
    // The gap between two texts is split in the middle: 6 of leading space + 40 + half of 8 puts
    // the border at 50. The first span starts at 0 and the last runs to the full width of 90, so
    // no point of the item is left without a segment.
    auto const spans = MenuBarReadout::segmentSpans({ 40, 30 }, { 8 }, 6, 90);
    EXPECT_EQ(spans, (std::vector<S> { { 0, 50 }, { 50, 90 } }));
    struct Case {
        double x;
        std::size_t index;
    };
    // A border belongs to the span on its right, so 50 gives 1. Points outside the item go to the
    // nearest end: -3 to the first span, 95 to the last.
    Case const cases[] = { { -3, 0 }, { 0, 0 }, { 49.9, 0 }, { 50, 1 }, { 89.9, 1 }, { 95, 1 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(MenuBarReadout::segment(c.x, spans), c.index);
    }
    EXPECT_EQ(MenuBarReadout::segment(3, {}), std::nullopt);
    EXPECT_TRUE(MenuBarReadout::segmentSpans({}, {}, 0, 10).empty());
    // Missing gaps count as 0; an item narrower than its texts leaves the last span empty.
    EXPECT_EQ(MenuBarReadout::segmentSpans({ 40, 30, 20 }, {}, 0, 60), (std::vector<S> { { 0, 40 }, { 40, 70 }, { 70, 70 } }));
}
