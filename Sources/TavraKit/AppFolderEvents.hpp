#pragma once

#include "Platform/OptionSet.hpp"

#include <cstdint>
#include <set>
#include <string>

namespace tavras::AppFolderEvents {

// The event stream's flag word, with the stream's own bit values.
struct Flags : platform::OptionSet<Flags, std::uint32_t> {
    using OptionSet::OptionSet;

    static Flags const mustScanSubDirs;
    static Flags const userDropped;
    static Flags const kernelDropped;
    static Flags const rootChanged;
    static Flags const created;
    static Flags const removed;
    static Flags const renamed;
    static Flags const isDirectory;

    bool operator==(Flags const&) const = default;
};

inline constexpr Flags Flags::mustScanSubDirs { 0x1u };
inline constexpr Flags Flags::userDropped { 0x2u };
inline constexpr Flags Flags::kernelDropped { 0x4u };
inline constexpr Flags Flags::rootChanged { 0x20u };
inline constexpr Flags Flags::created { 0x100u };
inline constexpr Flags Flags::removed { 0x200u };
inline constexpr Flags Flags::renamed { 0x800u };
inline constexpr Flags Flags::isDirectory { 0x20000u };

// Whether an event on a watched app folder can mean that the set of apps or
// an app's identity changed. `ignoring` holds app bundle paths ("/A/B.app")
// whose own events do not count, such as the ones we are restyling.
bool meansAppsChanged(std::string const& path, Flags flags, std::set<std::string> const& ignoring);

}
