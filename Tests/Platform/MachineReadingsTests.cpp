/*
 * Writes small imitations of /proc and /sys into a temporary folder and checks what the readers
 * make of them, broken input included. Tree builds the files and passes its root to
 * MachineReadings::live or ProcessSamples::live, which look up their paths below it. Most tests
 * run a table of cases, each with its own tree, so no file from one case can affect the next.
 * Readings that can't be made are expected as nullopt, and process entries that can't be parsed
 * are left out. The last test runs both readers on the real machine and can check only general
 * facts.
 */
#include "Platform/MachineReadings.hpp"
#include "Platform/ProcessSamples.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

// A recorded /proc and /sys tree in a temporary folder.
class Tree {
public:
    fs::path const& root() const { return m_folder.path(); }
    // Returns the tree so that calls can be chained. Parent folders are created first because
    // ofstream does not make them, and the temporary stream closes at the end of its statement, so
    // the text is on disk before anything reads it.
    Tree& file(std::string const& path, std::string const& text)
    {
        auto const full = root() / path;
        fs::create_directories(full.parent_path());
        std::ofstream(full) << text;
        return *this;
    }
    // For entries whose mere presence matters, such as a network interface's device folder.
    Tree& folder(std::string const& path)
    {
        fs::create_directories(root() / path);
        return *this;
    }
    MachineReadings readings() const { return MachineReadings::live(root()); }

private:
    tavras::test::TemporaryFolder m_folder;
};

std::string const meminfo = "MemTotal:       16000000 kB\n"
                            "MemFree:         1000000 kB\n"
                            "AnonPages:       4000000 kB\n"
                            "Shmem:            500000 kB\n"
                            "Unevictable:       10000 kB\n"
                            "SUnreclaim:       200000 kB\n"
                            "KernelStack:       20000 kB\n"
                            "PageTables:        70000 kB\n";

}

TEST(MachineReadings, ProcessorTicksFromTheFirstLine)
{
    struct Case {
        std::string stat;
        std::optional<MachineReadings::ProcessorTicks> ticks;
    };
    // The result holds user, system, idle and nice, in that order. In the first case system is 40
    // + 3 + 2 = 45 with both interrupt counts, and idle is 1000 + 20 = 1020 with iowait; the 9 of
    // steal goes nowhere. The second count is 2^32 + 100 and comes out as 100, so ticks wrap at 32
    // bits. Four numbers are enough, fewer are not.
    Case const cases[] = {
        // user nice system idle iowait irq softirq steal
        { "cpu  100 5 40 1000 20 3 2 9 0 0\ncpu0 1 1 1 1\nbtime 5\n", MachineReadings::ProcessorTicks { 100, 45, 1020, 5 } },
        { "cpu  4294967396 0 0 0\n", MachineReadings::ProcessorTicks { 100, 0, 0, 0 } },
        { "cpu  1 2\n", std::nullopt },
        { "cpu  1 2 x 4\n", std::nullopt },
        { "intr 5\n", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.stat);
        Tree tree;
        tree.file("proc/stat", c.stat);
        EXPECT_EQ(tree.readings().processorTicks(), c.ticks);
    }
    // The temporary tree lives until the end of the full expression, so this reads an existing but
    // empty root.
    EXPECT_EQ(Tree().readings().processorTicks(), std::nullopt);
}

TEST(MachineReadings, MemoryPagesAndPressure)
{
    Tree tree;
    tree.file("proc/meminfo", meminfo);
    auto const pages = tree.readings().memoryPages();
    ASSERT_TRUE(pages);
    // Counts are in units of 1024 bytes, matching the kB of meminfo. Anonymous and shared memory
    // add up to 4,500,000. Unevictable, SUnreclaim, KernelStack and PageTables make 10,000 +
    // 200,000 + 20,000 + 70,000 = 300,000.
    EXPECT_EQ(*pages, (MachineReadings::MemoryPages { 1024, 4'500'000, 0, 300'000, 0, 16'000'000ULL * 1024 }));
    // Memory figures and pressure come from separate files, so one can be there without the other.
    EXPECT_EQ(tree.readings().memoryPressureLevel(), std::nullopt);

    Tree garbled;
    garbled.file("proc/meminfo", "MemTotal: lots\nAnonPages: 4 kB\n");
    EXPECT_EQ(garbled.readings().memoryPages(), std::nullopt);

    struct Case {
        std::string pressure;
        std::optional<int> level;
    };
    // The levels are 1, 2 and 4, with no 3. Between the second and third cases only the avg10 of
    // the some line differs, 12.5 against 41, and that lifts the level to 4. In the last valid
    // case some is just 11, but a full value of 10 is enough for 4 by itself.
    Case const cases[] = {
        { "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", 1 },
        { "some avg10=12.50 avg60=1.00 avg300=0.00 total=9\nfull avg10=2.00 avg60=0.00 avg300=0.00 total=0\n", 2 },
        { "some avg10=41.00 avg60=1.00 avg300=0.00 total=9\nfull avg10=2.00 avg60=0.00 avg300=0.00 total=0\n", 4 },
        { "some avg10=11.00 avg60=1.00 avg300=0.00 total=9\nfull avg10=10.00 avg60=0.00 avg300=0.00 total=0\n", 4 },
        { "some avg10=nan\n", std::nullopt },
        { "garbage", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.pressure);
        Tree pressure;
        pressure.file("proc/pressure/memory", c.pressure);
        EXPECT_EQ(pressure.readings().memoryPressureLevel(), c.level);
    }
}

TEST(MachineReadings, PowerSources)
{
    using P = MachineReadings::PowerSource;
    // Builds a laptop with mains and one battery. The capacity of 62 disagrees on purpose with
    // energy_now / energy_full, which is 0.6, so the result shows which one is used. The second
    // battery has scope Device, meaning it powers a peripheral, and must not be taken for the
    // computer's own.
    auto const laptop = [](std::string status, std::string online, std::string power) {
        auto tree = std::make_unique<Tree>();
        tree->file("sys/class/power_supply/AC/type", "Mains\n")
            .file("sys/class/power_supply/AC/online", online + "\n")
            .file("sys/class/power_supply/BAT0/type", "Battery\n")
            .file("sys/class/power_supply/BAT0/status", status + "\n")
            .file("sys/class/power_supply/BAT0/capacity", "62\n")
            .file("sys/class/power_supply/BAT0/energy_now", "30000000\n")
            .file("sys/class/power_supply/BAT0/energy_full", "50000000\n")
            .file("sys/class/power_supply/BAT0/power_now", power + "\n")
            .file("sys/class/power_supply/hidpp_battery_0/type", "Battery\n")
            .file("sys/class/power_supply/hidpp_battery_0/scope", "Device\n");
        return tree;
    };
    struct Case {
        std::string what;
        // Held by pointer so that a case can be moved into the vector while the tree and its
        // folder stay where they are.
        std::unique_ptr<Tree> tree;
        std::optional<P> source;
    };
    std::vector<Case> cases;
    // The fields are charge, charging, on mains, minutes to empty and minutes to full. Here
    // 30,000,000 / 10,000,000 is 3 hours, so 180 minutes.
    cases.push_back({ "discharging", laptop("Discharging", "0", "10000000"), P { 0.62, false, false, 180, std::nullopt } });
    // Time to full counts what is missing: (50,000,000 − 30,000,000) / 20,000,000 is 1 hour.
    cases.push_back({ "charging", laptop("Charging", "1", "20000000"), P { 0.62, true, true, std::nullopt, 60 } });
    cases.push_back({ "full on mains", laptop("Full", "1", "0"), P { 0.62, false, true, std::nullopt, std::nullopt } });
    // A rate of 0 gives no estimate, since dividing by it would have no meaning.
    cases.push_back({ "no rate yet", laptop("Discharging", "0", "0"), P { 0.62, false, false, std::nullopt, std::nullopt } });
    // Some batteries report charge and current instead of energy and power. With no capacity file
    // the fraction is 2,000,000 / 4,000,000, and 2,000,000 / 1,000,000 gives 2 hours.
    auto charge = std::make_unique<Tree>();
    charge->file("sys/class/power_supply/BAT1/type", "Battery\n")
        .file("sys/class/power_supply/BAT1/status", "Discharging\n")
        .file("sys/class/power_supply/BAT1/charge_now", "2000000\n")
        .file("sys/class/power_supply/BAT1/charge_full", "4000000\n")
        .file("sys/class/power_supply/BAT1/current_now", "1000000\n");
    cases.push_back({ "charge and current", std::move(charge), P { 0.5, false, false, 120, std::nullopt } });
    auto desktop = std::make_unique<Tree>();
    desktop->file("sys/class/power_supply/AC/type", "Mains\n").file("sys/class/power_supply/AC/online", "1\n");
    // Mains without a battery is not a power source here, so the result is nullopt although the
    // supply is online.
    cases.push_back({ "desktop", std::move(desktop), std::nullopt });
    auto garbled = std::make_unique<Tree>();
    garbled->file("sys/class/power_supply/BAT0/type", "Battery\n").file("sys/class/power_supply/BAT0/capacity", "sixty\n");
    cases.push_back({ "garbled", std::move(garbled), std::nullopt });
    cases.push_back({ "nothing", std::make_unique<Tree>(), std::nullopt });
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.tree->readings().powerSource(), c.source);
    }
}

TEST(MachineReadings, InterfacesHandedOverByRole)
{
    // Each interface is recognised by what sysfs shows for it: a device folder means hardware,
    // tun_flags a tunnel, and DEVTYPE=wireguard another kind of tunnel. The line named broken has
    // too few columns and must be skipped without losing the others.
    Tree tree;
    tree.file("proc/net/dev",
            "Inter-|   Receive                                                |  Transmit\n"
            " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
            "    lo:  5000      10    0    0    0     0          0         0     5000      10    0    0    0     0       0          0\n"
            "enp3s0: 123456789  100    0    0    0     0          0         0   9876543     50    0    0    0     0       0          0\n"
            "  tun0:   700       7    0    0    0     0          0         0      800      8    0    0    0     0       0          0\n"
            "   wg0:   10       7    0    0    0     0          0         0      20      8    0    0    0     0       0          0\n"
            "docker0:  99       1    0    0    0     0          0         0      99      1    0    0    0     0       0          0\n"
            "broken: 12\n")
        .file("sys/class/net/lo/ifindex", "1\n")
        .file("sys/class/net/enp3s0/ifindex", "2\n")
        .folder("sys/class/net/enp3s0/device")
        .file("sys/class/net/tun0/ifindex", "5\n")
        .file("sys/class/net/tun0/tun_flags", "0x1001\n")
        .file("sys/class/net/wg0/ifindex", "6\n")
        .file("sys/class/net/wg0/uevent", "DEVTYPE=wireguard\nINTERFACE=wg0\n")
        .file("sys/class/net/docker0/ifindex", "4\n");
    using C = MachineReadings::ByteCounters;
    // Hardware becomes en and tunnels become utun, each followed by the ifindex, so enp3s0 with
    // index 2 is en2. The rest keep their own name after other-. The counters are the first and
    // ninth numbers of a line, bytes received and bytes sent.
    std::map<std::string, C, std::less<>> const expected = {
        { "other-lo", C { 5000, 5000 } },
        { "en2", C { 123456789, 9876543 } },
        { "utun5", C { 700, 800 } },
        { "utun6", C { 10, 20 } },
        { "other-docker0", C { 99, 99 } },
    };
    EXPECT_EQ(tree.readings().interfaceCounters(), expected);
    EXPECT_TRUE(Tree().readings().interfaceCounters().empty());
}

TEST(MachineReadings, DiskCoresAndGraphics)
{
    Tree tree;
    tree.file("sys/class/drm/card0/device/gpu_busy_percent", "37\n");
    auto const readings = tree.readings();
    auto const volume = readings.startupVolume();
    ASSERT_TRUE(volume);
    // The volume is the real one holding the temporary folder, so its size is unknown and only the
    // relations can be checked. The core count is the test machine's own as well.
    EXPECT_GT(volume->totalBytes, 0u);
    EXPECT_LE(volume->freeBytes, volume->totalBytes);
    EXPECT_GE(readings.coreCount(), 1);
    EXPECT_EQ(readings.gpuBusy(), 0.37);
    EXPECT_EQ(Tree().readings().gpuBusy(), std::nullopt);
    EXPECT_EQ(MachineReadings::live("/no/such/root").startupVolume(), std::nullopt);
}

TEST(ProcessSamples, ReadsStatExecutableMemoryAndGraphicsTime)
{
    Tree tree;
    // utime 150 and stime 50 ticks; a command name holding ") ".
    tree.file("proc/42/stat", "42 (odd) name) S 7 42 42 0 -1 4194560 100 0 0 0 150 50 0 0 20 0 1 0 100 1000 300 18446744073709551615\n")
        .file("proc/42/fdinfo/3", "pos:\t0\ndrm-driver:\ti915\ndrm-engine-render:\t1500 ns\ndrm-engine-video:\t500 ns\n")
        .file("proc/42/fdinfo/4", "pos:\t0\nflags:\t02\n")
        .file("proc/7/stat", "7 (init) S 1 7 7 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 5 10 x 0\n")
        .file("proc/9/stat", "9 (garbled S\n")
        .file("proc/12/stat", "12 (short) S 1 2\n")
        .folder("proc/self")
        .folder("dev/dri");
    // The link's target need not exist, because only its text matters. The kernel appends this
    // suffix when a running program's file has been removed, and it has to be cut off the path.
    fs::create_symlink("/usr/bin/odd (deleted)", tree.root() / "proc/42/exe");
    auto const samples = ProcessSamples::live(tree.root()).all();
    // Tick rate and page size differ between machines, so the expected values are worked out from
    // the same system settings.
    long const ticks = ::sysconf(_SC_CLK_TCK);
    long const page = ::sysconf(_SC_PAGESIZE);
    ASSERT_EQ(samples.size(), 2u);
    // Samples come sorted by pid, so 7 is ahead of 42. Without an exe link the command name stands
    // in for the path, and the unreadable x in the memory field counts as 0 instead of dropping
    // the process.
    EXPECT_EQ(samples[0], (ProcessSample { 7, 1, "init", 2ULL * 1'000'000'000 / static_cast<unsigned long long>(ticks), 0, 0, 0 }));
    // User and system time add up to 200 ticks; at 100 ticks a second that is 2,000,000,000 ns.
    // Memory is 300 resident pages, and the two graphics engines add up to 1500 + 500 = 2000 ns.
    // Descriptor 4 has no drm lines and adds nothing.
    EXPECT_EQ(samples[1],
        (ProcessSample { 42, 7, "/usr/bin/odd", 200ULL * 1'000'000'000 / static_cast<unsigned long long>(ticks), 0, 300ULL * static_cast<unsigned long long>(page), 2000 }));
}

TEST(ProcessSamples, SmokeReadsThisMachine)
{
    auto const samples = ProcessSamples::live().all();
    // The test looks for its own process, the one entry whose pid and parent it can know for
    // certain.
    auto const self = std::find_if(samples.begin(), samples.end(), [](ProcessSample const& s) { return s.pid == ::getpid(); });
    ASSERT_NE(self, samples.end());
    EXPECT_EQ(self->parent, ::getppid());
    // Tied to the name of the test executable: renaming that target makes this line fail.
    EXPECT_EQ(fs::path(self->path).filename(), "PlatformTests");
    EXPECT_GT(self->footprintBytes, 0u);
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(), [](auto const& a, auto const& b) { return a.pid < b.pid; }));
    auto const machine = MachineReadings::live();
    EXPECT_TRUE(machine.processorTicks());
    EXPECT_TRUE(machine.memoryPages());
    EXPECT_FALSE(machine.interfaceCounters().empty());
}
