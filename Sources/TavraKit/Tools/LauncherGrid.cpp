/*
 * Splits the launcher's items into pages and finds the slot under a point.
 */
#include "TavraKit/Tools/LauncherGrid.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

LauncherGrid LauncherGrid::make(int columns, int rows, double cellWidth, double cellHeight)
{
    return { std::max(columns, 1), std::max(rows, 1), cellWidth, cellHeight };
}

std::size_t LauncherGrid::pageCount(std::size_t items) const
{
    // Rounds up: 25 items at 20 a page make 2 pages. No items still make one.
    return std::max<std::size_t>((items + perPage() - 1) / perPage(), 1);
}

LauncherGrid::Range LauncherGrid::range(std::size_t page, std::size_t items) const
{
    // page × perPage may not fit: any page that far out is past the end.
    std::size_t const lower = page > items / perPage() ? items : std::min(items, page * perPage());
    // Of 45 items at 20 a page, page 2 is 40 to 45, and page 5 is empty at 45.
    return { lower, std::min(items, lower + perPage()) };
}

std::optional<LauncherGrid::Slot> LauncherGrid::slot(double x, double y, std::size_t page) const
{
    // Written as negations so that NaN is refused too.
    if (!(x >= 0) || !(y >= 0) || !(cellWidth > 0) || !(cellHeight > 0))
        return std::nullopt;
    double const column = std::trunc(x / cellWidth);
    double const row = std::trunc(y / cellHeight);
    // An infinite point lands past every column and row.
    if (!(column < columns) || !(row < rows))
        return std::nullopt;
    auto const c = static_cast<std::size_t>(column);
    auto const r = static_cast<std::size_t>(row);
    // Only the middle of a cell counts: in cells 100 wide, x = 130 is 20 from the centre and
    // within 28, but 110 is not.
    bool const onto = std::fabs(x - column * cellWidth - 0.5 * cellWidth) < 0.28 * cellWidth
        && std::fabs(y - row * cellHeight - 0.5 * cellHeight) < 0.28 * cellHeight;
    return Slot { page * perPage() + r * static_cast<std::size_t>(columns) + c, onto };
}

}
