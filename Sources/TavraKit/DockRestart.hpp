#pragma once

#include "TavraKit/DockRestartWindows.hpp"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace tavras {

// Restarting the Dock, guarded: refused while windows are minimised, and
// with the windows and hidden apps put back once the new Dock is up.
namespace DockRestart {

inline constexpr std::array<std::string_view, 2> command { "/usr/bin/killall", "Dock" };
inline constexpr double grace = 2;
inline constexpr double poll = 0.1;
inline constexpr double newDockWait = 5;
inline constexpr double putBackSeconds = 4;
inline constexpr double putBackSettle = 1.5;

enum class Moment { before, after };
enum class Outcome { restarted, forced, stuck, notRunning, deferred };

constexpr bool didRestart(Outcome outcome) { return outcome == Outcome::restarted || outcome == Outcome::forced; }

struct System {
    std::function<std::optional<std::int32_t>()> dockPID;
    std::function<bool(std::int32_t)> isAlive;
    std::function<void(std::int32_t pid, int signal)> send;
    std::function<void(double seconds)> wait;

    static System live();
};

// Set once by the embedding program before any restart.
extern std::optional<DockRestartWindows::Keeper> keeper;
extern std::function<void(Moment)> around;

// Only with a known count of no minimised windows (and, for icons, an
// unlocked screen).
constexpr bool mayRestart(std::optional<int> minimisedWindows) { return minimisedWindows == 0; }
constexpr bool restartsForIcons(std::optional<int> minimisedWindows, bool screenLocked) { return minimisedWindows == 0 && !screenLocked; }

Outcome perform(System const& system, double grace, std::optional<DockRestartWindows::Keeper> const& keeper, bool evenWithWindowsMinimised, bool unlessUnlisted, bool skippingItsExitWrite);

}

// Runs restart requests one at a time, each after a settling delay.
class DockRestartLane {
public:
    DockRestartLane(double settle, std::function<void()> restart);
    ~DockRestartLane();
    DockRestartLane(DockRestartLane const&) = delete;
    DockRestartLane& operator=(DockRestartLane const&) = delete;

    void request();
    // Cancels the requests not yet run and waits for one that runs; true
    // when any was waiting.
    bool dropWaiting();

private:
    void work();

    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_waiting = 0;
    // Due times of the scheduled work items, in order.
    std::vector<std::chrono::steady_clock::time_point> m_due;
    bool m_running = false;
    bool m_ending = false;
    std::function<void()> m_restart;
    double m_settle;
    std::thread m_queue;
};

}
