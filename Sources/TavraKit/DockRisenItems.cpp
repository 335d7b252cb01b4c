/*
 * Finds icons standing out of their row by comparing each one's two edges across the row with the
 * median edges. With too few usable icons for a median, it checks all of them against the list's
 * own bounds instead. Indices refer to the caller's vector throughout, even after empty rectangles
 * are skipped.
 */
#include "TavraKit/DockRisenItems.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DockRisenItems {

namespace {

// Needs at least one value, which the minimum of three kept icons ensures.
double median(std::vector<double> values)
{
    // Undefined values sort last, so sorting stays well defined.
    std::sort(values.begin(), values.end(), [](double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; });
    std::size_t const n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::size_t> outside(DockRect list, std::vector<DockRect> const& items)
{
    std::vector<std::size_t> result;
    if (!(list.width > 0 && list.height > 0))
        return result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        DockRect const& item = items[i];
        if (item.minX < list.minX - slop || item.minY < list.minY - slop || item.maxX() > list.maxX() + slop || item.maxY() > list.maxY() + slop)
            result.push_back(i);
    }
    return result;
}

}

std::vector<std::size_t> risen(DockRect list, std::vector<DockRect> const& items)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].width > 0 && items[i].height > 0)
            kept.push_back(i);
    if (kept.size() < 3)
        return outside(list, items);

    // A wide list is a horizontal row, whose icons rise along y; a tall one is compared along x.
    bool const acrossY = list.width >= list.height;
    auto const low = [&](DockRect const& r) { return acrossY ? r.minY : r.minX; };
    auto const high = [&](DockRect const& r) { return acrossY ? r.maxY() : r.maxX(); };
    std::vector<double> lows;
    std::vector<double> highs;
    for (std::size_t i : kept) {
        lows.push_back(low(items[i]));
        highs.push_back(high(items[i]));
    }
    double const lowMedian = median(lows);
    double const highMedian = median(highs);

    std::vector<std::size_t> result;
    // Both edges must be off, so an icon that merely grew from a shared baseline does not count.
    // With medians 10 and 50, an icon from 30 to 70 has risen, but one from 10 to 60 has not.
    for (std::size_t i : kept)
        if (std::abs(low(items[i]) - lowMedian) > slop && std::abs(high(items[i]) - highMedian) > slop)
            result.push_back(i);
    return result;
}

}
