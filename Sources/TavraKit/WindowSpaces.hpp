/*
 * Gives the platform's collection-behaviour bits a type of their own, so that they combine as a
 * set and do not mix with other integers.
 */
#pragma once

#include "Platform/OptionSet.hpp"
#include "Platform/WindowServer.hpp"

#include <cstdint>

namespace tavras {

// How a window behaves across Spaces: the platform's collection-behaviour bits.
struct WindowSpaces : platform::OptionSet<WindowSpaces, std::uint64_t> {
    using OptionSet::OptionSet;

    // Only declared here, because the type is still incomplete inside its own body and cannot yet
    // have constexpr objects of itself.
    static WindowSpaces const canJoinAllSpaces;
    static WindowSpaces const moveToActiveSpace;
    static WindowSpaces const transient;
    static WindowSpaces const stationary;
    static WindowSpaces const ignoresCycle;
    static WindowSpaces const fullScreenAuxiliary;
};

// Being constexpr lets tables of window behaviour be built at compile time; inline allows the
// header in several sources.
inline constexpr WindowSpaces WindowSpaces::canJoinAllSpaces { platform::CollectionBehavior::canJoinAllSpaces };
inline constexpr WindowSpaces WindowSpaces::moveToActiveSpace { platform::CollectionBehavior::moveToActiveSpace };
inline constexpr WindowSpaces WindowSpaces::transient { platform::CollectionBehavior::transient };
inline constexpr WindowSpaces WindowSpaces::stationary { platform::CollectionBehavior::stationary };
inline constexpr WindowSpaces WindowSpaces::ignoresCycle { platform::CollectionBehavior::ignoresCycle };
inline constexpr WindowSpaces WindowSpaces::fullScreenAuxiliary { platform::CollectionBehavior::fullScreenAuxiliary };

}
