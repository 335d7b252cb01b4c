#pragma once

#include "Platform/URL.hpp"

#include <optional>
#include <vector>

namespace tavras {

// What a drop on the Trash tile does.
enum class DockTrashDrop { moveToTrash, removeFromDock, nothing };

namespace DockTrashDrops {

// `draggedItemIsKept` is present only when a tile of the Dock itself is
// dragged: a kept tile leaves the Dock, any other does nothing. Files go to
// the Trash only when every one is a file URL.
DockTrashDrop decide(bool overTrash, std::vector<platform::URL> const& files, std::optional<bool> draggedItemIsKept);

}

}
