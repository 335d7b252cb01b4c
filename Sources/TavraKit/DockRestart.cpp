/*
 * Restarts the Dock by ending its process and, when windows were captured, waiting for a Dock with
 * another id to appear. perform() looks the process up, lets the keeper record the windows or
 * object, sends the signals and then has the windows put back. DockRestartLane runs a given
 * restart function on a thread of its own, after a settling delay and one at a time.
 */
#include "TavraKit/DockRestart.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/ProcessTable.hpp"
#include "Platform/SystemLog.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/DockProcess.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace tavras {

namespace DockRestart {

std::optional<DockRestartWindows::Keeper> keeper;
// Called right before the first signal and again after the waiting, even when the Dock is stuck,
// but not when the restart is deferred or no Dock runs.
std::function<void(Moment)> around;

namespace {

std::optional<std::int32_t> firstProcessID(std::string const& output)
{
    auto const text = platform::repairedUTF8(output);
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start) {
            auto piece = platform::trimmed(std::string_view(text).substr(start, end - start));
            // The first line that isn't empty decides: "\n412\n" gives 412, while a line of blanks
            // ends the search with nothing.
            if (piece.empty())
                return std::nullopt;
            return platform::int32FromText(piece);
        }
        start = end + 1;
    }
    return std::nullopt;
}

// The live Dock lookup. All test runs on one machine share a user, so a
// stand-in world names the session of its Dock in $TAVRAS_DOCK_SESSION and
// the lookup keeps to that session.
std::optional<std::int32_t> liveDockPID()
{
    std::vector<std::string> command { "/usr/bin/pgrep", "-x", "-U", std::to_string(::getuid()) };
    if (char const* session = std::getenv("TAVRAS_DOCK_SESSION"); session && *session) {
        command.push_back("-s");
        command.push_back(session);
    }
    command.push_back("Dock");
    try {
        return firstProcessID(platform::ChildProcess::run(command, platform::ChildProcess::Output::read).output);
    } catch (std::system_error const& error) {
        // A failed lookup is logged and then looks to callers like no running Dock.
        platform::SystemLog::write("Tavras: couldn't look for the Dock: " + std::string(error.code().message()));
        return std::nullopt;
    }
}

}

System System::live()
{
    return {
        .dockPID = liveDockPID,
        .isAlive = [](std::int32_t pid) { return platform::ProcessTable::isRunning(pid); },
        .send = [](std::int32_t pid, int signal) { ::kill(pid, signal); },
        .wait = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
    };
}

Outcome perform(System const& system, double grace, std::optional<DockRestartWindows::Keeper> const& keeper, bool evenWithWindowsMinimised, bool unlessUnlisted, bool skippingItsExitWrite)
{
    auto const pid = system.dockPID();
    if (!pid)
        return Outcome::notRunning;
    std::optional<DockRestartWindows::Keeper::Capture> captured;
    if (keeper) {
        // The capture must come before the signal, while the windows are still as they should be
        // put back.
        captured = keeper->capture();
        bool const sees = keeper->seesWindows ? keeper->seesWindows() : true;
        bool goOn = true;
        // Without evenWithWindowsMinimised the keeper decides, and unlessUnlisted has no effect.
        // With both set, the window list must be complete and visible; with
        // evenWithWindowsMinimised alone the restart goes ahead.
        if (!evenWithWindowsMinimised)
            goOn = keeper->allowsRestart(captured->snapshot);
        else if (unlessUnlisted)
            goOn = captured->snapshot.isComplete && sees;
        if (!goOn) {
            platform::SystemLog::write("Tavras: not restarting the Dock while a window is minimised or can't be listed");
            return Outcome::deferred;
        }
    }
    if (around)
        around(Moment::before);

    // Elapsed time is the sum of the waits made, not a clock reading.
    auto waitsOut = [&] {
        // Starts at 0 for each call, so SIGTERM and SIGKILL each get the full grace. The process
        // is checked before the time, so a grace of 0 still makes one check.
        double elapsed = 0;
        while (system.isAlive(*pid)) {
            if (elapsed >= grace)
                return false;
            system.wait(poll);
            elapsed += poll;
        }
        return true;
    };
    Outcome outcome;
    if (skippingItsExitWrite) {
        // SIGKILL can't be caught, so the Dock gets no chance to write anything on exit. As it was
        // asked for, success counts as restarted, not forced.
        system.send(*pid, SIGKILL);
        outcome = waitsOut() ? Outcome::restarted : Outcome::stuck;
    } else {
        system.send(*pid, SIGTERM);
        if (waitsOut()) {
            outcome = Outcome::restarted;
        } else {
            platform::SystemLog::write(platform::format("Tavras: the Dock (%d) ignored SIGTERM; killing it so it restarts with its settings", *pid));
            system.send(*pid, SIGKILL);
            if (waitsOut()) {
                outcome = Outcome::forced;
            } else {
                platform::SystemLog::write(platform::format("Tavras: the Dock (%d) is still running after SIGKILL", *pid));
                outcome = Outcome::stuck;
            }
        }
    }
    if (around)
        around(Moment::after);
    if (outcome == Outcome::stuck)
        return outcome;

    if (keeper && !captured->snapshot.isEmpty()) {
        double waited = 0;
        for (;;) {
            auto const now = system.dockPID();
            // A different id proves that this is the new Dock. If none shows up within
            // newDockWait, nothing is put back and the outcome stays the same.
            if (now && *now != *pid) {
                keeper->putBack(captured->snapshot, captured->minimized, putBackSeconds, system.wait);
                break;
            }
            if (waited >= newDockWait)
                break;
            system.wait(poll);
            waited += poll;
        }
    }
    return outcome;
}

}

std::optional<DockProcess> DockProcess::running()
{
    auto const pid = DockRestart::liveDockPID();
    if (!pid)
        return std::nullopt;
    // The Dock may have ended since the lookup, so current() checks the id again and adds the
    // start time.
    return current(*pid);
}

// The thread starts running work() during construction, so the members it uses must be declared
// before m_queue.
DockRestartLane::DockRestartLane(double settle, std::function<void()> restart)
    : m_restart(std::move(restart))
    , m_settle(settle)
    , m_queue([this] { work(); })
{
}

DockRestartLane::~DockRestartLane()
{
    {
        std::lock_guard guard(m_lock);
        // Set under the lock so that the worker can't miss the wake-up between its check and its
        // wait. Waiting requests are given up, but a restart under way is finished before join()
        // returns.
        m_ending = true;
    }
    m_changed.notify_all();
    m_queue.join();
}

void DockRestartLane::request()
{
    {
        std::lock_guard guard(m_lock);
        ++m_waiting;
        // The delay is the same for each request, so the front of m_due is the earliest.
        m_due.push_back(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(m_settle)));
    }
    m_changed.notify_all();
}

bool DockRestartLane::dropWaiting()
{
    std::unique_lock lock(m_lock);
    bool const any = m_waiting > 0;
    m_waiting = 0;
    // Returns once no restart is running, so calling this from the restart function itself would
    // wait forever. The result tells of waiting requests, not of the running one.
    m_changed.wait(lock, [&] { return !m_running; });
    return any;
}

void DockRestartLane::work()
{
    std::unique_lock lock(m_lock);
    while (!m_ending) {
        if (m_due.empty()) {
            m_changed.wait(lock);
            continue;
        }
        auto const due = m_due.front();
        if (std::chrono::steady_clock::now() < due) {
            // New requests, the end or a stray wake-up can cut this wait short, so the loop starts
            // over and checks everything again.
            m_changed.wait_until(lock, due);
            continue;
        }
        m_due.erase(m_due.begin());
        // A due time with no request left, as after dropWaiting(), passes without a restart.
        if (m_waiting < 1)
            continue;
        --m_waiting;
        m_running = true;
        // The lock is released so that request() doesn't block during a restart. m_running is set
        // before that, or dropWaiting() could return too early.
        lock.unlock();
        m_restart();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

}
