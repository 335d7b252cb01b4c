/*
 * Checks the readings behind the system widgets with hand-made numbers, so no real hardware is
 * asked. Processor load comes from the difference of two tick samples, memory from page counts,
 * and battery from a level with its charging state and minutes. StatHistory keeps a bounded run of
 * values. The cases lean on the edges: wrapped counters, empty spans, zero totals and values out
 * of range.
 */
#include "TavraKit/Widgets/BatteryReading.hpp"
#include "TavraKit/Widgets/CPUTicks.hpp"
#include "TavraKit/Widgets/MemoryReading.hpp"
#include "TavraKit/Widgets/StatHistory.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(CPUTicks, BusyShareSurvivesWrappingAndEmptySpans)
{
    struct Case {
        CPUTicks earlier, later;
        std::optional<double> busy;
    };
    // The third count is idle time, the rest is busy. In the first case the 32-bit counter wraps
    // from 4,294,967,290 to 5, a step of 11, so 11 of 100 ticks are busy. Two equal samples have
    // no span to divide by and give no value.
    Case const cases[] = {
        { { 4'294'967'290u, 0, 0, 0 }, { 5, 0, 89, 0 }, 0.11 },
        { { 10, 10, 10, 10 }, { 10, 10, 10, 10 }, std::nullopt },
        { { 0, 0, 0, 0 }, { 10, 20, 60, 10 }, 0.4 },
        { { 0, 0, 0, 0 }, { 0, 0, 50, 0 }, 0.0 },
        { { 0, 0, 0, 0 }, { 1, 1, 0, 1 }, 1.0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.later.user);
        auto const busy = c.later.busyFraction(c.earlier);
        ASSERT_EQ(busy.has_value(), c.busy.has_value());
        if (busy) {
            EXPECT_DOUBLE_EQ(*busy, *c.busy);
        }
    }
}

TEST(MemoryReading, PagesPressureAndFraction)
{
    using P = MemoryReading::Pressure;
    // Purgeable pages above the internal ones leave only wired and compressed.
    EXPECT_EQ(MemoryReading::fromPages(4096, 10, 20, 3, 2, 1 << 30, P::normal), (MemoryReading { 5 * 4096, 1 << 30, P::normal }));
    // Purgeable pages are taken off the internal ones: 30 - 10 + 3 + 2 = 25 pages.
    EXPECT_EQ(MemoryReading::fromPages(4096, 30, 10, 3, 2, 1 << 30, P::warning), (MemoryReading { 25 * 4096, 1 << 30, P::warning }));
    // Used memory never exceeds the total, so the fraction ends at 1.
    auto const capped = MemoryReading::fromPages(4096, 1'000'000, 0, 0, 0, 8192, P::normal);
    EXPECT_EQ(capped.usedBytes, 8192u);
    EXPECT_EQ(capped.fraction(), 1.0);
    // With a total of zero the fraction is 0 instead of a division by zero.
    EXPECT_EQ(MemoryReading::fromPages(4096, 5, 0, 0, 0, 0, P::normal).fraction(), 0.0);

    struct Case {
        long long level;
        P pressure;
        std::string_view title;
    };
    // Levels between the named steps fall to the step below: 3 is still a warning, and anything
    // from 4 up is critical.
    Case const cases[] = { { -1, P::normal, "Pressure normal" }, { 0, P::normal, "Pressure normal" }, { 1, P::normal, "Pressure normal" },
        { 2, P::warning, "Pressure high" }, { 3, P::warning, "Pressure high" }, { 4, P::critical, "Pressure critical" },
        { 8, P::critical, "Pressure critical" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(pressureFromKernelLevel(c.level), c.pressure);
        EXPECT_EQ(title(c.pressure), c.title);
    }
}

TEST(BatteryReading, ClampsAndDescribes)
{
    EXPECT_EQ(BatteryReading::make(1.3, false, false).level, 1.0);
    EXPECT_EQ(BatteryReading::make(-0.2, false, false).level, 0.0);
    // Negative minutes mean that no estimate is known, while 0 is a real one and is kept.
    EXPECT_EQ(BatteryReading::make(0.5, false, false, -1).minutesToEmpty, std::nullopt);
    EXPECT_EQ(BatteryReading::make(0.5, false, false, 0).minutesToEmpty, 0);
    struct Case {
        BatteryReading reading;
        std::string detail;
    };
    // On power without charging, both estimates are left out of the text. Minutes after the hour
    // are padded to two digits: 125 gives "2 h 05 min left".
    Case const cases[] = {
        { BatteryReading::make(0.5, true, true), "Charging" },
        { BatteryReading::make(0.5, true, true, std::nullopt, 45), "Charging, 45 min to full" },
        { BatteryReading::make(0.5, false, true, 30, 45), "On power" },
        { BatteryReading::make(0.5, false, false), "Working out time left" },
        { BatteryReading::make(0.5, false, false, 125), "2 h 05 min left" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(c.reading.detail(), c.detail);
    }
}

TEST(StatHistory, KeepsTheNewestValues)
{
    // A capacity of 0 is raised to 1, so the newest value always has a place.
    auto const one = StatHistory::make(0, { 1, 2, 3 });
    EXPECT_EQ(one.capacity(), 1);
    EXPECT_EQ(one.values(), std::vector<double> { 3 });
    auto const three = StatHistory::make(3, { 1, 2, 3 });
    // Appending returns a new history and leaves the old one as it was, as the check on three
    // shows.
    auto const next = three.appending(4);
    EXPECT_EQ(next.values(), (std::vector<double> { 2, 3, 4 }));
    EXPECT_EQ(three.values(), (std::vector<double> { 1, 2, 3 }));
    EXPECT_EQ(StatHistory::make(40).appending(0.5).values(), std::vector<double> { 0.5 });
    // Capacity is part of equality, even when the values are the same.
    EXPECT_NE(StatHistory::make(3, { 1 }), StatHistory::make(4, { 1 }));
}
