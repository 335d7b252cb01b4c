#include "TavraKit/LidStandIn.hpp"

namespace tavras::LidStandIns {

LidStandIn plan(bool hasPicture, bool isReading, bool neededNow, bool captureAllowed)
{
    if (hasPicture)
        return LidStandIn::none;
    if (neededNow)
        return LidStandIn::readNow;
    // Where the screen may be captured, the picture is taken when needed.
    if (captureAllowed || isReading)
        return LidStandIn::none;
    return LidStandIn::readInBackground;
}

}
