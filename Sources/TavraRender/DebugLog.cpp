/*
 * Keeps stamped messages in a buffer and passes them to the system log when debugging is on. The
 * clock, the switch and the output come in through System, whose live() supplies the real ones.
 * Notes go to the buffer first and then to the system log, while stopwatch reports skip the
 * buffer.
 */
#include "TavraRender/DebugLog.hpp"

#include "Platform/Defaults.hpp"
#include "Platform/SystemLog.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tavras {

namespace {

void writeToSyslog(std::string const& line)
{
    platform::SystemLog::write("[debug] " + line);
}

std::string localStamp()
{
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = now.time_since_epoch();
    // Rounding down instead of toward zero keeps the milliseconds within 0 to 999 even for times
    // before the epoch.
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    std::time_t t = seconds.count();
    std::tm local {};
    ::localtime_r(&t, &local);
    return DebugLog::stampText(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
}

std::uint64_t uptime()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000) + static_cast<std::uint64_t>(now.tv_nsec);
}

}

DebugLog::System DebugLog::System::live()
{
    return {
        .debugSwitch = [] { return platform::Defaults::standard().boolForKey("TavrasDebug"); },
        .writeSystemLog = writeToSyslog,
        .stamp = localStamp,
        .uptimeNanoseconds = uptime,
    };
}

std::string DebugLog::stampText(int hour, int minute, int second, int millisecond)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
    return text;
}

void DebugLog::Stopwatch::stop() const
{
    // Reports to the shared log, so a watch from another Log belongs in that log's own stop().
    shared().stop(*this);
}

// The switch is read through m_system because the parameter has been moved from; m_system must
// therefore stay declared before m_enabled.
DebugLog::Log::Log(System system)
    : m_system(std::move(system))
    , m_enabled(m_system.debugSwitch())
{
}

void DebugLog::Log::note(std::string const& message)
{
    keep(message);
    if (m_enabled)
        m_system.writeSystemLog(message);
}

void DebugLog::Log::keep(std::string const& message)
{
    std::lock_guard guard(m_lock);
    // Stamping under the lock keeps the lines in the order in which they were stamped.
    m_buffer.append(m_system.stamp() + " " + message);
}

DebugLog::Stopwatch DebugLog::Log::stopwatch(std::string what, double over) const
{
    return { std::move(what), over, m_enabled ? m_system.uptimeNanoseconds() : 0 };
}

void DebugLog::Log::stop(Stopwatch const& watch) const
{
    if (!m_enabled)
        return;
    // A watch of 2,500,000 ns is 2.5 ms: it meets a limit of 2.5 and is printed as 2 ms.
    double elapsed = static_cast<double>(m_system.uptimeNanoseconds() - watch.started) / 1'000'000;
    if (watch.over <= elapsed)
        debugOnly([&] { return "slow: " + watch.what + " took " + std::to_string(static_cast<std::int64_t>(elapsed)) + " ms"; });
}

std::vector<std::string> DebugLog::Log::recentLines() const
{
    std::lock_guard guard(m_lock);
    return m_buffer.lines();
}

DebugLog::Log& DebugLog::shared()
{
    static Log log(System::live());
    return log;
}

}
