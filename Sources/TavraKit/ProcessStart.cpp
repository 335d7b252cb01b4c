/*
 * Reads process start times from the platform's process table.
 */
#include "TavraKit/ProcessStart.hpp"

#include "Platform/ProcessTable.hpp"

#include <unistd.h>

namespace tavras::ProcessStart {

std::optional<platform::Date> of(std::int32_t pid)
{
    auto entry = platform::ProcessTable::entry(pid);
    if (!entry)
        return std::nullopt;
    return entry->started;
}

std::optional<platform::Date> own()
{
    // The first result is kept for the life of the process, even an empty one.
    static std::optional<platform::Date> const start = of(static_cast<std::int32_t>(::getpid()));
    return start;
}

}
