/*
 * Takes the Finder's own file off the count before comparing, so one entry with that file there
 * means no items.
 */
#include "TavraKit/TrashFullness.hpp"

namespace tavras::TrashFullness {

std::optional<bool> holdsItems(std::optional<int> entryCount, bool finderFileThere)
{
    if (!entryCount)
        return std::nullopt;
    return *entryCount - (finderFileThere ? 1 : 0) > 0;
}

}
