#pragma once

#include "TavraKit/MotionHold.hpp"

namespace tavras::TavrasDockMotion {

// The hold of the art inside the Dock's glass: still while the Dock is
// hidden or covered, otherwise the scene's own.
constexpr MotionHold hold(MotionHold scene, bool isOut, bool covered)
{
    return unseen(scene, !isOut || covered);
}

// A slide never makes the Dock count as covered; the end of a cover is taken
// at any time.
constexpr bool takesCovered(bool covered, bool sliding)
{
    return !(covered && sliding);
}

}
