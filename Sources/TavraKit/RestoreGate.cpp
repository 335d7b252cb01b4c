/*
 * Checks the role first, so other roles never call anotherTavrasRuns.
 */
#include "TavraKit/RestoreGate.hpp"

namespace tavras {

bool RestoreGate::allowsRestore() const
{
    if (role != AppRole::app)
        return false;
    return !anotherTavrasRuns();
}

}
