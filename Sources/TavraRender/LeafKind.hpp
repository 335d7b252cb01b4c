/*
 * Defines three leaf kinds and an array listing them all.
 */
#pragma once

#include <array>

namespace tavras {

enum class LeafKind { maple, oak, birch };

namespace LeafKinds {

    inline constexpr std::array allCases { LeafKind::maple, LeafKind::oak, LeafKind::birch };

}

}
