/*
 * Tells a delayed check whether its departure is still current, and lets a continuing slide
 * postpone the return at most 8 times.
 */
#include "TavraKit/DockSlideAway.hpp"

namespace tavras {

std::int64_t DockSlideAway::leftWithDesktop()
{
    ticket += 1;
    isAway = true;
    return ticket;
}

void DockSlideAway::settle()
{
    isAway = false;
    ticket += 1;
}

DockSlideAway::Due DockSlideAway::due(std::int64_t checked, bool sliding, int retries) const
{
    if (!isAway || checked != ticket)
        return Due::lapsed;
    return sliding && retries < maximumRetries ? Due::waitForSlide : Due::bringBack;
}

}
