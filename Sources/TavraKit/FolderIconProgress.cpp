/*
 * Turns the counts of a pass into a fraction and a line of text; a `done` beyond `total` counts as
 * complete in the fraction, but the text shows it unchanged.
 */
#include "TavraKit/FolderIconProgress.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

double FolderIconProgress::fraction() const
{
    // Also avoids dividing by zero before the total is known.
    if (total < 1)
        return 0;
    return static_cast<double>(std::min(done, total)) / static_cast<double>(total);
}

std::string FolderIconProgress::text(std::string_view localeIdentifier) const
{
    return std::string(isRestoring ? "Putting back folder icons" : "Changing folder icons") + ": "
        + platform::localizedInteger(done, localeIdentifier) + " of " + platform::localizedInteger(total, localeIdentifier);
}

}
