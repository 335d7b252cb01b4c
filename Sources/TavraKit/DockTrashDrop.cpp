/*
 * Decides what a drop on the Trash does; a dragged Dock tile takes precedence over any files.
 */
#include "TavraKit/DockTrashDrop.hpp"

#include <algorithm>

namespace tavras::DockTrashDrops {

DockTrashDrop decide(bool overTrash, std::vector<platform::URL> const& files, std::optional<bool> draggedItemIsKept)
{
    if (!overTrash)
        return DockTrashDrop::nothing;
    if (draggedItemIsKept)
        return *draggedItemIsKept ? DockTrashDrop::removeFromDock : DockTrashDrop::nothing;
    // The test for all holds on an empty list, so emptiness is checked separately.
    if (files.empty() || !std::all_of(files.begin(), files.end(), [](auto const& url) { return url.isFileURL(); }))
        return DockTrashDrop::nothing;
    return DockTrashDrop::moveToTrash;
}

}
