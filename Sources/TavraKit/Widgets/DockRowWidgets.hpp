#pragma once

#include "TavraKit/TavrasDockWidgetSlot.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"

#include <vector>

namespace tavras {

class WidgetInstance;

// Keeps the Dock's widget slots in step with the widgets placed in its row.
namespace DockRowWidgets {

// Tile widths: small 1 … extra large 4.
int span(WidgetSize size);
// Slots of widgets still in the row keep their span and place; widgets new to
// the row are appended; invalid slots are dropped.
std::vector<TavrasDockWidgetSlot> slots(std::vector<TavrasDockWidgetSlot> const& previous, std::vector<WidgetInstance> const& widgets);

}

}
