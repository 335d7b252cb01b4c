/*
 * Exercises the readings behind the widgets' detail views and the rows built from them. Raw system
 * values, such as battery numbers, volume sizes, wrapping counters and process descriptions, go
 * through factories that drop or clamp what makes no sense, and the tables here pin where those
 * limits lie. The last test feeds whole widget data through the row builders and checks the order,
 * filtering and wording of the result. The expected texts depend on the fixed calendar, locale and
 * moment chosen there.
 */
#include "TavraKit/Widgets/BatteryCondition.hpp"
#include "TavraKit/Widgets/CPUTicks.hpp"
#include "TavraKit/Widgets/VolumeSpace.hpp"
#include "TavraKit/Widgets/WidgetDetailReadings.hpp"
#include "TavraKit/Widgets/WidgetDetailRows.hpp"

#include "Platform/Calendar.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(WidgetDetails, BatteryCondition)
{
    // The first four values go in; the kept ones show what survives. A null pointer stands for an
    // absent value.
    struct Case {
        char const* health;
        std::optional<std::int64_t> cycles, full, design;
        char const* keptHealth;
        std::optional<std::int64_t> keptCycles;
        std::optional<double> capacity;
        char const* summary;
    };
    // Empty health, negative cycles and a design capacity of 0 are dropped, while 0 cycles is a
    // valid count. Capacity is full over design, so 4350 / 5000 gives 0.87, and 5200 / 5000 is
    // capped at 1. A full charge of 0 yields no capacity at all. Health made of a blank is kept as
    // it is, since only the empty string counts as absent.
    Case const cases[] = {
        { "", -1, 5000, 0, nullptr, std::nullopt, std::nullopt, nullptr },
        { nullptr, std::nullopt, 5200, 5000, nullptr, std::nullopt, 1.0, "100% capacity" },
        { "Normal", 412, 4350, 5000, "Normal", 412, 0.87, "Normal, 87% capacity, 412 cycles" },
        { nullptr, 1, std::nullopt, 5000, nullptr, 1, std::nullopt, "1 cycle" },
        { nullptr, 0, 0, 5000, nullptr, 0, std::nullopt, "0 cycles" },
        { " ", std::nullopt, std::nullopt, std::nullopt, " ", std::nullopt, std::nullopt, " " },
        { "Service recommended", std::nullopt, std::nullopt, std::nullopt, "Service recommended", std::nullopt, std::nullopt, "Service recommended" },
    };
    // Building a std::string from a null pointer is undefined, so null becomes nullopt first.
    auto const text = [](char const* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.summary ? c.summary : "none");
        auto const condition = BatteryCondition::make(text(c.health), c.cycles, c.full, c.design);
        EXPECT_EQ(condition.health, text(c.keptHealth));
        EXPECT_EQ(condition.cycles, c.keptCycles);
        EXPECT_EQ(condition.maximumCapacity, c.capacity);
        EXPECT_EQ(condition.summary(), text(c.summary));
    }
}

TEST(WidgetDetails, Volumes)
{
    // More free space than the volume holds is cut to the total, which leaves a used share of 0.
    auto const capped = VolumeSpace::make("Tiny", "/mnt/tiny", 600, 500);
    EXPECT_EQ(capped.free, 500u);
    EXPECT_EQ(capped.usedFraction(), 0);
    // A total of 0 must give 0 and not the result of 0 / 0.
    EXPECT_EQ(VolumeSpace::make("Empty", "/e", 0, 0).usedFraction(), 0);
    // 380 of 500 GB are used, hence 0.76; the path serves as the id.
    auto const main = VolumeSpace::make("Macintosh HD", "/", 120'000'000'000, 500'000'000'000);
    EXPECT_DOUBLE_EQ(main.usedFraction(), 0.76);
    EXPECT_EQ(main.detail(), "120 GB free of 500 GB");
    EXPECT_EQ(main.id(), "/");

    // The input is deliberately out of order. The volume at "/" has to come first, the others by
    // name without regard to case and with digits compared as numbers, so "Disk 2" precedes "Disk
    // 10".
    std::vector<VolumeSpace> const volumes { VolumeSpace::make("Disk 10", "/v/10", 1, 2'000), VolumeSpace::make("Backup", "/v/b", 1, 100),
        main, VolumeSpace::make("Disk 2", "/v/2", 1, 5'000), VolumeSpace::make("archive", "/v/a", 1, 3'000) };
    auto const names = [](std::vector<VolumeSpace> const& list) {
        std::vector<std::string> out;
        for (auto const& v : list)
            out.push_back(v.name);
        return out;
    };
    struct Case {
        std::uint64_t minimum;
        std::vector<std::string> expected;
    };
    // The minimum is compared with the total size and is inclusive: at 2'000 "Disk 10" stays and
    // "Backup" with 100 goes. The volume at "/" gets no exemption, as the last case shows.
    Case const cases[] = {
        { 0, { "Macintosh HD", "archive", "Backup", "Disk 2", "Disk 10" } },
        { 2'000, { "Macintosh HD", "archive", "Disk 2", "Disk 10" } },
        { 1'000'000'000'000, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.minimum);
        EXPECT_EQ(names(VolumeSpace::shown(volumes, c.minimum)), c.expected);
    }
}

TEST(WidgetDetails, CountersAndClients)
{
    // The fields are user, system, idle and nice. User and nice wrap past 2^32 between the
    // samples, for example 296 + 200 = 496 for user, so the differences must be taken in unsigned
    // 32-bit arithmetic.
    CPUTicks const before { 4'294'967'000, 100, 1000, 4'294'967'290 };
    CPUTicks const after { 200, 300, 1400, 10 };
    // user 496 + nice 16, system 200, idle 400.
    auto const split = after.split(before);
    ASSERT_TRUE(split);
    EXPECT_DOUBLE_EQ(split->user, 512.0 / 1112);
    EXPECT_DOUBLE_EQ(split->system, 200.0 / 1112);
    EXPECT_DOUBLE_EQ(split->idle, 400.0 / 1112);
    // Equal samples have no elapsed ticks to divide by, so there is no split.
    EXPECT_EQ(after.split(after), std::nullopt);

    struct Rate {
        std::uint64_t from, to;
        double seconds, expected;
    };
    // A counter that went backwards and a time span of zero or less give a rate of 0. The last
    // case is 3000 / 2 = 1500.
    Rate const rates[] = { { 1000, 900, 1, 0 }, { 0, 1000, 0, 0 }, { 0, 1000, -1, 0 }, { 500, 3500, 2, 1500 } };
    for (auto const& r : rates)
        EXPECT_EQ(CounterRate::perSecond(r.from, r.to, r.seconds), r.expected);

    struct Client {
        char const* creator;
        std::optional<std::int32_t> pid;
    };
    // The prefix is case-sensitive and a comma must follow the number. Spaces, tabs and a sign
    // around the number are accepted; a value that does not fit 32 bits yields nothing.
    Client const clients[] = { { "pid 123, WindowServer", 123 }, { "pid 123", std::nullopt }, { "PID 123, x", std::nullopt },
        { "pid abc, x", std::nullopt }, { "pid \t+45\t, x", 45 }, { "pid -7, x", -7 }, { "pid 99999999999, x", std::nullopt },
        { "pid , x", std::nullopt } };
    for (auto const& c : clients) {
        SCOPED_TRACE(c.creator);
        EXPECT_EQ(GPUClients::pid(c.creator), c.pid);
    }
}

TEST(WidgetDetails, KindsWithDetails)
{
    for (auto kind : platform::allCases<WidgetKind>()) {
        SCOPED_TRACE(platform::rawValue(kind));
        using enum WidgetKind;
        // The loop visits the whole enum, so a new kind is expected to have no details until it is
        // listed here.
        bool const expected = kind == worldClocks || kind == countdowns || kind == cpu || kind == gpu || kind == memory || kind == battery
            || kind == network || kind == disk || kind == energyApps;
        EXPECT_EQ(hasDetails(kind), expected);
    }
    struct Case {
        WidgetKind kind;
        std::optional<UsageMeasure> measure;
    };
    // Battery and energy apps share one measure. Network and disk do have details, but no measure
    // per app.
    Case const cases[] = { { WidgetKind::cpu, UsageMeasure::cpu }, { WidgetKind::gpu, UsageMeasure::gpu }, { WidgetKind::memory, UsageMeasure::memory },
        { WidgetKind::battery, UsageMeasure::energy }, { WidgetKind::energyApps, UsageMeasure::energy }, { WidgetKind::network, std::nullopt },
        { WidgetKind::disk, std::nullopt }, { WidgetKind::clock, std::nullopt } };
    for (auto const& c : cases)
        EXPECT_EQ(appMeasure(c.kind), c.measure);
}

TEST(WidgetDetails, Rows)
{
    auto const calendar = platform::Calendar::gregorian("Europe/Berlin", "en_US");
    // Saturday 14 March 2026, 10:00 in Berlin.
    auto const now = platform::Date::fromUnixTime(1'773'478'800);
    auto data = WidgetData::make(now, calendar, platform::Locale::named("en_US"), SystemReadings {}, true, 8, {}, std::nullopt,
        { "Asia/Tokyo", "Europe/Paris", "Nowhere/Else" }, std::nullopt, std::nullopt, true, NowPlayingState {});
    // Paris shares Berlin's time and so shows no offset. An unknown zone still gets a row,
    // labelled with the last part of its name.
    std::vector<widgetface::Row> const clocks { { "Tokyo", "18:00  +8 h", std::nullopt }, { "Paris", "10:00", std::nullopt },
        { "Else", "10:00", std::nullopt } };
    EXPECT_EQ(WidgetDetailRows::worldClocks(data), clocks);
    data.worldClocks.clear();
    EXPECT_TRUE(WidgetDetailRows::worldClocks(data).empty());

    // Whole days of 86400 seconds keep the hour at 10:00, because no clock change falls within the
    // days used here.
    auto const day = [&](int days) { return now.adding(days * 86400.0); };
    // The past entry and the blank title must vanish, " Today " is trimmed, and the rest sort by
    // day. "Art" and "Zoo" share day 5, so the title decides between them.
    data.countdowns = { { "1", "Zoo", day(5) }, { "2", "Art", day(5) }, { "3", "Call", day(3) }, { "4", " Today ", day(0) }, { "5", "Old", day(-1) },
        { "6", "  ", day(2) }, { "7", "Next", day(1) }, { "8", "Soon", day(2) } };
    auto const rows = WidgetDetailRows::countdowns(data);
    std::vector<std::string> labels;
    for (auto const& row : rows)
        labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<std::string> { "Today", "Next", "Soon", "Call", "Art", "Zoo" }));
    // Stops the test here if rows are missing, since the next lines index into them.
    ASSERT_EQ(rows.size(), 6u);
    // Ties the value to its two building blocks first; the literal after it pins the wording as
    // well.
    EXPECT_EQ(rows[0].value, calendar.localizedText(day(0), "EEEdMMMyyyy") + " (" + PersonLocale::relativeDay(0, data.locale) + ")");
    EXPECT_EQ(rows[0].value, "Sat, Mar 14, 2026 (Today)");
    EXPECT_EQ(rows[1].value, "Sun, Mar 15, 2026 (Tomorrow)");
    EXPECT_EQ(rows[2].value, "Mon, Mar 16, 2026 (2 days)");
}
