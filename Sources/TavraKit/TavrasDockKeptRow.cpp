/*
 * Builds one row from the kept apps and the widget slots: the apps go in first, then each valid
 * slot is inserted at its index.
 */
#include "TavraKit/TavrasDockKeptRow.hpp"

#include "TavraKit/TavrasDockItems.hpp"

#include <algorithm>

namespace tavras::TavrasDockItems::detail {

std::vector<KeptEntry> keptEntries(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets)
{
    std::vector<KeptEntry> row;
    row.reserve(apps.size() + widgets.size());
    for (auto const& app : apps) {
        if (!isFinder(app.bundleID, app.path))
            row.push_back({ app, std::nullopt, 0 });
    }
    std::vector<TavrasDockWidgetSlot> slots;
    std::copy_if(widgets.begin(), widgets.end(), std::back_inserter(slots), [](auto const& slot) { return slot.isValid(); });
    // Going upwards, each index also counts the widgets already inserted. Of two equal indexes
    // inside the row, the later slot ends up in front.
    std::stable_sort(slots.begin(), slots.end(), [](auto const& a, auto const& b) { return a.index < b.index; });
    for (auto& slot : slots) {
        // An index past the end appends: 9 in a row of 3 becomes 3.
        auto const place = std::min<std::size_t>(static_cast<std::size_t>(slot.index), row.size());
        row.insert(row.begin() + static_cast<std::ptrdiff_t>(place), KeptEntry { std::nullopt, std::move(slot), static_cast<int>(place) });
    }
    return row;
}

}
