/*
 * Carries a restart owed by an overtaken icon pass forward until the latest pass or settle
 * collects it and clears the debt.
 */
#include "TavraKit/DockRestartDebt.hpp"

namespace tavras {

bool DockRestartDebt::passEnded(bool changedIcons, bool isLatest)
{
    bool const owed = isOwed || changedIcons;
    if (isLatest) {
        isOwed = false;
        return owed;
    }
    isOwed = owed;
    return false;
}

bool DockRestartDebt::settle()
{
    bool const owed = isOwed;
    isOwed = false;
    return owed;
}

}
