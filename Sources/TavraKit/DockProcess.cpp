/*
 * Recognises a run of the Dock by id and start time, in a form that can be stored and compared
 * later.
 */
#include "TavraKit/DockProcess.hpp"

#include "Platform/Json.hpp"
#include "Platform/ProcessTable.hpp"

#include <cmath>
#include <unistd.h>

namespace tavras {

std::optional<DockProcess> DockProcess::current(std::int32_t pid)
{
    auto entry = platform::ProcessTable::entry(pid);
    // The id may by now belong to another program or user, so owner and name are both checked.
    if (!entry || entry->effectiveUser != ::getuid() || entry->command != "Dock")
        return std::nullopt;
    return DockProcess { pid, entry->started };
}

bool DockProcess::isSame(std::optional<DockProcess> const& other) const
{
    // Either start may be the later one, hence the absolute value.
    return other && other->pid == pid && std::abs(other->started.secondsSince(started)) < 0.5;
}

DockProcess DockProcess::decode(platform::Decoder const& d)
{
    return { d.required<std::int32_t>("pid"), d.required<platform::Date>("started") };
}

void DockProcess::encode(platform::Encoder& e) const
{
    e.set("pid", pid);
    e.set("started", started);
}

}
