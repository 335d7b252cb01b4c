/*
 * Decides where a window goes when its frame lies under the dock strip. The geometry is in
 * cleared, which gives a frame only for windows that fill the visible area or a half of it along
 * the dock's edge. On top of it, next and zoomFromUnderDock add the memory of a zoom: they hold no
 * state, so the caller must store the returned Zoom and pass it back.
 */
#include "TavraKit/WindowClearanceRule.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::WindowClearanceRule {

namespace {

bool near(double a, double b)
{
    return std::abs(a - b) <= snap;
}

}

std::optional<DockRect> cleared(DockRect f, DockRect v, DockRect s, DockOrientation edge, bool dockHidesItself)
{
    if (dockHidesItself)
        return std::nullopt;
    bool const overlapsAcross = edge == DockOrientation::bottom ? f.minX < v.maxX() && v.minX < f.maxX() : f.minY < v.maxY() && v.minY < f.maxY();
    if (!overlapsAcross)
        return std::nullopt;
    switch (edge) {
    case DockOrientation::bottom: {
        // The window must start at the dock's edge and reach the far side or the middle, each
        // within snap; a half on the far side never meets the strip.
        if (!near(f.minY, v.minY) || !(near(f.maxY(), v.maxY()) || near(f.maxY(), v.midY())))
            return std::nullopt;
        // Clamped to the visible area, so a strip beyond it cannot push the window out.
        double const top = std::min(std::max(v.minY, s.maxY()), v.maxY());
        if (f.minY >= top)
            return std::nullopt;
        // The gap to the edge is kept and the far side stays put, so the height shrinks: with
        // v.minY 0, strip top 80 and f.minY 10, the window starts at 90.
        double const minY = top + std::max(f.minY - v.minY, 0.0);
        return DockRect { f.minX, minY, f.width, f.maxY() - minY };
    }
    case DockOrientation::left: {
        if (!near(f.minX, v.minX) || !(near(f.maxX(), v.maxX()) || near(f.maxX(), v.midX())))
            return std::nullopt;
        double const inner = std::min(std::max(v.minX, s.maxX()), v.maxX());
        if (f.minX >= inner)
            return std::nullopt;
        double const minX = inner + std::max(f.minX - v.minX, 0.0);
        return DockRect { minX, f.minY, f.maxX() - minX, f.height };
    }
    case DockOrientation::right: {
        if (!near(f.maxX(), v.maxX()) || !(near(f.minX, v.minX) || near(f.minX, v.midX())))
            return std::nullopt;
        double const inner = std::max(std::min(s.minX, v.maxX()), v.minX);
        if (f.maxX() <= inner)
            return std::nullopt;
        double const maxX = inner - std::max(v.maxX() - f.maxX(), 0.0);
        return DockRect { f.minX, f.minY, maxX - f.minX, f.height };
    }
    }
    return std::nullopt;
}

std::optional<Move> next(DockRect frame, std::optional<DockRect> settled, double settledFor, std::optional<Zoom> const& zoom,
    DockRect visible, DockRect strip, DockOrientation edge, bool dockHidesItself)
{
    auto const clear = cleared(frame, visible, strip, edge, dockHidesItself);
    if (!clear)
        return std::nullopt;
    if (!settled)
        return Move { *clear, std::nullopt };
    // The settled frame is not the remembered cleared place, so this is a first zoom and that
    // frame is the one to return to.
    if (!zoom || !isClose(*settled, zoom->cleared))
        return Move { *clear, Zoom { *settled, *clear } };
    // Still settling from the last move: the frame from before the zoom holds.
    if (settledFor < restingTime)
        return Move { *clear, Zoom { zoom->before, *clear } };
    // Zoomed again from the cleared place to the same place: the second zoom
    // puts the window back.
    if (isClose(*clear, zoom->cleared))
        return Move { zoom->before, std::nullopt };
    return Move { *clear, Zoom { *settled, *clear } };
}

std::optional<Move> zoomFromUnderDock(DockRect to, DockRect rested, double restedFor, DockRect visible, DockRect strip, DockOrientation edge)
{
    // Left to next when the target itself needs clearing; a short rest or a target close to the
    // old frame is no zoom.
    if (restedFor < restingTime || isClose(to, rested) || cleared(to, visible, strip, edge, false))
        return std::nullopt;
    auto const clear = cleared(rested, visible, strip, edge, false);
    if (!clear)
        return std::nullopt;
    // The target is stored as the frame before, so the next zoom brings the window there.
    return Move { *clear, Zoom { to, *clear } };
}

bool isClose(DockRect a, DockRect b)
{
    return std::abs(a.minX - b.minX) <= 2.0 && std::abs(a.minY - b.minY) <= 2.0 && std::abs(a.width - b.width) <= 2.0
        && std::abs(a.height - b.height) <= 2.0;
}

}
