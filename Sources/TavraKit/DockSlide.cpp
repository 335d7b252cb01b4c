/*
 * Scales the full slide time by the modifier and the share left: a half-finished reveal at
 * modifier 2 takes 0.25 seconds.
 */
#include "TavraKit/DockSlide.hpp"

namespace tavras::DockSlide {

Timing autoHide(bool out, double timeModifier, double remaining)
{
    Timing timing { 0, out ? revealCurve : hideCurve };
    if (!(timeModifier > 0) || !(remaining > 0))
        return timing;
    timing.seconds = timeModifier * (out ? revealSeconds : hideSeconds);
    if (remaining <= 1)
        timing.seconds *= remaining;
    return timing;
}

}
