/*
 * Works out where freely placed widgets go, in coordinates whose y grows upwards. While a widget
 * is dragged, snap shifts each axis on its own to the closest line and then collects the guides
 * the shifted frame meets. nearestFree clamps a frame into the margins and, if that spot is taken,
 * searches positions beside the obstacles. place settles a whole list of requests in order, and
 * each frame it settles becomes an obstacle for the later ones.
 */
#include "TavraKit/Widgets/WidgetArrange.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavras::WidgetArrange {

namespace {

constexpr double margin = WidgetGrid::margin;
constexpr double gap = WidgetGrid::gap;
constexpr double guideTolerance = 0.5;

struct Inner {
    double left;
    double right;
    double bottom;
    double top;
};

// An area narrower than two margins gives a width of zero at the left margin, so right never lies
// before left; the same holds for the height.
Inner inner(DockRect const& area)
{
    return {
        area.minX + margin,
        area.minX + margin + std::max(0.0, area.width - 2 * margin),
        area.minY + margin,
        area.minY + margin + std::max(0.0, area.height - 2 * margin),
    };
}

// The shift of the smallest magnitude within reach, the earlier on a tie.
double nearestShift(std::vector<std::pair<double, double>> const& pairs, double distance)
{
    // With a distance of 8, shifts of 6 and -3 give -3. With nothing in reach the result is 0 and
    // the frame stays put on this axis.
    std::optional<double> best;
    for (auto const& [edge, target] : pairs) {
        double const shift = target - edge;
        if (std::abs(shift) <= distance && (!best || std::abs(shift) < std::abs(*best)))
            best = shift;
    }
    return best.value_or(0);
}

bool overlapsAny(DockRect const& frame, std::vector<DockRect> const& rectangles)
{
    return std::any_of(rectangles.begin(), rectangles.end(), [&](auto const& rectangle) { return frame.overlaps(rectangle); });
}

bool within(double value, std::initializer_list<double> lines)
{
    return std::any_of(lines.begin(), lines.end(), [value](double line) { return std::abs(line - value) <= guideTolerance; });
}

}

Snapped snap(DockRect const& frame, std::vector<DockRect> const& others, DockRect const& area, double distance)
{
    auto const in = inner(area);
    // Each pair holds a line of the frame and the line it may move to. The area's own lines come
    // first, so they win a tie against a neighbour's.
    std::vector<std::pair<double, double>> horizontal {
        { frame.minX, in.left },
        { frame.maxX(), in.right },
        { frame.midX(), area.midX() },
    };
    std::vector<std::pair<double, double>> vertical {
        { frame.maxY(), in.top },
        { frame.minY, in.bottom },
        { frame.midY(), area.midY() },
    };
    for (auto const& other : others) {
        // The first three pairs align the frame with the neighbour; the last two set it beside the
        // neighbour with the grid's gap between them.
        horizontal.insert(horizontal.end(), {
            { frame.minX, other.minX },
            { frame.midX(), other.midX() },
            { frame.maxX(), other.maxX() },
            { frame.minX, other.maxX() + gap },
            { frame.maxX(), other.minX - gap },
        });
        vertical.insert(vertical.end(), {
            { frame.minY, other.minY },
            { frame.midY(), other.midY() },
            { frame.maxY(), other.maxY() },
            { frame.minY, other.maxY() + gap },
            { frame.maxY(), other.minY - gap },
        });
    }
    DockRect snapped = frame;
    snapped.minX += nearestShift(horizontal, distance);
    snapped.minY += nearestShift(vertical, distance);

    // Guides are taken from the snapped frame, so a line also shows when a different pair caused
    // the shift.
    auto guides = WidgetGuide::guides(snapped, others, guideTolerance);
    for (double x : { in.left, in.right, area.midX() }) {
        if (within(x, { snapped.minX, snapped.maxX(), snapped.midX() }))
            guides.push_back({ true, x, area.minY, area.maxY() });
    }
    for (double y : { in.bottom, in.top, area.midY() }) {
        if (within(y, { snapped.minY, snapped.maxY(), snapped.midY() }))
            guides.push_back({ false, y, area.minX, area.maxX() });
    }
    return { snapped, std::move(guides) };
}

DockRect clamped(DockRect const& frame, DockRect const& area)
{
    auto const in = inner(area);
    // For a frame wider than the room, in.right - frame.width falls below in.left. The inner max
    // then makes both limits in.left, and the frame runs over on the right.
    double const x = std::min(std::max(frame.minX, in.left), std::max(in.left, in.right - frame.width));
    double const y = std::min(std::max(frame.minY, in.bottom), std::max(in.bottom, in.top - frame.height));
    return { std::round(x), std::round(y), frame.width, frame.height };
}

std::optional<DockRect> nearestFree(DockRect const& frame, std::vector<DockRect> const& occupied, DockRect const& area)
{
    auto const start = clamped(frame, area);
    // Only rectangles that meet the area grown by the gap count as obstacles, which keeps the
    // candidate lists short.
    DockRect const reach { area.minX - gap, area.minY - gap, area.width + 2 * gap, area.height + 2 * gap };
    std::vector<DockRect> near;
    for (auto const& rectangle : occupied) {
        if (rectangle.overlaps(reach))
            near.push_back(rectangle);
    }
    if (!overlapsAny(start, near))
        return start;

    auto const in = inner(area);
    double const w = start.width;
    double const h = start.height;
    // Candidates are the start's own position, the margins and the spots one gap beside an
    // obstacle. Each x is later combined with each y, so a spot may take its x from one obstacle
    // and its y from another.
    std::vector<double> xs { start.minX, in.left, in.right - w };
    std::vector<double> ys { start.minY, in.bottom, in.top - h };
    for (auto const& rectangle : near) {
        xs.insert(xs.end(), { rectangle.maxX() + gap, rectangle.minX - gap - w });
        ys.insert(ys.end(), { rectangle.maxY() + gap, rectangle.minY - gap - h });
    }
    // Half a point of slack keeps a start that rounding moved just past a margin. A frame clearly
    // larger than the inner area passes for no x or no y, so the search then finds nothing.
    auto const insideX = [&](double x) { return x >= in.left - 0.5 && x + w <= in.right + 0.5; };
    auto const insideY = [&](double y) { return y >= in.bottom - 0.5 && y + h <= in.top + 0.5; };
    std::erase_if(ys, [&](double y) { return !insideY(y); });

    std::optional<DockRect> best;
    double bestDistance = INFINITY;
    for (double x : xs) {
        if (!insideX(x))
            continue;
        // Squared distances sort like real ones, so no root is needed. The x part alone can
        // already rule out a whole column.
        double const dx = (x - start.minX) * (x - start.minX);
        // Candidates multiply with the widgets: only one nearer than the
        // best so far is worth its overlap test.
        if (dx >= bestDistance)
            continue;
        for (double y : ys) {
            double const distance = dx + (y - start.minY) * (y - start.minY);
            // On a tie the earlier candidate stays, and the start's own x is tried first.
            if (distance >= bestDistance)
                continue;
            DockRect const candidate { x, y, w, h };
            if (overlapsAny(candidate, near))
                continue;
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best)
        return std::nullopt;
    return clamped(*best, area);
}

WidgetGrid::Frames place(std::vector<WidgetGrid::Request> const& requests, DockRect const& area, std::vector<DockRect> const& avoiding)
{
    WidgetGrid::Frames frames;
    WidgetGrid const grid { area };
    std::vector<DockRect> placed;
    auto obstacles = avoiding;
    for (auto const& request : requests) {
        auto const extent = WidgetGrid::size(request.size);
        DockRect frame;
        if (request.topLeft) {
            // The request names the top corner while a frame starts at its bottom one: a top of
            // 700 and a height of 160 give a minY of 540.
            DockRect const wanted { request.topLeft->x, request.topLeft->y - extent.height, extent.width, extent.height };
            auto found = nearestFree(wanted, obstacles, area);
            // When nothing is clear of the avoided rectangles, only the widgets placed so far are
            // respected. If that fails too, the clamped frame is used and may overlap.
            if (!found)
                found = nearestFree(wanted, placed, area);
            frame = found.value_or(clamped(wanted, area));
        } else {
            // Requests without a position take grid cells with the same fallback; the last resort
            // is the first cell, or a default one when the grid has none.
            auto cell = grid.freeCell(request.size, std::nullopt, obstacles);
            if (!cell)
                cell = grid.freeCell(request.size, std::nullopt, placed);
            if (!cell) {
                auto const all = grid.cells(request.size);
                cell = all.empty() ? WidgetGrid::Cell {} : all.front();
            }
            frame = grid.frame(*cell, request.size);
        }
        frames[request.id] = frame;
        placed.push_back(frame);
        obstacles.push_back(frame);
    }
    return frames;
}

}
