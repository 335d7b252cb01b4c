#pragma once

#include "TavraKit/Diagnostics/RecentLines.hpp"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The renderer's diagnostic channel: the last lines stay in memory for
// problem reports; lines reach the system log only while the person has
// switched debugging on ("TavrasDebug"). Any thread may write.
namespace tavras::DebugLog {

inline constexpr std::int64_t keptLines = 500;

// What the log needs of the machine.
struct System {
    // The standard defaults bool "TavrasDebug".
    std::function<bool()> debugSwitch;
    std::function<void(std::string const&)> writeSystemLog;
    // The local wall time now as "HH:mm:ss.SSS".
    std::function<std::string()> stamp;
    std::function<std::uint64_t()> uptimeNanoseconds;

    static System live();
};

// "HH:mm:ss.SSS", 24-hour clock.
std::string stampText(int hour, int minute, int second, int millisecond);

struct Stopwatch {
    std::string what;
    // Milliseconds.
    double over = 0;
    // Uptime in nanoseconds, or 0 while the log is off.
    std::uint64_t started = 0;

    // Writes "slow: <what> took <ms> ms" when it took at least `over`.
    void stop() const;
};

class Log {
public:
    // Reads the switch once: a change shows in the next process.
    explicit Log(System system);
    Log(Log const&) = delete;
    Log& operator=(Log const&) = delete;

    bool isEnabled() const { return m_enabled; }

    void note(std::string const& message);
    // The personal part goes only to the system log, and is built only then.
    template<class Personal>
    void note(std::string const& message, Personal&& personal)
    {
        keep(message);
        if (m_enabled)
            m_system.writeSystemLog(message + ": " + std::string(personal()));
    }
    // Built and written only while the log is on; never kept.
    template<class Message>
    void debugOnly(Message&& message) const
    {
        if (m_enabled)
            m_system.writeSystemLog(std::string(message()));
    }

    Stopwatch stopwatch(std::string what, double over) const;
    void stop(Stopwatch const& watch) const;

    // Oldest first.
    std::vector<std::string> recentLines() const;

private:
    void keep(std::string const& message);

    System m_system;
    bool m_enabled;
    mutable std::mutex m_lock;
    RecentLines m_buffer { keptLines };
};

// The process's log, made from the live system on first use.
Log& shared();

inline void note(std::string const& message) { shared().note(message); }
template<class Personal>
void note(std::string const& message, Personal&& personal) { shared().note(message, std::forward<Personal>(personal)); }
template<class Message>
void debugOnly(Message&& message) { shared().debugOnly(std::forward<Message>(message)); }
inline Stopwatch stopwatch(std::string what, double over) { return shared().stopwatch(std::move(what), over); }
inline std::vector<std::string> recentLines() { return shared().recentLines(); }

}
