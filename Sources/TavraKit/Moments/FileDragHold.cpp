/*
 * Release outranks a drag, and a drag outranks looking, so a drag is still followed after looking
 * has stopped.
 */
#include "TavraKit/Moments/FileDragHold.hpp"

namespace tavras {

FileDragHold::Step FileDragHold::tick(bool buttonDown, bool isDragging, double heldFor)
{
    if (!buttonDown)
        return Step::released;
    if (isDragging)
        return Step::follow;
    if (looks && heldFor < lookFor)
        return Step::look;
    looks = false;
    return Step::wait;
}

}
