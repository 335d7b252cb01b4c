/*
 * Compares the Dock run that owes the restart with the one now running. Another run counts as
 * payment, whatever caused it.
 */
#include "TavraKit/DockIconDebt.hpp"

#include "Platform/Json.hpp"

namespace tavras {

DockIconDebt::Step DockIconDebt::step(std::optional<DockProcess> const& running, bool watched) const
{
    if (!running)
        return Step::wait;
    // While watched, the same run is left alone.
    if (dock.isSame(running))
        return watched ? Step::wait : Step::restart;
    return Step::paid;
}

DockIconDebt DockIconDebt::decode(platform::Decoder const& d)
{
    return { d.required<DockProcess>("dock") };
}

void DockIconDebt::encode(platform::Encoder& e) const
{
    e.set("dock", dock);
}

}
