#pragma once

#include "Platform/Date.hpp"

#include <optional>
#include <string>
#include <sys/types.h>

namespace tavras::platform::ProcessTable {

// One process as the kernel reports it (/proc).
struct Entry {
    pid_t pid = 0;
    // The short command name (at most 15 bytes).
    std::string command;
    uid_t effectiveUser = 0;
    Date started;
};

// Nothing when no such process exists or its entry cannot be read.
std::optional<Entry> entry(pid_t pid);

// When the machine started (/proc/stat "btime"); nothing when unreadable.
std::optional<Date> bootTime();

// Whether a process of that id exists (one of another user's included); an
// ended child counts until it is reaped. Ids of 0 and below name no process.
bool isRunning(pid_t pid);

}
