/*
 * Allows asking only on a person's switch from off to on, and withdraws it when the controls go
 * off.
 */
#include "TavraKit/Moments/AutomationAsk.hpp"

namespace tavras {

void AutomationAsk::want(bool wanted, bool byPerson)
{
    if (!wanted)
        mayAsk = false;
    else if (!mayAsk && byPerson)
        mayAsk = !controlsWanted;
    controlsWanted = wanted;
}

}
