/*
 * Checks the events raised from battery and disk readings, the moments built from them, and which
 * countdowns are due. HealthWatch remembers earlier readings, so the order of samples matters and
 * each scenario starts with a new watch. The first reading only sets a starting point and raises
 * nothing; later ones raise an event on a crossing, which must be re-armed before it can repeat.
 * The recorded snapshots take the longer path, from files through MachineReadings and
 * BatteryReading to the watch.
 */
#include "TavraKit/Moments/CountdownMoments.hpp"
#include "TavraKit/Moments/HealthWatch.hpp"

#include "Platform/ByteCountText.hpp"
#include "Platform/MachineReadings.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

struct Sample {
    double level;
    bool onPower;
    std::optional<HealthEvent> expected;
};

void feed(std::vector<Sample> const& samples)
{
    // One watch serves the whole list, because each expectation depends on the samples before it.
    HealthWatch watch;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        auto const& s = samples[i];
        // The second argument stays false even for samples on power, yet chargingStarted is still
        // expected. The event therefore follows onPower and not the charging flag.
        EXPECT_EQ(watch.battery(BatteryReading::make(s.level, false, s.onPower)), s.expected);
    }
}

}

TEST(HealthWatch, BatteryCrossings)
{
    struct Case {
        std::string name;
        std::vector<Sample> samples;
    };
    auto const none = std::nullopt;
    // A low warning is given once and re-arms only when the level climbs far enough: after 0.15 a
    // rise to 0.2 is too little, so 0.13 stays silent, while 0.21 in the first case lets 0.15
    // fire. Going on power re-arms it too, so 0.1 warns again after unplugging. Charged already
    // fires at 0.995 and is not repeated at 1.0; replugging a full battery gives only
    // chargingStarted(100).
    Case const cases[] = {
        { "starts low", { { 0.1, false, none }, { 0.09, false, none }, { 0.21, false, none }, { 0.15, false, HealthEvent::batteryLow(15) } } },
        { "hovering", { { 0.5, false, none }, { 0.15, false, HealthEvent::batteryLow(15) }, { 0.18, false, none }, { 0.14, false, none },
                          { 0.2, false, none }, { 0.13, false, none } } },
        { "plug in and fill", { { 0.5, false, none }, { 0.42, true, HealthEvent::chargingStarted(42) }, { 0.9, true, none },
                                  { 0.995, true, HealthEvent::charged() }, { 1.0, true, none }, { 1.0, false, none },
                                  { 1.0, true, HealthEvent::chargingStarted(100) }, { 1.0, true, none } } },
        { "starts on power", { { 0.5, true, none }, { 0.8, true, none }, { 0.995, true, HealthEvent::charged() } } },
        { "starts full", { { 1.0, true, none }, { 1.0, true, none } } },
        { "plugging in re-arms low", { { 0.5, false, none }, { 0.1, false, HealthEvent::batteryLow(10) }, { 0.1, true, HealthEvent::chargingStarted(10) },
                                         { 0.1, false, HealthEvent::batteryLow(10) } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        feed(c.samples);
    }
}

TEST(HealthWatch, Disk)
{
    struct Threshold {
        std::uint64_t total, floor;
    };
    // The threshold is a twentieth of the total but at least 5 GB: 500 GB gives 25 GB, while 64 GB
    // would give 3.2 GB and is raised to 5 GB. At 100 GB both rules meet, and a total of 0 still
    // gets the 5 GB floor.
    Threshold const thresholds[] = { { 500'000'000'000, 25'000'000'000 }, { 64'000'000'000, 5'000'000'000 }, { 99'999'999'999, 5'000'000'000 },
        { 100'000'000'000, 5'000'000'000 }, { 0, 5'000'000'000 } };
    for (auto const& t : thresholds)
        EXPECT_EQ(HealthWatch::diskThreshold(t.total), t.floor);

    std::uint64_t const total = 64'000'000'000;
    struct Step {
        std::uint64_t free;
        std::optional<HealthEvent> expected;
    };
    // With 64 GB in total the threshold is 5 GB, so the fall from 10 GB to 4 GB fires. Free space
    // must then rise above 7.5 GB, half as much again as the threshold, before another event: 7.5
    // GB itself is not enough and 4.5 GB stays silent, but 7.6 GB re-arms it and 4.9 GB fires.
    Step const steps[] = { { 10'000'000'000, std::nullopt }, { 4'000'000'000, HealthEvent::diskAlmostFull(4'000'000'000) },
        { 3'000'000'000, std::nullopt }, { 7'000'000'000, std::nullopt }, { 4'000'000'000, std::nullopt }, { 7'500'000'000, std::nullopt },
        { 4'500'000'000, std::nullopt }, { 7'600'000'000, std::nullopt }, { 4'900'000'000, HealthEvent::diskAlmostFull(4'900'000'000) } };
    HealthWatch watch;
    for (auto const& s : steps) {
        SCOPED_TRACE(s.free);
        EXPECT_EQ(watch.disk(s.free, total), s.expected);
    }
    // A disk that is already full at the first reading raises nothing, then or on the next equal
    // reading, because no crossing was seen.
    HealthWatch startsFull;
    EXPECT_EQ(startsFull.disk(1, total), std::nullopt);
    EXPECT_EQ(startsFull.disk(1, total), std::nullopt);
}

TEST(HealthWatch, Moments)
{
    struct Case {
        HealthEvent event;
        Moment expected;
    };
    using T = Moment::Tone;
    // The largest unsigned count doesn't fit the signed value that byteCountText is given here, so
    // the expected text is that of INT64_MAX. An unclamped conversion would turn it negative. Zero
    // bytes has its own wording, "Zero MB free".
    Case const cases[] = {
        { HealthEvent::chargingStarted(42), { MomentKind::battery, "bolt.fill", "Charging", "42%", std::nullopt, std::nullopt, T::good } },
        { HealthEvent::batteryLow(9), { MomentKind::battery, "battery.25", "Battery low", "9% left", std::nullopt, std::nullopt, T::critical } },
        { HealthEvent::diskAlmostFull(4'000'000'000),
            { MomentKind::disk, "internaldrive.fill", "Disk almost full", "4 GB free", std::nullopt, std::nullopt, T::warning } },
        { HealthEvent::diskAlmostFull(0), { MomentKind::disk, "internaldrive.fill", "Disk almost full", "Zero MB free", std::nullopt, std::nullopt, T::warning } },
        { HealthEvent::diskAlmostFull(UINT64_MAX),
            { MomentKind::disk, "internaldrive.fill", "Disk almost full", platform::byteCountText(INT64_MAX, platform::ByteUnits::terabytes) + " free",
                std::nullopt, std::nullopt, T::warning } },
        { HealthEvent::charged(), { MomentKind::battery, "battery.100.bolt", "Charged", "100%", std::nullopt, std::nullopt, T::good } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected.title);
        EXPECT_EQ(c.event.moment(), c.expected);
    }
}

// Recorded power-supply folders of a laptop discharging and then plugged in,
// read through the battery seam and fed to the watch.
TEST(HealthWatch, RecordedPowerSupplySnapshots)
{
    test::TemporaryFolder folder;
    // Paths are given without a leading slash: joining an absolute path with the / operator would
    // drop the temporary folder and point at the real system. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before it is read, and opening it
    // again replaces the old contents.
    auto const write = [&](std::string const& path, std::string const& text) {
        auto const full = folder.path() / path;
        fs::create_directories(full.parent_path());
        std::ofstream(full) << text;
    };
    struct Snapshot {
        int capacity;
        char const* status;
        bool online;
        std::optional<HealthEvent> expected;
    };
    Snapshot const snapshots[] = {
        { 40, "Discharging", false, std::nullopt },
        { 21, "Discharging", false, std::nullopt },
        { 15, "Discharging", false, HealthEvent::batteryLow(15) },
        { 12, "Discharging", false, std::nullopt },
        { 12, "Charging", true, HealthEvent::chargingStarted(12) },
        { 80, "Charging", true, std::nullopt },
        { 100, "Full", true, HealthEvent::charged() },
        { 100, "Full", true, std::nullopt },
    };
    // The watch lives across the snapshots, while the files are rewritten for each one. That is
    // why 12 after 15 is silent, and why 100 gives charged only the first time.
    HealthWatch watch;
    for (auto const& s : snapshots) {
        SCOPED_TRACE(s.capacity);
        write("sys/class/power_supply/AC/type", "Mains\n");
        write("sys/class/power_supply/AC/online", s.online ? "1\n" : "0\n");
        write("sys/class/power_supply/BAT0/type", "Battery\n");
        write("sys/class/power_supply/BAT0/scope", "System\n");
        write("sys/class/power_supply/BAT0/present", "1\n");
        write("sys/class/power_supply/BAT0/status", std::string(s.status) + "\n");
        write("sys/class/power_supply/BAT0/capacity", std::to_string(s.capacity) + "\n");
        auto const source = platform::MachineReadings::live(folder.path()).powerSource();
        // The value is dereferenced below, so the test must stop here if no power source was
        // found.
        ASSERT_TRUE(source);
        auto const reading = BatteryReading::make(source->level, source->isCharging, source->isOnPower, source->minutesToEmpty, source->minutesToFull);
        EXPECT_EQ(watch.battery(reading), s.expected);
    }
}

TEST(CountdownMoments, DueAndNext)
{
    auto const at = [](double s) { return platform::Date { s }; };
    std::vector<Countdown> const countdowns { { "a", "A", at(300) }, { "b", "B", at(100) }, { "c", "C", at(200) }, { "d", "D", at(100) },
        { "e", "E", at(50) } };
    // Joins the one-letter ids in list order, so a single string comparison checks both the
    // selection and the order.
    auto const ids = [](std::vector<Countdown> const& list) {
        std::string s;
        for (auto const& c : list)
            s += c.id;
        return s;
    };
    struct Case {
        double after, upTo;
        std::string due;
        std::optional<double> next;
    };
    // The window leaves out its start and includes its end. From 50 to 200, e at 50 is out and c
    // at 200 is in, giving "bdc"; b and d share 100 and keep their list order. Adjacent windows
    // therefore report a countdown once. The next date is the first one strictly after the start
    // and ignores upTo, so the empty window 200 to 200 still gives 300.
    Case const cases[] = {
        { 50, 200, "bdc", 100 },
        { 100, 300, "ca", 200 },
        { 0, 1000, "ebdca", 50 },
        { 300, 1000, "", std::nullopt },
        { 200, 200, "", 300 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.due);
        EXPECT_EQ(ids(CountdownMoments::due(countdowns, at(c.after), at(c.upTo))), c.due);
        EXPECT_EQ(CountdownMoments::nextDate(countdowns, at(c.after)), c.next ? std::optional(at(*c.next)) : std::nullopt);
    }
}
