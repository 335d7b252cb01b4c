#pragma once

namespace tavras {

// Once a drag has reached the Dock, the hold lasts for the rest of the drag.
struct DockDragHold {
    bool isHolding = false;

    void reached() { isHolding = true; }
    // Lets go once the button is up.
    bool holds(bool buttonDown)
    {
        if (!buttonDown)
            isHolding = false;
        return isHolding;
    }

    bool operator==(DockDragHold const&) const = default;
};

}
