// Outlives the app: puts the person's Dock back from the journal when the
// app ends (after the logout wait when one was announced), pays an owed
// Dock restart when it is safe, and starts the put-back agent. Everything
// runs on the main thread, on one event loop.
#include "GuardWindowKeeper.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/EventLoop.hpp"
#include "TavraKit/DockHidingJournal.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tavras;

constexpr int exitUsage = 64;
constexpr double settlePollSeconds = 10;
constexpr double settleLeeway = 2;

std::optional<std::int32_t> processID(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int32_t pid = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size() || pid <= 1)
        return std::nullopt;
    return pid;
}

// Tests shorten every wait of the guard by this factor
// ($TAVRAS_GUARD_TIME_SCALE, above 0 and at most 1); unset, the waits are
// as they stand.
double timeScale()
{
    char const* text = std::getenv("TAVRAS_GUARD_TIME_SCALE");
    if (!text || !*text)
        return 1;
    char* end = nullptr;
    double const scale = std::strtod(text, &end);
    if (*end || !(scale > 0 && scale <= 1))
        return 1;
    return scale;
}

struct PutBack {
    std::string agent;
    std::filesystem::path note;
};

struct Guard {
    std::int32_t pid = 0;
    std::optional<PutBack> putBack;
    DockHidingJournal journal;
    double scale = 1;
    platform::EventLoop loop;
    // On the guard's clock: the monotonic clock run faster by the scale.
    std::optional<double> logoutNoticedAt;
    bool tavrasEnded = false;
    // Whether the block that puts the Dock back after the app's end has
    // run: until it has, a settle that finds nothing owed must not end the
    // guard, or the person's Dock would stay hidden.
    bool putBackAfterEndRan = false;
    std::optional<platform::EventLoop::TimerID> settleTimer;
    bool settleAfterLogoutWait = false;

    double now() const { return platform::EventLoop::now() / scale; }
    double logoutWait() const
    {
        std::optional<platform::Date> notice;
        if (logoutNoticedAt)
            notice = platform::Date { *logoutNoticedAt };
        return DockHiding::guardWait(notice, platform::Date { now() });
    }
    platform::EventLoop::TimerID after(double seconds, double every, double leeway, platform::EventLoop::Handler handler)
    {
        return loop.addTimer(seconds * scale, every * scale, leeway * scale, std::move(handler));
    }
};

// Created at start and never freed: the program ends by exit.
Guard* guardState = nullptr;

void settle()
{
    auto& guard = *guardState;
    if (double const wait = guard.logoutWait(); wait != 0) {
        // Once the app has ended nothing else would call again: look again
        // when the wait is over.
        if (guard.tavrasEnded && !guard.settleTimer && !guard.settleAfterLogoutWait) {
            guard.settleAfterLogoutWait = true;
            guard.after(wait, 0, 0, [] {
                guardState->settleAfterLogoutWait = false;
                settle();
            });
        }
        return;
    }
    bool const stillOwed = guard.journal.settle(guard.pid, true, DockHidingJournal::System::live());
    if (!stillOwed) {
        if (guard.settleTimer) {
            guard.loop.cancelTimer(*guard.settleTimer);
            guard.settleTimer.reset();
        }
        if (guard.putBackAfterEndRan)
            std::exit(0);
        return;
    }
    if (!guard.settleTimer)
        guard.settleTimer = guard.after(settlePollSeconds, settlePollSeconds, settleLeeway, settle);
}

void startPutBackHelper()
{
    auto const& putBack = guardState->putBack;
    if (!putBack)
        return;
    std::error_code error;
    if (!std::filesystem::exists(putBack->note.parent_path(), error))
        return;
    int const fd = ::open(putBack->note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    ::close(fd);
    try {
        pid_t const child = platform::ChildProcess::start({ "/bin/launchctl", "kickstart", "gui/" + std::to_string(::getuid()) + "/" + putBack->agent });
        // Not waited for; only reaped once it has ended.
        guardState->loop.onExit(child, [child] { ::waitpid(child, nullptr, WNOHANG); });
    } catch (std::exception const&) {
    }
}

void tavrasDidEnd()
{
    auto& guard = *guardState;
    if (guard.tavrasEnded)
        return;
    guard.tavrasEnded = true;
    guard.after(guard.logoutWait(), 0, 0, [] {
        auto& guard = *guardState;
        guard.journal.restore(guard.pid, true, false, DockHidingJournal::System::live());
        if (guard.logoutNoticedAt)
            guard.journal.showOwedDockLive(guard.pid, DockHidingJournal::System::live());
        else
            startPutBackHelper();
        guard.putBackAfterEndRan = true;
        settle();
    });
}

void terminated()
{
    auto const& guard = *guardState;
    guard.journal.putSettingsBackAtOnce(guard.pid);
    guard.journal.restore(guard.pid, false, false, DockHidingJournal::System::live());
    std::exit(0);
}

}

int main(int argc, char** argv)
{
    std::optional<std::int32_t> pid;
    if (argc == 3 || argc == 5)
        pid = processID(argv[1]);
    if (!pid || std::strlen(argv[2]) == 0) {
        std::fputs("usage: TavrasDockGuard <pid> <journal> [<put-back agent> <ended note>]\n", stderr);
        return exitUsage;
    }
    guardState = new Guard;
    auto& guard = *guardState;
    guard.pid = *pid;
    if (argc == 5)
        guard.putBack = PutBack { argv[3], std::filesystem::path(argv[4]) };
    guard.journal = DockHidingJournal { std::filesystem::absolute(argv[2]) };
    guard.scale = timeScale();

    DockRestart::keeper = GuardWindowKeeper::live();

    ::setsid();
    std::signal(SIGHUP, SIG_IGN);
    guard.loop.onSignal(SIGTERM, terminated);
    guard.loop.onSignal(SIGUSR1, settle);
    guard.logoutNoticedAt.reset();
    guard.loop.onSignal(SIGUSR2, [] { guardState->logoutNoticedAt = guardState->now(); });

    bool const watching = guard.loop.onExit(guard.pid, tavrasDidEnd);
    if (!watching || (::kill(guard.pid, 0) != 0 && errno == ESRCH))
        tavrasDidEnd();
    else
        settle();
    guard.loop.run();
}
