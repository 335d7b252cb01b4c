#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavras {

// A table of text cells, where CSV files and workbooks meet. Rows keep
// their own lengths; nothing pads them.
struct SpreadsheetTable {
    std::vector<std::vector<std::string>> rows;

    // The most cells in any row.
    std::size_t width() const;

    bool operator==(SpreadsheetTable const&) const = default;
};

}
