// The Dock control against the stand-in world: real files, real processes,
// real signals.
#include "TavraKit/DockHiding.hpp"
#include "TavraKit/DockProcess.hpp"
#include "TavraKit/DockRestart.hpp"
#include "TavraKit/DockShrink.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "Platform/SystemLog.hpp"
#include "TestSupport/AnotherUser.hpp"
#include "TestSupport/DockWorld.hpp"
#include "TestSupport/PlistlibEdgeValues.hpp"
#include "TestSupport/RepeatedText.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

using namespace tavras;
using platform::ChildProcess::Output;
using platform::PropertyList;
using platform::Point;
using platform::Size;
using test::DockWorld;

namespace {

// Gives back both exit status and output; the arguments are a copy, so putting the program in
// front doesn't reach the caller.
platform::ChildProcess::Exit defaults(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "/usr/bin/defaults");
    return platform::ChildProcess::run(arguments, Output::read);
}

// With a keeper, even decides what a minimised window does: false defers the restart, true goes
// through with it.
DockRestart::Outcome restart(std::optional<DockRestartWindows::Keeper> const& keeper = std::nullopt, bool even = false)
{
    return DockRestart::perform(DockRestart::System::live(), DockRestart::grace, keeper, even, false, false);
}

}

TEST(DockWorld, DefaultsWritesReadsAndDeletesWithTypes)
{
    DockWorld world;
    struct Case {
        std::vector<std::string> write;
        std::string printed;
        PropertyList stored;
    };
    // What is printed and what is stored differ: booleans print as 1 or 0, and the real 1000.0
    // prints without its fraction.
    Case const cases[] = {
        { { "autohide", "-bool", "true" }, "1\n", true },
        { { "no-bouncing", "-bool", "NO" }, "0\n", false },
        { { "autohide-delay", "-float", "1000.0" }, "1000\n", 1000.0 },
        { { "autohide-time-modifier", "-float", "0.5" }, "0.5\n", 0.5 },
        { { "tilesize", "-int", "48" }, "48\n", 48 },
        { { "orientation", "-string", "left" }, "left\n", "left" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.write.front());
        std::vector<std::string> arguments { "write", "com.apple.dock" };
        arguments.insert(arguments.end(), c.write.begin(), c.write.end());
        EXPECT_EQ(defaults(arguments).status, 0);
        EXPECT_EQ(defaults({ "read", "com.apple.dock", c.write.front() }).output, c.printed);
        auto const stored = world.dockDomain().at(c.write.front());
        EXPECT_EQ(stored, c.stored);
        // The printed text can't tell a boolean from the number 1, so the stored kind is checked
        // as well.
        EXPECT_EQ(stored.kind(), c.stored.kind());
    }
    // These read back what the loop left in the domain, so a changed case changes them too. No
    // case writes magnification, hence the nullopt.
    EXPECT_EQ(DockHiding::readCurrent(), (DockHiding::Current { true, 1000, 0.5, false }));
    EXPECT_EQ(DockShrink::Current::read(), (DockShrink::Current { 48, std::nullopt }));

    EXPECT_EQ(defaults({ "delete", "com.apple.dock", "autohide" }).status, 0);
    EXPECT_NE(defaults({ "read", "com.apple.dock", "autohide" }).status, 0);
    // The key is already gone, and deleting an absent key is a failure, not a quiet success. The
    // refused "maybe" further down must leave it absent, which the count of 0 confirms.
    EXPECT_NE(defaults({ "delete", "com.apple.dock", "autohide" }).status, 0);
    EXPECT_NE(defaults({ "read", "com.example.none", "x" }).status, 0);
    EXPECT_NE(defaults({ "write", "com.apple.dock", "autohide", "-bool", "maybe" }).status, 0);
    EXPECT_EQ(world.dockDomain().count("autohide"), 0u);
    // A value that is not a number reads as absent.
    EXPECT_EQ(defaults({ "write", "com.apple.dock", "autohide", "-string", "yes" }).status, 0);
    EXPECT_EQ(DockHiding::readCurrent().autohide, std::nullopt);

    // Text that no property list holds is refused, saying why; the file keeps the rest.
    auto const refused = platform::ChildProcess::run(
        { "/bin/sh", "-c", "\"$0\" write com.apple.dock orientation \"$1\" 2>&1", platform::ChildProcess::programPath("/usr/bin/defaults"), "caf\xE9" },
        Output::read);
    // The shell takes the first word after its script as $0, here the resolved program, and the
    // next as $1. The 2>&1 brings the error text into the output that is read. The byte E9 opens a
    // longer UTF-8 sequence that never follows, so the text is invalid.
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("The property list holds text that is not UTF-8."), std::string::npos) << refused.output;
    EXPECT_EQ(world.dockDomain().at("orientation"), PropertyList("left"));
}

// A domain as another writer left it, Python's own: writing one key
// through the preference command leaves every other value as it was.
TEST(DockWorld, DefaultsWriteKeepsEveryOtherValueOfAnotherWriter)
{
    DockWorld world;
    auto const folder = world.preferences().folder();
    auto const script = world.world() / "domains.py";
    // The script is stitched together: the brace opened in the first piece is closed only in the
    // raw text after the edge values. Its write step leaves the same values in binary and in XML
    // form. Its check step takes out autohide, which must be True, and compares all the rest, so a
    // lost or added key ends it with a failing status.
    platform::writeAtomically(script, "import sys, plistlib, datetime\nvalues = {\n" + std::string(test::plistlibEdgeValues) + R"(    "persistent-apps": [{"tile-data": {"file-label": "Zo\u00eb", "book": b"\x00\xff"}, "tile-type": "file-tile"}],
}
folder = sys.argv[2]
forms = {"com.example.binary": plistlib.FMT_BINARY, "com.example.xml": plistlib.FMT_XML}
if sys.argv[1] == "write":
    for domain, form in forms.items():
        plistlib.dump(values, open(folder + "/" + domain + ".plist", "wb"), fmt=form)
else:
    for domain in forms:
        read = plistlib.load(open(folder + "/" + domain + ".plist", "rb"))
        assert read.pop("autohide") is True, domain
        assert read == values, (domain, read)
)");
    // Python's open creates no folders, so the folder has to be there before the write step.
    std::filesystem::create_directories(folder);
    auto const python = [&](char const* step) { return platform::ChildProcess::run({ "/usr/bin/python3", script.string(), step, folder.string() }).status; };
    ASSERT_EQ(python("write"), 0);
    for (auto const* domain : { "com.example.binary", "com.example.xml" }) {
        SCOPED_TRACE(domain);
        // These are the ends of the unsigned and the signed 64-bit range, and both must come
        // through without wrapping or rounding.
        EXPECT_EQ(defaults({ "read", domain, "largest" }).output, "18446744073709551615\n");
        EXPECT_EQ(defaults({ "read", domain, "smallest" }).output, "-9223372036854775808\n");
        EXPECT_EQ(defaults({ "write", domain, "autohide", "-bool", "true" }).status, 0);
    }
    EXPECT_EQ(python("check"), 0);

    // A domain beyond what the store keeps is left alone, not rewritten.
    auto const levels = platform::maximumPropertyListNesting + 1;
    // The arrays alone are one level past the limit, so the dictionary around them makes no
    // difference to the outcome.
    auto const deep = "<plist><dict><key>deep</key>" + test::repeated("<array>", levels) + test::repeated("</array>", levels) + "</dict></plist>";
    platform::writeAtomically(folder / "com.example.deep.plist", deep);
    EXPECT_NE(defaults({ "write", "com.example.deep", "autohide", "-bool", "true" }).status, 0);
    EXPECT_EQ(platform::readFile(folder / "com.example.deep.plist"), deep);
}

// Run as a person for whom the modes count: a domain file that cannot be
// read, or a folder that cannot be written, fails naming the cause and
// leaves the file byte for byte.
TEST(DockWorld, DefaultsWriteThatFailsSaysWhyAndLeavesTheFile)
{
    DockWorld world;
    auto const folder = world.preferences().folder();
    // The folder above is opened to 0755 next, because the write runs as another user, who has to
    // pass through it to reach this file.
    auto const file = world.preferences().file("com.apple.dock");
    ::chmod(folder.parent_path().c_str(), 0755);
    auto const kept = PropertyList(PropertyList::Dictionary { { "tilesize", 48 }, { "orientation", "left" } }).serialized();
    // Resolved here because execl below is called directly and not through the runner.
    auto const program = platform::ChildProcess::programPath("/usr/bin/defaults");
    struct Case {
        char const* name;
        mode_t folderMode;
        mode_t fileMode;
    };
    // Each case leaves a single cause. The 0777 folder could be written, so only the file's mode
    // can stop the first; the 0644 file can be read, so only the folder can stop the second.
    Case const cases[] = {
        // Unreadable to anyone but root, as a file left by a command run with sudo.
        { "a file the person may not read", 0777, 0000 },
        { "a folder the person may not write", 0555, 0644 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(folder.c_str(), 0755);
        // The folder is made writable before this and narrowed only once the file is in place;
        // otherwise the mode left for one case could stop the setup of the next.
        platform::writeAtomically(file, kept);
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        // A successful execl never returns, so 127 comes back only if the program could not be
        // started, and can't pass for the expected status 1.
        auto const answer = test::asAnotherUser([&] {
            ::execl(program.c_str(), program.c_str(), "write", "com.apple.dock", "autohide", "-bool", "true", static_cast<char*>(nullptr));
            return 127;
        });
        ::chmod(folder.c_str(), 0755);
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(answer.status, 1) << answer.output;
        EXPECT_NE(answer.output.find("Could not write domain com.apple.dock"), std::string::npos) << answer.output;
        EXPECT_NE(answer.output.find("Permission denied"), std::string::npos) << answer.output;
        EXPECT_EQ(platform::readFile(file), kept);
    }
}

TEST(DockWorld, CommandsRunOrFailAsTheRunnerSays)
{
    DockWorld world;
    platform::SystemLog::Watch watch;
    // An empty command fails without a log line, and so does a program that runs and exits with an
    // error, like the read of a missing key. Only a program that can't be started is logged.
    EXPECT_FALSE(DockHiding::runCommand({}));
    EXPECT_TRUE(watch.lines().empty());
    EXPECT_TRUE(DockHiding::runCommand({ "/usr/bin/defaults", "write", "com.apple.dock", "autohide", "-bool", "true" }));
    EXPECT_FALSE(DockHiding::runCommand({ "/usr/bin/defaults", "read", "com.apple.dock", "missing" }));
    EXPECT_TRUE(watch.lines().empty());
    EXPECT_FALSE(DockHiding::runCommand({ "/nonexistent/program" }));
    EXPECT_EQ(watch.lines(), std::vector<std::string> { "Tavras Dock: a Dock command didn't run" });

    // The answer hangs on the global domain: a fresh world has nothing there to read, and one
    // synchronized value is enough to turn it.
    EXPECT_FALSE(DockHiding::settingsReadable());
    world.preferences().setValue("AppleLocale", "en_GB", platform::Preferences::globalDomain);
    ASSERT_TRUE(world.preferences().synchronize(platform::Preferences::globalDomain));
    EXPECT_TRUE(DockHiding::settingsReadable());
}

TEST(DockWorld, ScriptsActOnTheRunningDock)
{
    DockWorld world;
    world.setDockDomain({ { "autohide", false }, { "tilesize", 16.0 }, { "magnification", false } });
    // With no Dock running there is nobody to answer a script, so reading gives nullopt and
    // setting reports failure. Both must be asked before startDock.
    EXPECT_EQ(DockHiding::liveAutoHide(), std::nullopt);
    EXPECT_FALSE(DockHiding::setAutoHideLive(true));
    world.startDock();

    EXPECT_EQ(DockHiding::liveAutoHide(), false);
    EXPECT_TRUE(DockHiding::setAutoHideLive(true));
    EXPECT_EQ(DockHiding::liveAutoHide(), true);
    // A change made by script reaches the stored domain as well as the running Dock.
    EXPECT_EQ(world.dockDomain().at("autohide"), PropertyList(true));
    // Scripts use names of their own: "screen edge" ends up under orientation, and "minimize
    // effect" under mineffect.
    EXPECT_TRUE(DockHiding::runScript(DockHiding::liveSettingScript("screen edge", "left")));
    EXPECT_EQ(world.liveValue("orientation"), PropertyList("left"));
    EXPECT_TRUE(DockHiding::runScript(DockHiding::liveSettingScript("minimize effect", "scale")));
    EXPECT_EQ(world.dockDomain().at("mineffect"), PropertyList("scale"));

    // The wanted values come first and the current ones second. Size 16 against 72 and
    // magnification off against on both differ, so there is a script to run and it must set both.
    auto const script = DockShrink::restoreScript({ 72, true }, DockShrink::Current::read());
    ASSERT_TRUE(script);
    EXPECT_TRUE(DockHiding::runScript(*script));
    EXPECT_EQ(world.liveValue("tilesize"), PropertyList(72.0));
    EXPECT_EQ(world.dockDomain().at("magnification"), PropertyList(true));

    // Three kinds of refusal: another application, a value the setting doesn't have, and a text
    // where a boolean belongs. The edge set earlier has to survive them all.
    for (auto const& other : { std::string("tell application \"Finder\" to quit"), DockHiding::liveSettingScript("screen edge", "top"), DockHiding::liveSettingScript("autohide", "yes") }) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(DockHiding::runScript(other));
    }
    EXPECT_EQ(world.liveValue("orientation"), PropertyList("left"));
}

TEST(DockWorld, ARestartGivesANewDockRunThatReadsTheDomain)
{
    DockWorld world;
    PropertyList::Array const apps { PropertyList::Dictionary { { "tile-data", PropertyList::Dictionary { { "bundle-identifier", "com.example.mail" } } } } };
    world.setDockDomain({ { "autohide", false }, { "persistent-apps", apps } });
    EXPECT_EQ(DockProcess::running(), std::nullopt);
    // Nothing to restart has an outcome of its own and starts no Dock, which is why startDock
    // follows.
    EXPECT_EQ(restart(), DockRestart::Outcome::notRunning);
    world.startDock();

    auto const before = DockProcess::running();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->pid, *world.livePID());
    EXPECT_EQ(DockProcess::current(before->pid), before);

    // While the Dock runs: the hiding values are taken at its next start,
    // an item list written now is lost to its exit write.
    auto const current = DockHiding::readCurrent();
    auto plan = DockHiding::hideCommands(current, std::nullopt, false);
    // This goes in front of the hiding commands, so it is written while the old Dock still runs.
    plan.insert(plan.begin(), { "/usr/bin/defaults", "write", "com.apple.dock", "persistent-apps", "-string", "lost" });
    // The steps are handed in as functions: run a command, restart, a condition that holds here
    // throughout, and the live switch. The restart is the helper above without a keeper, so
    // windows play no part.
    auto const done = DockHiding::run(plan, [](DockCommand const& c) { DockHiding::runCommand(c); }, [] { return restart(); }, [] { return true; }, DockHiding::setAutoHideLive);
    EXPECT_EQ(done, true);

    // Between the two runs there may be no Dock at all, so the pid is tested for presence before
    // it is compared, and the check is repeated until a new one shows up.
    ASSERT_TRUE(DockWorld::eventually([&] { return world.livePID() && *world.livePID() != before->pid; }));
    auto const after = DockProcess::running();
    ASSERT_TRUE(after);
    EXPECT_FALSE(before->isSame(after));
    EXPECT_EQ(world.dockDomain().at("persistent-apps"), PropertyList(apps));
    EXPECT_TRUE(DockHiding::readCurrent().isHidden());
    // This asks the running Dock and not the file, so 1000 here shows that the new run took up the
    // value.
    EXPECT_EQ(world.liveValue("autohide-delay"), PropertyList(1000.0));
    EXPECT_EQ(DockHiding::liveAutoHide(), true);
}

TEST(DockWorld, ADockThatIgnoresSigtermIsForced)
{
    DockWorld world;
    // The marker is put down before the Dock starts, so the run that gets the signal already
    // ignores it.
    platform::writeAtomically(platform::StandInWorld::dockIgnoresTermFile(world.world()), "");
    world.startDock();
    // Taken before the restart, because the log line names the process that was killed, not its
    // successor.
    auto const old = *world.livePID();
    platform::SystemLog::Watch watch;
    EXPECT_EQ(restart(), DockRestart::Outcome::forced);
    EXPECT_EQ(watch.lines(), std::vector<std::string> { "Tavras: the Dock (" + std::to_string(old) + ") ignored SIGTERM; killing it so it restarts with its settings" });
    EXPECT_TRUE(DockWorld::eventually([&] { return world.livePID() && *world.livePID() != old; }));
}

TEST(DockWorld, MinimisedWindowsDeferARestartOrAreMinimisedAgain)
{
    DockWorld world;
    using platform::DockWindowList::App;
    // An app's flag says it is hidden, and a window's last flag that it is minimised. One
    // minimised window among the four, "Report", is enough to defer. The others are there to show
    // that a hidden app and open windows also come back as they were.
    std::vector<App> const apps {
        { 101, false, { { "Report", Point { 10, 10 }, Size { 400, 300 }, true }, { "Notes", Point { 500, 10 }, Size { 400, 300 }, false } } },
        { 102, true, { { "Music", Point { 0, 0 }, Size { 300, 200 }, false } } },
        { 103, false, { { "Mail", Point { 0, 0 }, Size { 300, 200 }, false } } },
    };
    platform::DockWindowList::write(world.world(), apps);
    world.startDock();
    auto const old = *world.livePID();

    platform::SystemLog::Watch watch;
    EXPECT_EQ(restart(world.keeper()), DockRestart::Outcome::deferred);
    EXPECT_EQ(watch.lines(), std::vector<std::string> { "Tavras: not restarting the Dock while a window is minimised or can't be listed" });
    // Deferring touches nothing: the same process runs on and the window list is unchanged.
    EXPECT_EQ(*world.livePID(), old);
    EXPECT_EQ(platform::DockWindowList::read(world.world()), apps);

    // Insisting: the ending Dock gives everything back, the keeper puts it
    // back once the new Dock runs.
    EXPECT_EQ(restart(world.keeper(), true), DockRestart::Outcome::restarted);
    EXPECT_NE(*world.livePID(), old);
    EXPECT_EQ(platform::DockWindowList::read(world.world()), apps);
}

TEST(DockWorld, DirectRestartsWithTheProcessWideKeeper)
{
    DockWorld world;
    using platform::DockWindowList::App;
    std::vector<App> const apps { { 201, true, { { "Draft", Point { 0, 0 }, Size { 300, 200 }, true } } } };
    platform::DockWindowList::write(world.world(), apps);
    world.startDock();
    auto const old = *world.livePID();
    // restartDock takes no keeper, so it has to find one here. The value outlives the test unless
    // it is reset, and would carry this world's keeper into later tests of the same process.
    DockRestart::keeper = world.keeper();
    platform::SystemLog::Watch watch;
    // True does not mean that a new Dock runs: both calls are deferred by the minimised window,
    // log one line each and leave the old pid in place.
    EXPECT_TRUE(DockHiding::restartDock());
    EXPECT_TRUE(DockHiding::restartDockForWrittenTiles(false));
    EXPECT_EQ(*world.livePID(), old);
    EXPECT_EQ(watch.lines().size(), 2u);
    // Quitting: killed at once, the window minimised and the app hidden again.
    EXPECT_TRUE(DockHiding::restartDockForWrittenTiles(true));
    DockRestart::keeper.reset();
    EXPECT_NE(*world.livePID(), old);
    EXPECT_EQ(platform::DockWindowList::read(world.world()), apps);
    // Still the two lines from before, so the restart on quitting went through without logging.
    EXPECT_EQ(watch.lines().size(), 2u);
}

TEST(DockWorld, LaunchctlRecordsItsCalls)
{
    DockWorld world;
    auto const launchctl = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/bin/launchctl");
        return platform::ChildProcess::run(arguments).status;
    };
    EXPECT_EQ(launchctl({ "kickstart", "gui/501/com.orlavin.tavras.mac-put-back" }), 0);
    EXPECT_EQ(launchctl({ "kickstart", "-k", "gui/501/other" }), 0);
    // A verb other than kickstart gets status 64 and is missing from the log below, which holds
    // accepted calls only, in order and with their arguments as given.
    EXPECT_EQ(launchctl({ "bootout", "gui/501/other" }), 64);
    EXPECT_EQ(platform::readFile(platform::StandInWorld::launchctlLog(world.world())), "kickstart gui/501/com.orlavin.tavras.mac-put-back\nkickstart -k gui/501/other\n");
}

TEST(DockWorld, ConcurrentWritersOfOneDomainKeepEachOthersKeys)
{
    DockWorld world;
    std::vector<std::thread> writers;
    // Each thread runs a process of its own, and each write reads the whole domain, changes one
    // key and puts it all back. If two overlapped without waiting for each other, the later one
    // would wipe out the earlier key. The index is captured by value, since the loop moves on
    // while the threads run.
    for (int i = 0; i < 64; ++i)
        writers.emplace_back([i] { defaults({ "write", "com.apple.dock", "key" + std::to_string(i), "-int", std::to_string(i) }); });
    for (auto& writer : writers)
        writer.join();
    // Read once, after all the writers are joined, so no write is still under way.
    auto const domain = world.dockDomain();
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        // An assertion, because at throws on a missing key and would hide which index was lost.
        ASSERT_TRUE(domain.count("key" + std::to_string(i)));
        EXPECT_EQ(domain.at("key" + std::to_string(i)), PropertyList(i));
    }
}
