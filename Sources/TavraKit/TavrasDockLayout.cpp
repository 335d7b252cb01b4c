/*
 * Computes where the tiles, separators and glass of the Dock lie, first at rest and then grown
 * around the pointer. layout fits the tile size, centres the resting row and, when magnifying,
 * replaces the resting slots with grown ones, shifted so that the spot under the pointer stays
 * put. The hit tests and the drag order read the slots stored in the result, so they answer for
 * the grown row when there is one.
 */
#include "TavraKit/TavrasDockLayout.hpp"

#include "TavraKit/DockGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras {

using Metrics = TavrasDockLayout::Metrics;

namespace {

constexpr double smallestFittedTile = 8;
constexpr int fittingRounds = 30;

// Falls along a cosine from 1 at distance 0 to 0 at the reach: with a reach of 3, a distance of
// 1.5 gives cos(45°), about 0.71. Testing the reach first also keeps the division away from 0.
double bump(double distance, double reach)
{
    return reach > 0 && distance < reach ? std::cos(distance * std::numbers::pi / 2 / reach) : 0;
}

// Bisects between the smallest tile and the requested one when the latter does not fit, which
// relies on smaller tiles fitting whenever larger ones do. The low end is returned because it
// moves only to sizes that passed; if none passes it stays at 8, even if the row is then too long.
double fittedTile(std::vector<double> const& spans, double requested, double length, double endRoom, Metrics const& metrics)
{
    // The two margins do not add up: the greater one is kept free at both ends.
    double const room = length - 2 * std::max(endRoom, metrics.fitMargin);
    auto const fits = [&](double tile) {
        double const limit = std::min(room, DockGeometry::maxLength(length, tile, metrics.calibration));
        return metrics.length(spans, tile) <= limit && metrics.pitch(tile) > 0;
    };
    if (fits(requested))
        return requested;
    double low = smallestFittedTile;
    double high = requested;
    // Thirty halvings narrow the interval about a billion times, so no tolerance test is needed.
    for (int round = 0; round < fittingRounds; ++round) {
        double const middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}

double Metrics::pitch(double tile) const
{
    return DockGeometry::pitch(tile, calibration);
}

double Metrics::separator(double tile) const
{
    return DockGeometry::separatorLength(tile, calibration);
}

double Metrics::endInset(double tile) const
{
    return DockGeometry::endAllowance(tile, calibration) + calibration.glassEndPadding.at(calibration.rampPosition(tile));
}

Metrics::Glass Metrics::glass(double tile) const
{
    double const x = DockGeometry::rowThickness(tile, calibration);
    return { std::round(calibration.glassEdgeGap.of(x)), DockGeometry::glassThickness(tile, calibration) };
}

double Metrics::length(std::vector<double> const& spans, double tile) const
{
    double total = 2 * endInset(tile);
    for (double span : spans)
        total += span > 0 ? span * pitch(tile) : separator(tile);
    return total;
}

TavrasDockLayout TavrasDockLayout::layout(std::vector<double> const& spans, double tileSize, double length, std::optional<double> magnifiedSize,
    std::optional<double> pointer, double endRoom, Metrics const& metrics)
{
    TavrasDockLayout result;
    double const tile = fittedTile(spans, tileSize, length, endRoom, metrics);
    double const pitch = metrics.pitch(tile);
    double const inset = metrics.endInset(tile);
    double const resting = metrics.length(spans, tile);
    result.tileSize = tile;
    result.iconGap = pitch - tile;
    result.restingGlassLength = resting;
    result.restingGlassStart = (length - resting) / 2;
    result.glassStart = result.restingGlassStart;
    result.glassLength = resting;

    result.slots.reserve(spans.size());
    double at = result.restingGlassStart + inset;
    for (double span : spans) {
        // A span of 2 takes two pitches but keeps the icon size of one tile. The icon size of 0 is
        // what marks a separator in the steps below.
        Slot slot = span > 0 ? Slot { at, span * pitch, tile, span } : Slot { at, metrics.separator(tile), 0, 0 };
        at += slot.length;
        result.slots.push_back(slot);
    }

    double largestShown = tile;
    // The growth is measured from the fitted tile, and a magnified size below it never shrinks the
    // icons.
    double const largest = std::max(tile, magnifiedSize.value_or(tile));
    if (pointer && largest > tile) {
        double const gap = pitch - tile;
        double const grow = largest - tile;
        std::vector<Slot> grown;
        grown.reserve(result.slots.size());
        for (auto const& slot : result.slots) {
            // A wide slot has a flat middle: with a pitch of 50 and a span of 2, half is 25, so a
            // pointer within 25 of its centre counts as distance 0.
            double const half = slot.span > 1 ? (slot.length - pitch) / 2 : 0;
            double const distance = std::max(0.0, std::abs(slot.mid() - *pointer) - half) / pitch;
            double const extra = bump(distance, metrics.magnifyReach) * grow;
            // The gap does not grow with the icon: with a tile of 40, a gap of 10 and an extra of
            // 20, a slot of 50 becomes 70, which is an icon of 60 and the same gap.
            if (slot.iconSize > 0)
                grown.push_back({ 0, slot.length + extra * (slot.length - gap) / tile, slot.iconSize + extra, slot.span });
            else
                grown.push_back({ 0, slot.length * (1 + extra / pitch), 0, slot.span });
        }
        double firstStart = result.restingGlassStart;
        double lastEnd = 0;
        if (!grown.empty()) {
            // The slot under the pointer is the anchor and keeps the pointer at the same share of
            // its length. Resting from 100 to 150 with the pointer at 120, the share is 0.4; grown
            // to 70, the slot starts at 120 - 28 = 92. Clamping makes a pointer beyond the row
            // hold the row's nearer end.
            double const position = std::clamp(*pointer, result.slots.front().start, result.slots.back().end());
            std::size_t anchor = 0;
            for (std::size_t i = 0; i < result.slots.size(); ++i) {
                if (result.slots[i].start <= position)
                    anchor = i;
            }
            double const anchorLength = result.slots[anchor].length;
            double const share = anchorLength == 0 ? 0 : (position - result.slots[anchor].start) / anchorLength;
            double start = position - share * grown[anchor].length;
            for (std::size_t i = 0; i < anchor; ++i)
                start -= grown[i].length;
            largestShown = 0;
            for (auto& slot : grown) {
                slot.start = start;
                start += slot.length;
                largestShown = std::max(largestShown, slot.iconSize);
            }
            firstStart = grown.front().start;
            lastEnd = grown.back().end();
        }
        // The glass may stretch past its resting ends but never pulls inside them.
        result.glassStart = std::min(firstStart - inset, result.restingGlassStart);
        double const glassEnd = std::max(result.restingGlassStart + resting, lastEnd + inset);
        result.glassLength = glassEnd - result.glassStart;
        result.slots = std::move(grown);
    }

    auto const glass = metrics.glass(tile);
    result.edgeGap = glass.near;
    result.thickness = glass.thickness;
    result.iconBase = glass.near + (glass.thickness - tile) / 2;
    result.reach = largestShown + result.iconBase;
    return result;
}

double TavrasDockLayout::magnification(double distance, double largest, double reach)
{
    return 1 + (largest - 1) * bump(distance, reach);
}

double TavrasDockLayout::magnifiedSpread(double tileSize, std::optional<double> magnifiedSize, Metrics const& metrics)
{
    return (metrics.magnifyReach + 0.5) * std::max(0.0, magnifiedSize.value_or(tileSize) - tileSize);
}

// Only the glass extent goes back to rest; slots and reach stay as computed.
TavrasDockLayout TavrasDockLayout::atRest() const
{
    auto copy = *this;
    copy.glassStart = restingGlassStart;
    copy.glassLength = restingGlassLength;
    return copy;
}

// The end is exclusive, so a shared border belongs to the later slot. Separators are found too.
std::optional<int> TavrasDockLayout::slot(double at) const
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].start <= at && at < slots[i].end())
            return static_cast<int>(i);
    }
    return std::nullopt;
}

int TavrasDockLayout::insertionIndex(double at) const
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].mid() > at)
            return static_cast<int>(i);
    }
    return static_cast<int>(slots.size());
}

std::vector<int> TavrasDockLayout::dragOrder(int count, int dragged, double along, IndexRange movable) const
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    if (!movable.contains(dragged) || dragged >= count || static_cast<std::size_t>(count) != slots.size())
        return order;
    order.erase(order.begin() + dragged);
    int target = static_cast<int>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The entries still name the original slots, so the comparison uses their places before
        // the drag.
        if (slots[static_cast<std::size_t>(order[i])].mid() > along) {
            target = static_cast<int>(i);
            break;
        }
    }
    // The dragged tile is already out of the order, so the last place is upper - 1: a movable
    // range of 1 ..< 4 allows 1 to 3.
    target = std::clamp(target, movable.lower, std::max(movable.lower, movable.upper - 1));
    target = std::clamp(target, 0, static_cast<int>(order.size()));
    order.insert(order.begin() + target, dragged);
    return order;
}

}
