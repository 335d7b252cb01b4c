#pragma once

#include "TavraKit/TavrasDockWidgetSlot.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <vector>

namespace tavras {

// The Tavras Dock row's slots as the row's widgets ask for them.
namespace DockRowWidgets {

// Index given to a slot made for a widget that had none: after every other.
inline constexpr int appendedIndex = 1000;

// Cells a widget of the size takes in the row: 1 to 4.
int span(WidgetSize size);

// Slots of row widgets, in order, taking their widget's kind; then a slot
// for each row widget that has none; invalid slots are dropped.
std::vector<TavrasDockWidgetSlot> slots(std::vector<TavrasDockWidgetSlot> const& current, std::vector<WidgetInstance> const& instances);

}

}
