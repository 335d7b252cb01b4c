/*
 * Keeps the Dock row's slots and the widget instances in step. adoptDockTiles() turns slots of the
 * former tile kinds into widgets or drops them, and reconcileDockRow() removes the widgets whose
 * slots have gone, then works out the slots anew from the widgets that remain.
 */
#include "TavraKit/AppSettings.hpp"
#include "TavraKit/Widgets/DockRowWidgets.hpp"

#include <algorithm>
#include <set>

namespace tavras {

namespace {

constexpr std::string_view formerTilePrefix = "tile.";
constexpr std::string_view formerNowPlayingTile = "tile.nowPlaying";
constexpr std::string_view migratedNowPlayingID = "migrated-nowPlaying";

}

void AppSettings::adoptDockTiles()
{
    std::vector<TavrasDockWidgetSlot> kept;
    for (auto slot : tavrasDockWidgets) {
        if (!slot.kind.starts_with(formerTilePrefix)) {
            kept.push_back(std::move(slot));
            continue;
        }
        // Just the now-playing tile has a successor. It is dropped too when the widget already
        // exists, so a second such tile adds no duplicate, or when the widget limit is reached.
        if (slot.kind != formerNowPlayingTile || widgets.instance(migratedNowPlayingID) || widgets.instances.size() >= DesktopWidgets::maxInstances)
            continue;
        widgets.instances.insert(widgets.instances.begin(),
            WidgetInstance::make(std::string(migratedNowPlayingID), WidgetKind::nowPlaying, fitting(WidgetKind::nowPlaying, WidgetSize::medium),
                WidgetDesign::artwork, std::nullopt, std::nullopt, {}, WidgetPlace::dockRow()));
        // The new slot carries the widget's identifier, which links the two, and keeps the old
        // tile's index.
        kept.push_back({ std::string(migratedNowPlayingID), std::string(platform::rawValue(WidgetKind::nowPlaying)), 1, slot.index });
    }
    tavrasDockWidgets = std::move(kept);
}

void AppSettings::reconcileDockRow(std::vector<TavrasDockWidgetSlot> const& previousSlots)
{
    // Slots that were there before and are gone now: with A and B before and B now, this holds A.
    std::set<std::string> removed;
    for (auto const& slot : previousSlots) {
        if (std::ranges::none_of(tavrasDockWidgets, [&](auto const& current) { return current.id == slot.id; }))
            removed.insert(slot.id);
    }
    // A widget has to be in the Dock still to be erased; one that lost its slot by moving
    // elsewhere is kept.
    std::erase_if(widgets.instances, [&](WidgetInstance const& widget) { return widget.place().isDock() && removed.contains(widget.id()); });
    // Has to follow the erasing, so that the removed widgets aren't among the instances the slots
    // are worked out from.
    tavrasDockWidgets = DockRowWidgets::slots(tavrasDockWidgets, widgets.instances);
}

}
