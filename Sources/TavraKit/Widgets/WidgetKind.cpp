/*
 * Answers what a kind is called, which sizes and designs it allows and whether it is a system
 * reading, all from one table indexed by the kind. The two `fitting` overloads build on those
 * lists to turn a wanted size or design into an allowed one, which is how `WidgetInstance` keeps
 * its fields consistent. A change to a kind's row therefore also changes how stored widgets of
 * that kind are read. The choices of surfaces and kinds to offer do not use the table.
 */
#include "TavraKit/Widgets/WidgetKind.hpp"

#include <array>
#include <cstdlib>

namespace tavras {

namespace {

using enum WidgetSize;
using Design = WidgetDesign;

// One kind's row. The spans do not own their elements: they point at the constant arrays below,
// which live as long as the program, so callers may keep the returned spans.
struct KindFacts {
    std::string_view title;
    std::span<WidgetSize const> sizes;
    WidgetSize defaultSize;
    std::span<WidgetDesign const> designs;
    bool isSystemStat;
};

// Sizes are listed in ascending order; `fitting` keeps the earlier of two equally near sizes,
// which is the smaller only in this order.
constexpr std::array<WidgetSize, 2> smallMedium { small, medium };
constexpr std::array<WidgetSize, 3> upToLarge { small, medium, large };
constexpr std::array<WidgetSize, 4> allSizes { small, medium, large, extraLarge };

// The first design of each list is the default of the kinds using it, so reordering a list changes
// what a widget without a suitable design shows. No list may be empty, as `defaultDesign` takes
// its front. Some lists are shared: editing `fillDesigns` affects memory, battery and disk.
constexpr std::array clockDesigns { Design::analog, Design::digital, Design::minimal, Design::withWeather, Design::sceneClock };
constexpr std::array calendarDesigns { Design::today, Design::month, Design::week };
constexpr std::array worldClockDesigns { Design::faces, Design::list };
constexpr std::array weatherDesigns { Design::current, Design::large };
constexpr std::array moonDesigns { Design::current, Design::disc };
constexpr std::array progressDesigns { Design::bars, Design::rings };
constexpr std::array quoteDesigns { Design::current, Design::centered };
constexpr std::array noteDesigns { Design::paper, Design::plain };
constexpr std::array countdownDesigns { Design::number, Design::list };
constexpr std::array focusDesigns { Design::number, Design::rings };
constexpr std::array processorDesigns { Design::chart, Design::number, Design::gauge };
constexpr std::array fillDesigns { Design::gauge, Design::bar, Design::number };
constexpr std::array networkDesigns { Design::chart, Design::number };
constexpr std::array energyDesigns { Design::bars, Design::list };
constexpr std::array nowPlayingDesigns { Design::artwork, Design::compact };

KindFacts const& facts(WidgetKind kind)
{
    // Rows must stand in the declaration order of `WidgetKind`, because the enum value is the
    // index. A new kind needs its row at the same position and a larger array size.
    static std::array<KindFacts, 18> const table { {
        { "Clock", upToLarge, small, clockDesigns, false },
        { "Calendar", allSizes, medium, calendarDesigns, false },
        { "World Clocks", allSizes, medium, worldClockDesigns, false },
        { "Weather", smallMedium, small, weatherDesigns, false },
        { "Moon", smallMedium, small, moonDesigns, false },
        { "Day and Year", smallMedium, medium, progressDesigns, false },
        { "Kind Word", upToLarge, medium, quoteDesigns, false },
        { "Note", upToLarge, small, noteDesigns, false },
        { "Countdowns", upToLarge, medium, countdownDesigns, false },
        { "Focus Timer", smallMedium, small, focusDesigns, false },
        { "CPU", upToLarge, small, processorDesigns, true },
        { "GPU", upToLarge, small, processorDesigns, true },
        { "Memory", smallMedium, small, fillDesigns, true },
        { "Battery", smallMedium, small, fillDesigns, true },
        { "Network", smallMedium, small, networkDesigns, true },
        { "Disk", smallMedium, small, fillDesigns, true },
        { "Energy-Heavy Apps", upToLarge, small, energyDesigns, true },
        { "Now Playing", upToLarge, medium, nowPlayingDesigns, false },
    } };
    return table[static_cast<std::size_t>(kind)];
}

}

std::string_view title(WidgetKind kind)
{
    return facts(kind).title;
}

std::span<WidgetSize const> sizes(WidgetKind kind)
{
    return facts(kind).sizes;
}

WidgetSize defaultSize(WidgetKind kind)
{
    return facts(kind).defaultSize;
}

WidgetSize fitting(WidgetKind kind, WidgetSize wanted)
{
    auto const allowed = sizes(kind);
    // Guards `front()` below; each row of the table now lists at least two sizes.
    if (allowed.empty())
        return defaultSize(kind);
    // Distance counts enum steps. For a moon widget wanted large, small is two steps away and
    // medium one, so medium is chosen. The present lists start at small and have no gaps, so a
    // size they lack ends up at their largest.
    auto const distance = [wanted](WidgetSize size) { return std::abs(static_cast<int>(size) - static_cast<int>(wanted)); };
    auto best = allowed.front();
    for (auto size : allowed) {
        if (size == wanted)
            return size;
        // Strictly less, so a tie leaves the earlier size in place.
        if (distance(size) < distance(best))
            best = size;
    }
    return best;
}

std::span<WidgetDesign const> designs(WidgetKind kind)
{
    return facts(kind).designs;
}

WidgetDesign defaultDesign(WidgetKind kind)
{
    return designs(kind).front();
}

WidgetDesign fitting(WidgetKind kind, std::optional<WidgetDesign> wanted)
{
    // No wish and a wish the kind does not offer end the same way: a note asked for the analog
    // design gets paper.
    if (wanted) {
        for (auto design : designs(kind)) {
            if (design == *wanted)
                return design;
        }
    }
    return defaultDesign(kind);
}

bool isSystemStat(WidgetKind kind)
{
    return facts(kind).isSystemStat;
}

std::string_view sizeSegmentTitle(WidgetKind kind, WidgetSize size)
{
    // Compares only the number of sizes, so calendar and world clocks get S, M, L and XL while the
    // other kinds get full titles.
    return sizes(kind).size() == allSizes.size() ? shortTitle(size) : title(size);
}

// The kind plays no part: each one may go to the desktop, and to the Dock row while that is shown.
std::vector<WidgetSurface> offeredSurfaces(WidgetKind, bool tavrasDockShown)
{
    if (tavrasDockShown)
        return { WidgetSurface::desktop, WidgetSurface::dock };
    return { WidgetSurface::desktop };
}

// The surface is ignored, so desktop and Dock are offered the same kinds; only the battery depends
// on the machine.
std::vector<WidgetKind> WidgetKinds::offered(WidgetSurface, bool hasBattery)
{
    std::vector<WidgetKind> kinds;
    for (auto kind : platform::allCases<WidgetKind>()) {
        if (kind != WidgetKind::battery || hasBattery)
            kinds.push_back(kind);
    }
    return kinds;
}

}
