/*
 * Finds the widest row by scanning them all; no rows gives 0.
 */
#include "TavraKit/Morph/SpreadsheetTable.hpp"

#include <algorithm>

namespace tavras {

std::size_t SpreadsheetTable::width() const
{
    std::size_t widest = 0;
    for (auto const& row : rows)
        widest = std::max(widest, row.size());
    return widest;
}

}
