#pragma once

#include <cstddef>
#include <optional>

namespace tavras {

// The arithmetic of the launcher's paged grid. Slots count from the corner
// of the page where the first cell lies, row after row.
struct LauncherGrid {
    struct Range {
        std::size_t lower = 0;
        std::size_t upper = 0;
        bool operator==(Range const&) const = default;
    };
    struct Slot {
        std::size_t index = 0;
        // Over the middle 56 % of the cell both ways: a drop onto the item.
        bool onto = false;
        bool operator==(Slot const&) const = default;
    };

    int columns = 1;
    int rows = 1;
    double cellWidth = 0;
    double cellHeight = 0;

    // Column and row counts below 1 become 1.
    static LauncherGrid make(int columns, int rows, double cellWidth, double cellHeight);

    std::size_t perPage() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
    std::size_t pageCount(std::size_t items) const;
    Range range(std::size_t page, std::size_t items) const;
    // Nothing outside the grid, for a NaN or infinite point, or for empty cells.
    std::optional<Slot> slot(double x, double y, std::size_t page) const;

    bool operator==(LauncherGrid const&) const = default;
};

}
