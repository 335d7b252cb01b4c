#pragma once

// The kept row shared by the row builder and the kept-tile edits: the kept
// apps without the Finder, with the valid widget slots inserted by index.
// For TavrasDockItems' own sources only.

#include "TavraKit/TavrasDockApp.hpp"
#include "TavraKit/TavrasDockWidgetSlot.hpp"

#include <optional>
#include <vector>

namespace tavras::TavrasDockItems::detail {

struct KeptEntry {
    std::optional<TavrasDockApp> app;
    std::optional<TavrasDockWidgetSlot> widget;
    // For a widget: the place it was inserted at, before later insertions.
    int insertedAt = 0;

    bool isApp() const { return app.has_value(); }
};

std::vector<KeptEntry> keptEntries(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets);

}
