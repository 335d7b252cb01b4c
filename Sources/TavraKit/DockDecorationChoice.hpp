#pragma once

namespace tavras {

// Whether a look's Dock decoration switches the own Dock on, and whether it
// starts fresh, from whether the Dock already decorates and whether the look
// was applied.
struct DockDecorationChoice {
    bool switchesOn = false;
    bool startsFresh = false;

    static constexpr DockDecorationChoice of(bool decorates, bool applied)
    {
        return { applied && !decorates, !decorates };
    }

    bool operator==(DockDecorationChoice const&) const = default;
};

}
