#include "Platform/Preferences.hpp"
#include "TavraKit/DockHidingJournal.hpp"
#include "TavraKit/MacPutBack.hpp"
#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tavras;
using platform::Point;
using platform::PropertyList;
using platform::Size;

namespace {

// Every wait of the guard twenty times shorter: the logout wait is 3
// seconds, the settle interval half a second.
constexpr char const* timeScale = "0.05";

// The program is started by its full path, with no search of PATH. A failed start is recorded as a
// test failure without stopping the test.
pid_t spawn(std::vector<std::string> const& command)
{
    std::vector<char*> argv;
    for (auto const& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    // posix_spawn finds the end of the arguments by this null. The pointers before it lead into
    // the strings of `command`, which outlive the call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

// The exit status, once the process has ended within the time.
std::optional<int> waitForExit(pid_t pid, double seconds)
{
    // Stays empty when the time runs out with the process still running. The wait also reaps the
    // process, so a second call for the same pid can only time out.
    std::optional<int> status;
    test::DockWorld::eventually(
        [&] {
            int raw = 0;
            if (::waitpid(pid, &raw, WNOHANG) != pid)
                return false;
            // An end by signal is told apart from an ordinary exit the way shells do it: SIGKILL,
            // number 9, gives 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        },
        seconds);
    return status;
}

std::string contentsOf(std::filesystem::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The guard's signals are blocked for its loop: from then on they wait for
// it instead of ending the process.
bool blocksItsSignals(pid_t pid)
{
    // A process that is gone has no status file; the text is then empty and the answer is false.
    std::istringstream status(contentsOf("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:")) {
            auto const mask = std::stoull(line.substr(7), nullptr, 16);
            // Signal n is bit n - 1 of the hexadecimal mask. With SIGUSR1 as 10, SIGUSR2 as 12 and
            // SIGTERM as 15 the wanted bits are 0x200, 0x800 and 0x4000, together 0x4a00; other
            // blocked signals do no harm.
            auto const bit = [](int signal) { return 1ull << (signal - 1); };
            auto const wanted = bit(SIGTERM) | bit(SIGUSR1) | bit(SIGUSR2);
            return (mask & wanted) == wanted;
        }
    }
    return false;
}

// Counts the open descriptors whose link in /proc names a timerfd. A process that cannot be looked
// into counts as 0, the same as one without timers, so a 0 alone does not show that the guard
// still runs.
int timersOf(pid_t pid)
{
    int count = 0;
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        // A descriptor may be closed between the listing and this look; its link then reads as
        // empty and is not counted.
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored).string() == "anon_inode:[timerfd]")
            ++count;
    }
    return count;
}

// Gives each test a world of its own and owns the two processes started in it. The time scale is
// set in the test's own environment, which the guard inherits when it is spawned.
class DockGuard : public testing::Test {
protected:
    DockGuard()
    {
        char const* before = std::getenv("TAVRAS_GUARD_TIME_SCALE");
        // Copied into a string, because the pointer from getenv need not survive the setenv that
        // follows.
        m_savedScale = before ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("TAVRAS_GUARD_TIME_SCALE", timeScale, 1);
        world.preferences().setValue("AppleLocale", "en_GB", platform::Preferences::globalDomain);
        EXPECT_TRUE(world.preferences().synchronize(platform::Preferences::globalDomain));
        // An empty list is a readable answer of no windows; with no list written at all the
        // windows would count as unknown.
        platform::DockWindowList::write(world.world(), {});
        // The guard's note goes into this folder, and without the folder there is neither a note
        // nor a kickstart.
        std::filesystem::create_directories(world.world() / "Agent");
    }

    ~DockGuard() override
    {
        for (pid_t pid : { guard, app }) {
            // A pid of 0 means nothing is left to end; kill would take it as the whole process
            // group, the test included.
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        if (m_savedScale)
            ::setenv("TAVRAS_GUARD_TIME_SCALE", m_savedScale->c_str(), 1);
        else
            ::unsetenv("TAVRAS_GUARD_TIME_SCALE");
    }

    void startApp() { app = spawn({ "/bin/sleep", "60" }); }
    // Also reaps the process, so its pid no longer exists once this returns.
    void endApp()
    {
        ::kill(app, SIGKILL);
        ::waitpid(app, nullptr, 0);
    }

    // Needs startApp first, whose pid goes on the command line. Without the agent the guard gets
    // the shorter form of two arguments and has neither an agent to kickstart nor a note to write.
    void startGuard(bool withAgent = true)
    {
        std::vector<std::string> command { TAVRAS_DOCK_GUARD, std::to_string(app), journal.url.string() };
        if (withAgent) {
            command.push_back(MacPutBack::agentLabel(bundleID));
            command.push_back(note().string());
        }
        guard = spawn(command);
        // A signal sent before the guard blocks it would end the process by default, so no test
        // may send one until this has passed.
        ASSERT_TRUE(test::DockWorld::eventually([&] { return blocksItsSignals(guard); })) << "the guard did not start its loop";
    }

    std::optional<int> guardExit(double seconds = 15)
    {
        auto status = waitForExit(guard, seconds);
        // Once reaped, the pid must not be signalled by the destructor. After a timeout it is
        // kept, so that the destructor still ends the guard.
        if (status)
            guard = 0;
        return status;
    }

    // Hidden long ago by the app: any running Dock read the hiding values.
    DockHiding::Record personsRecord() const
    {
        // The autohide and delay values are the ones found again in personsDock after a put-back.
        // No time modifier is recorded, which means the person had none.
        DockHiding::Record record;
        record.autohide = false;
        record.autohideDelay = 0.5;
        record.pid = app;
        record.hiddenAt = platform::Date::fromUnixTime(0);
        record.claimedAt = record.hiddenAt;
        return record;
    }

    // The Dock hidden by the product; the person's own values in the journal.
    DockHiding::Record hideDock()
    {
        // A put-back has to treat these keys differently: autohide and its delay go back to false
        // and 0.5, the time modifier is removed because the record has none, and tilesize 48 stays
        // since it was no part of the hiding.
        world.setDockDomain({ { "autohide", true }, { "autohide-delay", 1000.0 }, { "autohide-time-modifier", 1000.0 }, { "tilesize", 48 } });
        auto const record = personsRecord();
        journal.write(record);
        return record;
    }

    // The person's values are back but the running Dock still owes a restart.
    DockHiding::Record oweRestart(PropertyList::Dictionary const& dock)
    {
        world.setDockDomain(dock);
        // The debt names the Dock process that runs now, so startDock must come before this, and
        // startApp too for the pid in the record.
        auto const live = DockProcess::current(*world.livePID());
        EXPECT_TRUE(live);
        auto record = personsRecord();
        record.owedRestart = live;
        journal.write(record);
        return record;
    }

    // Replaces the whole window list with one window of the app. A minimised window is what makes
    // an owed restart wait.
    void minimiseAWindowOfTheApp(bool minimised)
    {
        platform::DockWindowList::write(world.world(), { { app, false, { { "Notes", Point { 100, 50 }, Size { 800, 600 }, minimised } } } });
    }

    std::filesystem::path note() const { return world.world() / "Agent" / MacPutBack::endedNote; }
    // Reads as empty while launchctl has not been called, since a missing log gives no text.
    std::string kickstarts() const { return contentsOf(platform::StandInWorld::launchctlLog(world.world())); }
    // The log is compared whole with this one line, so a second kickstart would fail the test as
    // well.
    std::string expectedKickstart() const { return "kickstart gui/" + std::to_string(::getuid()) + "/" + MacPutBack::agentLabel(bundleID) + "\n"; }

    static constexpr std::string_view bundleID = "com.orlavin.tavras";
    test::DockWorld world;
    DockHidingJournal journal { world.world() / "Support" / "DockHidden.json" };
    pid_t app = 0;
    pid_t guard = 0;

private:
    std::optional<std::string> m_savedScale;
};

// The domain as it must read after a put-back; the comparison is of the whole dictionary, so a
// hiding value left behind shows up.
PropertyList::Dictionary const personsDock { { "autohide", false }, { "autohide-delay", 0.5 }, { "tilesize", 48 } };

using platform::DockWindowList::ActivationPolicy;
using platform::DockWindowList::App;

// Other apps, as processes that outlive the test's app: the test's own and
// its parent.
int const someApp = ::getpid();
int const anotherApp = ::getppid();

}

TEST_F(DockGuard, AnAppAlreadyGoneIsPutBackAtOnce)
{
    struct Case {
        char const* name;
        bool withAgent;
        bool noteFolder;
        bool kicked;
    };
    // The agent is kicked only when it was named and the note could be written; the Dock must come
    // back in all three cases.
    for (auto const& c : { Case { "with the agent", true, true, true }, Case { "without the agent", false, true, false }, Case { "the note's folder is missing", true, false, false } }) {
        SCOPED_TRACE(c.name);
        // The rounds share one world, so the note and the log of the round before have to go
        // first.
        std::filesystem::remove_all(world.world() / "Agent");
        std::filesystem::remove(platform::StandInWorld::launchctlLog(world.world()));
        if (c.noteFolder)
            std::filesystem::create_directories(world.world() / "Agent");
        world.startDock();
        startApp();
        endApp();
        hideDock();
        startGuard(c.withAgent);
        EXPECT_EQ(guardExit(), 0);
        EXPECT_EQ(world.dockDomain(), personsDock);
        EXPECT_FALSE(journal.read());
        EXPECT_EQ(std::filesystem::exists(note()), c.kicked);
        // The log line may arrive after the guard has exited, so it is polled for; the note must
        // be there already.
        if (c.kicked)
            EXPECT_TRUE(test::DockWorld::eventually([&] { return kickstarts() == expectedKickstart(); })) << kickstarts();
        else
            EXPECT_EQ(kickstarts(), "");
        // Each round needs a freshly started Dock, one that has not been through the restart of
        // the round before.
        world.stopDock();
    }
}

TEST_F(DockGuard, AnAppKilledWhileTheDockHidesIsPutBack)
{
    world.startDock();
    auto const hiddenDock = *world.livePID();
    startApp();
    hideDock();
    startGuard();
    ::kill(app, SIGKILL);
    // The app is reaped only after this, so it is still a zombie while the guard works. The guard
    // must notice the end without its parent having collected it.
    EXPECT_EQ(guardExit(), 0);
    ::waitpid(app, nullptr, 0);
    EXPECT_EQ(world.dockDomain(), personsDock);
    EXPECT_FALSE(journal.read());
    EXPECT_TRUE(std::filesystem::exists(note()));
    EXPECT_TRUE(test::DockWorld::eventually([&] { return kickstarts() == expectedKickstart(); })) << kickstarts();
    // The running Dock had read the long reveal delay: it was restarted.
    EXPECT_TRUE(test::DockWorld::eventually([&] { return world.livePID() && *world.livePID() != hiddenDock; }));
}

TEST_F(DockGuard, ALogoutNoticeHoldsTheRestoreOff)
{
    world.startDock();
    startApp();
    // Kept to show later that the guard has not rewritten the journal in the meantime.
    auto const record = hideDock();
    startGuard();
    ::kill(guard, SIGUSR2);
    // The notice is seen before the app ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    endApp();
    // Well inside the 3 seconds: nothing touched.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(journal.read(), record);
    EXPECT_EQ(world.dockDomain().at("autohide-delay"), PropertyList(1000.0));
    // The wait then runs out with the session still there, and the guard puts the Dock back after
    // all.
    EXPECT_EQ(guardExit(), 0);
    EXPECT_EQ(world.dockDomain(), personsDock);
    EXPECT_FALSE(journal.read());
    // A logout that was cancelled leaves the rest of the Mac to the app.
    EXPECT_FALSE(std::filesystem::exists(note()));
    EXPECT_EQ(kickstarts(), "");
}

// A settle asked for while the put-back after the app's end is still to
// run finds nothing owed (the journal holds no restart): it must not end
// the guard before the Dock is back.
TEST_F(DockGuard, ASettleBeforeThePutBackAfterTheEndLeavesTheGuardRunning)
{
    struct Case {
        char const* name;
        // Seconds after the guard listens for signals.
        std::optional<double> logoutNotice;
        // These times count from the same start as the notice. In the first case the notice comes
        // at 0.5, the app ends at 1 and the settle is asked at 2, inside the 3 seconds of the
        // logout wait.
        double appEnds;
        double settleAsked;
        // Stopped from the app's end until the settle is asked, as a busy
        // machine may hold it: it then sees both at once.
        bool guardHeldUp;
    };
    Case const cases[] {
        // Asked within the logout wait: its own look again falls due with
        // the put-back.
        { "asked during the logout wait", 0.5, 1, 2, false },
        { "asked right after the app ends", std::nullopt, 1, 1, false },
        { "asked 5 ms after the app ends, the guard held up", std::nullopt, 0, 0.005, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        world.startDock();
        startApp();
        hideDock();
        startGuard();
        auto const start = std::chrono::steady_clock::now();
        // Each step is due at a fixed time from the start, so time spent in one step does not push
        // back the next; a time already past does not sleep at all.
        auto const at = [&](double seconds) { std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds)); };
        if (c.logoutNotice) {
            at(*c.logoutNotice);
            ::kill(guard, SIGUSR2);
        }
        at(c.appEnds);
        // SIGSTOP cannot be blocked, so it works although the guard blocks its other signals. The
        // SIGUSR1 sent meanwhile stays pending until SIGCONT.
        if (c.guardHeldUp)
            ::kill(guard, SIGSTOP);
        endApp();
        at(c.settleAsked);
        ::kill(guard, SIGUSR1);
        if (c.guardHeldUp)
            ::kill(guard, SIGCONT);
        // The status alone would not tell a guard that left too early; the settings and the
        // journal below show that the put-back was made.
        EXPECT_EQ(guardExit(), 0);
        EXPECT_EQ(world.dockDomain(), personsDock);
        EXPECT_FALSE(journal.read());
        world.stopDock();
    }
}

TEST_F(DockGuard, TerminationWritesTheSettingsBackWithoutARestart)
{
    world.startDock();
    auto const owedDock = *world.livePID();
    startApp();
    // Windows are minimised, so the owed restart waits.
    minimiseAWindowOfTheApp(true);
    // The long delay of 1000 is still in the domain while the record says 0.5, so there is a
    // setting left to write back besides the owed restart.
    auto const record = oweRestart({ { "autohide", false }, { "autohide-delay", 1000.0 }, { "tilesize", 48 } });
    startGuard();
    ::kill(guard, SIGTERM);
    EXPECT_EQ(guardExit(), 0);
    EXPECT_EQ(world.dockDomain(), personsDock);
    EXPECT_EQ(journal.read(), record) << "the debt stays for the next run";
    // The same Dock still runs, so the debt was neither paid nor dropped.
    EXPECT_EQ(world.livePID(), owedDock);
    EXPECT_FALSE(std::filesystem::exists(note()));
}

TEST_F(DockGuard, AnOwedRestartIsSettledByOneTimer)
{
    world.startDock();
    auto const owedDock = *world.livePID();
    startApp();
    minimiseAWindowOfTheApp(true);
    oweRestart(personsDock);
    startGuard(false);
    // With a restart owed and a window minimised, the guard keeps one timer to look again.
    ASSERT_TRUE(test::DockWorld::eventually([&] { return timersOf(guard) == 1; }));
    // Four requests within about 0.2 seconds, less than one settle interval: each must use the
    // timer already running.
    for (int i = 0; i < 4; ++i) {
        ::kill(guard, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The helper is turned round here: it watches for 1.5 seconds, about three settle intervals,
    // and the test fails if the count is ever other than 1.
    EXPECT_FALSE(test::DockWorld::eventually([&] { return timersOf(guard) != 1; }, 1.5)) << "a second settle timer";
    EXPECT_EQ(world.livePID(), owedDock);
    EXPECT_TRUE(journal.read());

    // With no window minimised the next settle pays the restart, and the
    // timer stops; the guard stays while the app lives.
    minimiseAWindowOfTheApp(false);
    EXPECT_TRUE(test::DockWorld::eventually([&] { return !journal.read() && timersOf(guard) == 0; }));
    EXPECT_TRUE(test::DockWorld::eventually([&] { return world.livePID() && *world.livePID() != owedDock; }));
    // No status means the guard is still running, its debt paid and its timer gone.
    EXPECT_EQ(waitForExit(guard, 0.5), std::nullopt);
    endApp();
    EXPECT_EQ(guardExit(), 0);
}

TEST_F(DockGuard, TheRestartAfterTheAppEndsWaitsOnlyForWindowsItCanListAndSeesMinimised)
{
    App const onScreen { someApp, false, { { "Mail", Point { 0, 0 }, Size { 300, 200 }, false } } };
    // Builds the second app, the one that varies between cases. By default it is a regular app,
    // not hidden, that lists its windows at once and without an error.
    auto const other = [](std::vector<platform::DockWindowList::Window> windows, std::optional<int> error = std::nullopt, double delay = 0, ActivationPolicy policy = ActivationPolicy::regular, bool hidden = false) {
        return App { anotherApp, hidden, std::move(windows), policy, error, delay };
    };
    platform::DockWindowList::Window const draft { "Draft", Point { 100, 50 }, Size { 800, 600 }, false };
    platform::DockWindowList::Window const notes { "Notes", Point { 100, 50 }, Size { 800, 600 }, true };
    // The same window after a Dock restart that nobody followed by minimising it again.
    platform::DockWindowList::Window const notesGivenBack { "Notes", Point { 100, 50 }, Size { 800, 600 }, false };
    struct Case {
        char const* name;
        std::vector<App> apps;
        // True when the put-back leaves the restart owed, false when the Dock is restarted
        // straight away.
        bool waits;
        // What the Dock's restart and the put-back leave; as written when absent.
        std::optional<std::vector<App>> after;
    };
    // Only a failure to answer, or an answer that is too late, makes the windows unknown and holds
    // the restart; having no windows to list does not. A minimised window holds it when it has
    // both position and size and its minimised value is a real true, whatever its title is. One
    // without position or size holds nothing up and is not minimised again afterwards. Apps that
    // are not regular are left out altogether.
    Case const cases[] {
        { "an app whose windows cannot be listed", { onScreen, other({ draft }, -25204) }, true, std::nullopt },
        { "an app with no windows to list", { onScreen, other({ draft }, -25212) }, false, std::nullopt },
        { "an app whose windows are no attribute of it", { onScreen, other({ draft }, -25205) }, false, std::nullopt },
        { "an app that answers after a second and a half", { onScreen, other({ draft }, std::nullopt, 1.5) }, true, std::nullopt },
        { "an app that answers after 0.3 seconds", { onScreen, other({ draft }, std::nullopt, 0.3) }, false, std::nullopt },
        { "a minimised window titled by a number", { onScreen, other({ { 42, Point { 100, 50 }, Size { 800, 600 }, true } }) }, true, std::nullopt },
        { "a minimised window without a size", { onScreen, other({ { "Notes", Point { 100, 50 }, std::nullopt, true } }) }, false,
            std::vector { onScreen, other({ { "Notes", Point { 100, 50 }, std::nullopt, false } }) } },
        { "a minimised window without a position", { onScreen, other({ { "Notes", std::nullopt, Size { 800, 600 }, true } }) }, false,
            std::vector { onScreen, other({ { "Notes", std::nullopt, Size { 800, 600 }, false } }) } },
        { "a minimised value that is not a bool", { onScreen, other({ { "Notes", Point { 100, 50 }, Size { 800, 600 }, "yes" } }) }, false, std::nullopt },
        { "a hidden agent with a minimised window beside a hidden app",
            { App { someApp, true, onScreen.windows }, other({ notes }, std::nullopt, 0, ActivationPolicy::accessory, true) }, false,
            std::vector { App { someApp, true, onScreen.windows }, other({ notesGivenBack }, std::nullopt, 0, ActivationPolicy::accessory) } },
        { "a background process whose windows cannot be listed", { onScreen, other({ notes }, -25204, 0, ActivationPolicy::prohibited) }, false,
            std::vector { onScreen, other({ notesGivenBack }, -25204, 0, ActivationPolicy::prohibited) } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        world.startDock();
        auto const hiddenDock = *world.livePID();
        startApp();
        platform::DockWindowList::write(world.world(), c.apps);
        hideDock();
        startGuard(false);
        endApp();
        if (c.waits) {
            // The person's values are back; the restart is owed instead.
            ASSERT_TRUE(test::DockWorld::eventually([&] { return !journal.read() || journal.read()->owedRestart; }, 15));
            ASSERT_TRUE(journal.read()) << "the Dock was restarted";
            EXPECT_EQ(world.livePID(), hiddenDock);
            EXPECT_EQ(world.dockDomain(), personsDock);
            // Paid as soon as every window can be listed.
            platform::DockWindowList::write(world.world(), { onScreen });
        }
        // The guard outlives the app until the debt is paid, so in the waiting cases it can exit
        // only after the new list was written.
        EXPECT_EQ(guardExit(), 0);
        EXPECT_FALSE(journal.read());
        EXPECT_TRUE(test::DockWorld::eventually([&] { return world.livePID() && *world.livePID() != hiddenDock; }));
        // In the waiting cases the list has been replaced above, so there is nothing of the case
        // left to compare.
        if (!c.waits) {
            EXPECT_EQ(platform::DockWindowList::read(world.world()), c.after.value_or(c.apps));
        }
        world.stopDock();
    }
}

TEST_F(DockGuard, ARestartThatMustGoAheadPutsBackOnlyWhatItListed)
{
    world.startDock();
    auto const owedDock = *world.livePID();
    startApp();
    platform::DockWindowList::write(world.world(), {
        App { someApp, true, { { 42, Point { 0, 0 }, Size { 300, 200 }, true }, { "Notes", Point { 100, 50 }, std::nullopt, true }, { "Draft", Point { 400, 50 }, Size { 800, 600 }, true } } },
        App { anotherApp, true, { { "Clock", Point { 10, 10 }, Size { 100, 100 }, true } }, ActivationPolicy::accessory },
    });
    // The Dock hides itself meanwhile, so the owed restart goes ahead even
    // with windows minimised.
    oweRestart({ { "autohide", true }, { "autohide-delay", 1000.0 }, { "tilesize", 48 } });
    startGuard(false);
    // The journal disappears when the debt is paid, here while the app is still alive.
    ASSERT_TRUE(test::DockWorld::eventually([&] { return !journal.read(); }, 15));
    EXPECT_NE(world.livePID(), owedDock);
    // The window titled 42 and Draft were listed and are minimised again. Notes has no size, so it
    // was not listed and stays as the restart left it. The agent is no regular app, so it is not
    // hidden again and its Clock window stays open.
    std::vector<App> const after {
        App { someApp, true, { { 42, Point { 0, 0 }, Size { 300, 200 }, true }, { "Notes", Point { 100, 50 }, std::nullopt, false }, { "Draft", Point { 400, 50 }, Size { 800, 600 }, true } } },
        App { anotherApp, false, { { "Clock", Point { 10, 10 }, Size { 100, 100 }, false } }, ActivationPolicy::accessory },
    };
    EXPECT_EQ(platform::DockWindowList::read(world.world()), after);
}
