/*
 * Divides a display area into whole cells and finds a frame for each widget on them. Cell counts
 * and frames are worked out from the area and the constants on every call, so no state is kept
 * between calls. layout() sends free widgets to WidgetArrange and the rest to place(), which asks
 * freeCell() for a spot and falls back to nearestCell(). Both search the list from cells(), so its
 * column-first order settles ties. place() serves requests in the order given, so earlier ones get
 * first pick.
 */
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include "TavraKit/Widgets/WidgetArrange.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

int cellsAcross(double length)
{
    // A run of n cells has only n - 1 gaps, so one gap is added back before dividing by the pitch:
    // 1000 gives (1000 - 48 + 16) / 166 = 5.83, cut to 5. A length too short for one cell still
    // counts as 1.
    return std::max(1, static_cast<int>((length - 2 * WidgetGrid::margin + WidgetGrid::gap) / WidgetGrid::pitch));
}

double span(int cells)
{
    // Two cells span 2 * 150 + 16 = 316.
    return cells * WidgetGrid::unit + (cells - 1) * WidgetGrid::gap;
}

double squaredDistance(DockRect const& frame, platform::Point point)
{
    // With y up, minX and maxY() are the top-left corner, the same corner a request's topLeft
    // names. The distance stays squared because it is only compared.
    double const dx = frame.minX - point.x;
    double const dy = frame.maxY() - point.y;
    return dx * dx + dy * dy;
}

bool overlapsAny(DockRect const& frame, std::vector<DockRect> const& rectangles)
{
    return std::any_of(rectangles.begin(), rectangles.end(), [&](auto const& rectangle) { return frame.overlaps(rectangle); });
}

double overlapArea(DockRect const& frame, std::vector<DockRect> const& rectangles)
{
    double total = 0;
    for (auto const& r : rectangles) {
        // Clamping each side at zero matters: for a rectangle apart on both axes, two negative
        // sides would multiply into a positive area.
        double const w = std::max(0.0, std::min(frame.maxX(), r.maxX()) - std::max(frame.minX, r.minX));
        double const h = std::max(0.0, std::min(frame.maxY(), r.maxY()) - std::max(frame.minY, r.minY));
        // Area covered by several rectangles counts once for each of them.
        total += w * h;
    }
    return total;
}

}

platform::Size WidgetGrid::size(WidgetSize size)
{
    return { span(tavras::columns(size)), span(tavras::rows(size)) };
}

WidgetSize WidgetGrid::nearestSize(std::span<WidgetSize const> among, double width, double height)
{
    if (among.empty())
        return WidgetSize::small;
    auto best = among.front();
    double bestDistance = INFINITY;
    for (auto candidate : among) {
        auto const frame = size(candidate);
        // Differences are measured in pitches, so 166 points too wide counts as 1.
        double const distance = std::hypot((frame.width - width) / pitch, (frame.height - height) / pitch);
        // The strict comparison keeps the earlier size on a tie.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

DockRect WidgetGrid::galleryFrame(double width, double height, DockRect const& area, std::vector<DockRect> const& avoiding)
{
    double const x = area.minX + area.width / 2 - width / 2;
    DockRect const bottom { x, area.minY + margin, width, height };
    DockRect const top { x, area.minY + area.height - margin - height, width, height };
    if (avoiding.empty())
        return bottom;
    // Equal overlap, including none at either end, goes to the bottom.
    return overlapArea(top, avoiding) < overlapArea(bottom, avoiding) ? top : bottom;
}

int WidgetGrid::columns() const
{
    return cellsAcross(area.width);
}

int WidgetGrid::rows() const
{
    return cellsAcross(area.height);
}

bool WidgetGrid::fits(WidgetSize size, Cell cell) const
{
    // The cell is the widget's top-left one, so its far edge may equal the grid's count but not
    // pass it.
    return cell.column >= 0 && cell.row >= 0 && cell.column + tavras::columns(size) <= columns() && cell.row + tavras::rows(size) <= rows();
}

std::vector<WidgetGrid::Cell> WidgetGrid::cells(WidgetSize size) const
{
    std::vector<Cell> result;
    // The last start that still fits: 5 columns and a size 2 across give 3, so starts run from 0
    // to 3. A negative result means the size is larger than the grid.
    int const lastColumn = columns() - tavras::columns(size);
    int const lastRow = rows() - tavras::rows(size);
    if (lastColumn < 0 || lastRow < 0)
        return result;
    result.reserve(static_cast<std::size_t>((lastColumn + 1) * (lastRow + 1)));
    for (int column = 0; column <= lastColumn; ++column) {
        for (int row = 0; row <= lastRow; ++row)
            result.push_back({ column, row });
    }
    return result;
}

DockRect WidgetGrid::frame(Cell cell, WidgetSize size) const
{
    auto const extent = WidgetGrid::size(size);
    return {
        area.minX + margin + cell.column * pitch,
        area.minY + area.height - margin - cell.row * pitch - extent.height,
        extent.width,
        extent.height,
    };
}

WidgetGrid::Cell WidgetGrid::nearestCell(std::optional<platform::Point> point, WidgetSize size) const
{
    auto const candidates = cells(size);
    // A size too large for the grid still gets the top-left cell, so callers always have a cell to
    // use.
    if (candidates.empty())
        return { 0, 0 };
    if (!point)
        return candidates.front();
    auto best = candidates.front();
    double bestDistance = INFINITY;
    for (auto cell : candidates) {
        double const distance = squaredDistance(frame(cell, size), *point);
        if (distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<WidgetGrid::Cell> WidgetGrid::freeCell(WidgetSize size, std::optional<platform::Point> near, std::vector<DockRect> const& occupied) const
{
    std::optional<Cell> best;
    double bestDistance = INFINITY;
    for (auto cell : cells(size)) {
        auto const cellFrame = frame(cell, size);
        // Only a strictly nearer cell can win, so farther ones skip the overlap test.
        double const distance = near ? squaredDistance(cellFrame, *near) : 0;
        if (best && (!near || distance >= bestDistance))
            continue;
        if (overlapsAny(cellFrame, occupied))
            continue;
        best = cell;
        bestDistance = distance;
        // Without a point, the first free cell in column order is the answer.
        if (!near)
            break;
    }
    return best;
}

WidgetGrid::Frames WidgetGrid::place(std::vector<Request> const& requests, std::vector<DockRect> const& avoiding) const
{
    Frames frames;
    auto obstacles = avoiding;
    std::vector<DockRect> placed;
    for (auto const& request : requests) {
        auto cell = freeCell(request.size, request.topLeft, obstacles);
        // When nothing is clear of every obstacle, the rectangles to avoid are given up first and
        // only widgets placed in this call still block.
        if (!cell)
            cell = freeCell(request.size, request.topLeft, placed);
        // As a last resort the widget overlaps others, so every request ends up with a frame.
        if (!cell)
            cell = nearestCell(request.topLeft, request.size);
        auto const cellFrame = frame(*cell, request.size);
        frames[request.id] = cellFrame;
        obstacles.push_back(cellFrame);
        placed.push_back(cellFrame);
    }
    return frames;
}

WidgetGrid::Frames WidgetGrid::layout(std::vector<Request> const& requests, std::vector<DockRect> const& avoiding) const
{
    std::vector<Request> free;
    std::vector<Request> gridded;
    // The position is checked again because a Request can be filled in without make(), which is
    // what clears isFree when there is none.
    for (auto const& request : requests)
        (request.isFree && request.topLeft ? free : gridded).push_back(request);
    auto frames = WidgetArrange::place(free, area, avoiding);
    auto obstacles = avoiding;
    // Free widgets become obstacles before the grid ones are placed, so this has to come before
    // place().
    for (auto const& [id, frame] : frames)
        obstacles.push_back(frame);
    for (auto& [id, frame] : place(gridded, obstacles))
        frames.try_emplace(id, frame);
    return frames;
}

std::vector<WidgetGrid::Request> WidgetGrid::readingOrder(std::vector<Request> const& requests) const
{
    double const top = area.minY + area.height - margin;
    std::vector<std::pair<double, Request>> positioned;
    std::vector<Request> unpositioned;
    for (auto const& request : requests) {
        // Rounding to the nearest row lets slightly uneven widgets read as one row: a top edge 80
        // below the first row's gives 0.48 and row 0, while 90 gives 0.54 and row 1.
        if (request.topLeft)
            positioned.emplace_back(std::round((top - request.topLeft->y) / pitch), request);
        else
            unpositioned.push_back(request);
    }
    // Stable, so widgets with the same row and x keep their request order.
    std::stable_sort(positioned.begin(), positioned.end(), [](auto const& a, auto const& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.topLeft->x < b.second.topLeft->x;
    });
    std::vector<Request> ordered;
    ordered.reserve(requests.size());
    for (auto& [row, request] : positioned)
        ordered.push_back(std::move(request));
    ordered.insert(ordered.end(), unpositioned.begin(), unpositioned.end());
    return ordered;
}

}
