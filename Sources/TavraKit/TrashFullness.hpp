#pragma once

#include <optional>

namespace tavras {

// Whether the Trash holds items, for its full or empty picture.
namespace TrashFullness {

// `entryCount` is absent when the Trash folder could not be read; the
// Finder's own metadata file, when among the entries, is no item.
std::optional<bool> holdsItems(std::optional<int> entryCount, bool finderFileThere);

}

}
