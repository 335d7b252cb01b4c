#pragma once

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"

#include <cstdint>
#include <optional>

namespace tavras {

// One run of the Dock process: a process id is reused, its start time
// tells the runs apart.
struct DockProcess {
    std::int32_t pid = 0;
    platform::Date started;

    // The current user's process of that id, when it is the Dock.
    static std::optional<DockProcess> current(std::int32_t pid);
    // The current user's running Dock (the live lookup of DockRestart).
    static std::optional<DockProcess> running();

    // The same run: equal ids and start times less than half a second
    // apart, which absorbs the rounding of a start time that went through
    // a stored form.
    bool isSame(std::optional<DockProcess> const& other) const;

    static DockProcess decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DockProcess const&) const = default;
};

}
