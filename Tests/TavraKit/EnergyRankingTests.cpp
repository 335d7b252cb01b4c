/*
 * Follows process counters from two samples to a ranked, labelled list of apps.
 * EnergyRanking::groups takes the growth between the earlier and later sample, divides it by the
 * seconds between them and folds processes into their apps. The functions top and rows then trim
 * such lists for display, and UsageBaseline holds the earlier sample from one call to the next.
 * The samples are built by hand, so each expected share can be worked out from the numbers in the
 * test.
 */
#include "TavraKit/EnergyRanking.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// CPU counters are in nanoseconds, so growth of this size over one second is a share of 1.0.
// Energy uses the same scale: growth of two of these over two seconds is 1 watt.
constexpr std::uint64_t second = 1'000'000'000;

// Footprint comes before energy in these parameters but after it in ProcessUsage, so the return
// statement swaps them on purpose. Keep both orders in step when adding a counter.
ProcessUsage process(std::int32_t pid, std::int32_t parent, std::string path, std::uint64_t cpu, std::uint64_t footprint = 0, std::uint64_t energy = 0,
    std::uint64_t gpu = 0)
{
    return { pid, parent, std::move(path), cpu, energy, footprint, gpu };
}

// Samples are keyed by pid, so a pid listed twice keeps only its last entry.
UsageSample sample(std::vector<ProcessUsage> processes)
{
    UsageSample result;
    for (auto& p : processes)
        result[p.pid] = p;
    return result;
}

// The pointer refers into the given vector, which must outlive it. It is null when no app has that
// name.
AppEnergy const* named(std::vector<AppEnergy> const& apps, std::string_view name)
{
    for (auto const& app : apps)
        if (app.name == name)
            return &app;
    return nullptr;
}

}

TEST(EnergyRanking, FoldsHelpersIntoTheOuterBundle)
{
    std::string const mail = "/Applications/Mail.app";
    auto const earlier = sample({
        process(20, 1, mail + "/Contents/Frameworks/Helper.app/Contents/MacOS/Helper", 0),
        process(30, 1, mail + "/Contents/MacOS/Mail", 0),
        process(40, 30, "/usr/libexec/worker", 0),
        process(50, 1, "/System/Library/Frameworks/WebKit.framework/XPCServices/WebContent", 0),
        process(51, 1, "/System/Library/Frameworks/WebKit.framework/XPCServices/WebContent", 0),
        process(60, 1, "/usr/sbin/old", 0),
        process(70, 1, "/usr/bin/shrinking", 5 * second, 0, 0, 3 * second),
    });
    // Pid 60 has a different path here and pid 80 has no earlier entry. Neither gives a meaningful
    // difference, so both stay out of the result, even though pid 80 shows the highest CPU
    // counter.
    auto const later = sample({
        process(20, 1, mail + "/Contents/Frameworks/Helper.app/Contents/MacOS/Helper", second, 100),
        process(30, 1, mail + "/Contents/MacOS/Mail", second / 2, 200),
        process(40, 30, "/usr/libexec/worker", second / 4, 300),
        process(50, 1, "/System/Library/Frameworks/WebKit.framework/XPCServices/WebContent", second, 1),
        process(51, 1, "/System/Library/Frameworks/WebKit.framework/XPCServices/WebContent", second, 1),
        process(60, 1, "/usr/sbin/reused", second, 7),
        process(70, 1, "/usr/bin/shrinking", second, 9, 0, second),
        process(80, 1, "/usr/bin/newcomer", 9 * second, 1000),
    });
    auto const apps = EnergyRanking::groups(earlier, later, 2);
    ASSERT_EQ(apps.size(), 3u);
    auto const* app = named(apps, "Mail");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->id, mail);
    EXPECT_EQ(app->bundlePath, mail);
    // Process 30, which runs from the outer bundle itself, leads although 20 used more CPU.
    // Process 40 lies outside any bundle and belongs here only through its parent, 30.
    EXPECT_EQ(app->pids, (std::vector<std::int32_t> { 30, 20, 40 }));
    // The growth is 1 + 0.5 + 0.25 = 1.75 CPU seconds over a span of 2 seconds.
    EXPECT_DOUBLE_EQ(app->cpu, 1.75 / 2);
    EXPECT_EQ(app->memoryBytes, 600u);
    // None of the processes reported energy, which gives no reading instead of 0 watts.
    EXPECT_EQ(app->watts, std::nullopt);
    auto const* web = named(apps, "Websites");
    ASSERT_TRUE(web);
    // Without an app bundle the executable path serves as the id, which is why 50 and 51 share one
    // group.
    EXPECT_EQ(web->id, "/System/Library/Frameworks/WebKit.framework/XPCServices/WebContent");
    EXPECT_EQ(web->pids, (std::vector<std::int32_t> { 50, 51 }));
    auto const* shrinking = named(apps, "shrinking");
    ASSERT_TRUE(shrinking);
    // The CPU counter fell from 5 to 1 seconds and the GPU counter from 3 to 1. The result must be
    // 0, since plain unsigned subtraction would wrap to a huge number.
    EXPECT_EQ(shrinking->cpu, 0);
    EXPECT_EQ(shrinking->gpu, 0);
    // A span of zero gives an empty list, so nothing is divided by it.
    EXPECT_TRUE(EnergyRanking::groups(earlier, later, 0).empty());
}

TEST(EnergyRanking, AncestorWalkStopsAfterEightProcesses)
{
    // Each process is the child of the next one, and only the last runs from Top.app. With length
    // 8, process 100 reaches the app at 107, the eighth process counting itself; with length 9 the
    // app is at 108, one too far.
    auto const chain = [](int length) {
        std::vector<ProcessUsage> processes;
        for (int i = 0; i < length; ++i)
            processes.push_back(process(100 + i, i + 1 < length ? 100 + i + 1 : 1, i + 1 < length ? "/bin/p" : "/Applications/Top.app/Contents/MacOS/Top", 0));
        return sample(processes);
    };
    for (int length : { 8, 9 }) {
        SCOPED_TRACE(length);
        // Both samples are the same, so all usage is zero; the groups must appear all the same.
        auto const apps = EnergyRanking::groups(chain(length), chain(length), 1);
        auto const* top = named(apps, "Top");
        ASSERT_TRUE(top);
        bool const firstFolded = std::find(top->pids.begin(), top->pids.end(), 100) != top->pids.end();
        EXPECT_EQ(firstFolded, length == 8);
    }
}

TEST(EnergyRanking, EnergyWhenReported)
{
    auto const earlier = sample({ process(10, 1, "/usr/bin/a", 0, 0, 0), process(11, 1, "/usr/bin/b", 0, 0, 0) });
    auto const later = sample({ process(10, 1, "/usr/bin/a", 0, 0, 2 * second), process(11, 1, "/usr/bin/b", second, 0, 0) });
    auto const apps = EnergyRanking::groups(earlier, later, 2);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(named(apps, "a")->watts, 1.0);
    // Process b reported no energy, but a did in the same sample, so b reads 0 watts and not an
    // absent value.
    EXPECT_EQ(named(apps, "b")->watts, 0.0);
}

TEST(EnergyRanking, TextsOfAnApp)
{
    struct Case {
        std::optional<double> watts;
        double cpu;
        std::string compact, detail;
    };
    // A reading of 0.04 W is too small to show and the CPU share takes its place, while 0.05 W
    // rounds up to 0.1 W. Shares may pass 100%, as 1.5 does, because one app can keep several
    // cores busy.
    Case const cases[] = {
        { 0.04, 0.2, "20%", "20% CPU" },
        { 1.26, 0.123, "1.3 W", "1.3 W (12% CPU)" },
        { std::nullopt, 1.5, "150%", "150% CPU" },
        { 0.05, 0.005, "0.1 W", "0.1 W (1% CPU)" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.detail);
        AppEnergy const app { "x", "X", std::nullopt, { 1 }, c.cpu, c.watts, 1'500'000, 0.256 };
        EXPECT_EQ(app.compactValue(), c.compact);
        EXPECT_EQ(app.detail(), c.detail);
        EXPECT_EQ(app.value(UsageMeasure::energy), c.detail);
        EXPECT_EQ(app.value(UsageMeasure::gpu), "26%");
        // Memory uses decimal units: 1,500,000 bytes are 1.5 MB.
        EXPECT_EQ(app.value(UsageMeasure::memory), "1.5 MB");
    }
}

TEST(EnergyRanking, TopAndRows)
{
    auto const app = [](std::string name, double cpu, std::optional<double> watts, std::uint64_t memory, double gpu = 0) {
        return AppEnergy { name, name, std::nullopt, { 1 }, cpu, watts, memory, gpu };
    };
    std::vector<AppEnergy> const apps = { app("Zed", 0.3, std::nullopt, 10), app("Alpha", 0.3, std::nullopt, 0), app("Quiet", 0.004, std::nullopt, 5),
        app("Mid", 0.1, std::nullopt, 20, 0.5) };
    auto const names = [](std::vector<AppEnergy> const& list) {
        std::vector<std::string> result;
        for (auto const& a : list)
            result.push_back(a.name);
        return result;
    };
    // Alpha and Zed tie at 0.3 and are ordered by name. Quiet, at 0.4%, is left out although the
    // limit has room for it.
    EXPECT_EQ(names(EnergyRanking::top(apps, UsageMeasure::cpu, 10)), (std::vector<std::string> { "Alpha", "Zed", "Mid" }));
    EXPECT_EQ(names(EnergyRanking::top(apps, UsageMeasure::memory, 10)), (std::vector<std::string> { "Mid", "Zed", "Quiet" }));
    EXPECT_EQ(names(EnergyRanking::top(apps, UsageMeasure::gpu, 10)), (std::vector<std::string> { "Mid" }));
    // With no watts in the list, the energy ranking falls back on CPU.
    EXPECT_EQ(names(EnergyRanking::top(apps, UsageMeasure::energy, 2)), (std::vector<std::string> { "Alpha", "Zed" }));
    EXPECT_TRUE(EnergyRanking::top(apps, UsageMeasure::cpu, 0).empty());
    std::vector<AppEnergy> const powered = { app("Hot", 0.01, 2.0, 1), app("Cool", 0.9, 0.02, 1) };
    // Once watts are present they decide: Hot leads with 2 W although Cool uses far more CPU.
    EXPECT_EQ(names(EnergyRanking::top(powered, UsageMeasure::energy, 5)), (std::vector<std::string> { "Hot", "Cool" }));

    auto const rows = EnergyRanking::rows(apps, 2, true);
    ASSERT_EQ(rows.size(), 2u);
    // The rows keep the order they are given, so Zed stays ahead of Alpha here, unlike in top. The
    // meter is relative to the largest value: 0.3 / 0.3 = 1.
    EXPECT_EQ(rows[0], (widgetface::Row { "Zed", "30%", 1.0 }));
    EXPECT_EQ(rows[1], (widgetface::Row { "Alpha", "30%", 1.0 }));
    EXPECT_EQ(EnergyRanking::rows(apps, 9, false).back(), (widgetface::Row { "Mid", "10%", std::nullopt }));
    // When the largest value is 0 there is nothing to measure against, so the meter is absent.
    EXPECT_EQ(EnergyRanking::rows({ app("Idle", 0, std::nullopt, 0) }, 3, true).front().meter, std::nullopt);
    // The meter follows watts when there are any: 0.02 / 2.0 = 0.01.
    EXPECT_EQ(EnergyRanking::rows(powered, 3, true)[1].meter, 0.01);
    EXPECT_TRUE(EnergyRanking::rows(apps, 0, true).empty());
}

TEST(UsageBaseline, MeasuresOverSpansOfAtLeastThreeQuarters)
{
    auto const at = [](std::uint64_t cpu) { return sample({ process(5, 1, "/usr/bin/busy", cpu) }); };
    UsageBaseline baseline;
    // The first sample only sets the starting point.
    EXPECT_EQ(baseline.groups(at(0), 10.0), std::nullopt);
    // Half a second is too short, and this sample must not replace the one from 10.0. The next
    // call then measures 0.8 CPU seconds over 0.8 seconds, a share of 1.0.
    EXPECT_EQ(baseline.groups(at(second), 10.5), std::nullopt);
    auto const apps = baseline.groups(at(second * 4 / 5), 10.8);
    ASSERT_TRUE(apps);
    ASSERT_EQ(apps->size(), 1u);
    EXPECT_NEAR(apps->front().cpu, 1.0, 1e-9);
    // A time before the stored one gives no result.
    EXPECT_EQ(baseline.groups(at(second), 9.0), std::nullopt);
    baseline.reset();
    // After a reset the next sample is a first one again, whatever came before.
    EXPECT_EQ(baseline.groups(at(second * 9), 100.0), std::nullopt);
    EXPECT_NEAR(baseline.groups(at(second * 10), 101.0)->front().cpu, 1.0, 1e-9);
}

TEST(EnergyRanking, BundlesAndNames)
{
    EXPECT_EQ(EnergyRanking::appBundle("/Applications/A.app/Contents/B.app/Contents/MacOS/B"), "/Applications/A.app");
    // The bundle's own path does not count; something must lie inside it.
    EXPECT_EQ(EnergyRanking::appBundle("/Applications/A.app"), std::nullopt);
    EXPECT_EQ(EnergyRanking::appBundle("/opt/app/bin"), std::nullopt);
    EXPECT_EQ(EnergyRanking::displayName(std::string("/Applications/Mail.app"), "/x"), "Mail");
    EXPECT_EQ(EnergyRanking::displayName(std::nullopt, "/usr/libexec/WindowServer"), "Window Server");
    EXPECT_EQ(EnergyRanking::displayName(std::nullopt, "/usr/bin/kernel_task"), "System");
}
