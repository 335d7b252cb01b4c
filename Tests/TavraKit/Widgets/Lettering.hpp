/*
 * Makes a desktop clock with a chosen style and position, everything else at its default.
 */
#pragma once

#include "TavraKit/DesktopClock.hpp"

namespace tavras::test {

inline DesktopClock lettered(DesktopClock::Style style, DesktopClock::Position position)
{
    DesktopClock clock;
    clock.style = style;
    clock.position = position;
    return clock;
}

}
