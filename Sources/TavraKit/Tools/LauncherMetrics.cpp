/*
 * Derives the page area and the grid from a size and the settings: column and row counts come
 * first, the cells divide the area by them, and the icon is then limited by the cells.
 */
#include "TavraKit/Tools/LauncherMetrics.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

// Rounds down, so 101.9 gives 100 and the cells together do not exceed the page.
double even(double value)
{
    return 2 * std::floor(value * 0.5);
}

// Truncated toward zero and clamped, done in doubles so that no page area
// can overflow an integer.
int automaticCount(double length, double cell, LauncherSettings::IntRange range)
{
    double const count = std::trunc(length / cell);
    // Written as a negation so that a NaN also takes the lower bound instead of reaching the
    // integer cast.
    if (!(count >= range.lower))
        return range.lower;
    return static_cast<int>(std::min(count, static_cast<double>(range.upper)));
}

}

platform::Rect LauncherMetrics::pagesFrame(double width, double height)
{
    double const margin = std::max(even(width * 0.07), 40.0);
    return { margin, topInset, std::max(width - 2 * margin, 100.0), std::max(height - topInset - bottomInset, 100.0) };
}

LauncherMetrics LauncherMetrics::make(double pagesWidth, double pagesHeight, LauncherSettings const& settings)
{
    double const cell = cellFactor * settings.iconSize;
    LauncherMetrics m;
    m.columns = settings.columns.value_or(automaticCount(pagesWidth, cell, LauncherSettings::columnRange));
    m.rows = settings.rows.value_or(automaticCount(pagesHeight, cell, LauncherSettings::rowRange));
    m.cellWidth = even(pagesWidth / m.columns);
    m.cellHeight = even(pagesHeight / m.rows);
    // Ten columns over 1000 points make cells 100 wide, so a wished 128 falls to 68 at most.
    m.iconSize = even(std::min({ m.cellHeight / cellFactor, m.cellWidth / cellFactor, settings.iconSize }));
    return m;
}

}
