/*
 * Sends lines to syslog and copies each to the Watch objects alive at that moment, found through a
 * process-wide list; one mutex guards both the list and the lines collected.
 */
#include "Platform/SystemLog.hpp"

#include <algorithm>
#include <mutex>
#include <syslog.h>

namespace tavras::platform::SystemLog {

namespace {

std::mutex& watchesLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<Watch*>& watches()
{
    static std::vector<Watch*> all;
    return all;
}

}

void write(std::string const& line)
{
    static std::once_flag opened;
    std::call_once(opened, [] { ::openlog("com.orlavin.tavras", LOG_PID, LOG_USER); });
    ::syslog(LOG_NOTICE, "%s", line.c_str());
    std::lock_guard guard(watchesLock());
    for (auto* watch : watches())
        watch->m_lines.push_back(line);
}

Watch::Watch()
{
    std::lock_guard guard(watchesLock());
    watches().push_back(this);
}

Watch::~Watch()
{
    // Waits for a write that is going through the list, so none appends to a destroyed watch.
    std::lock_guard guard(watchesLock());
    std::erase(watches(), this);
}

std::vector<std::string> Watch::lines() const
{
    std::lock_guard guard(watchesLock());
    return m_lines;
}

}
