/*
 * Brings the Dock row's slots in line with the widgets now placed there. Existing slots are
 * carried over first and new ones appended, so the arrangement survives widgets coming and going.
 */
#include "TavraKit/Widgets/DockRowWidgets.hpp"

#include "Platform/EnumTable.hpp"

#include <algorithm>

namespace tavras {

int DockRowWidgets::span(WidgetSize size)
{
    switch (size) {
    case WidgetSize::small:
        return 1;
    case WidgetSize::medium:
        return 2;
    case WidgetSize::large:
        return 3;
    case WidgetSize::extraLarge:
        return 4;
    }
    return 1;
}

std::vector<TavrasDockWidgetSlot> DockRowWidgets::slots(std::vector<TavrasDockWidgetSlot> const& current, std::vector<WidgetInstance> const& instances)
{
    auto const rowInstance = [&](std::string const& id) -> WidgetInstance const* {
        // The place is checked along with the id, so a widget moved back to the desktop loses its
        // slot.
        auto const found = std::ranges::find_if(instances, [&](WidgetInstance const& widget) { return widget.place().isDock() && widget.id() == id; });
        return found == instances.end() ? nullptr : &*found;
    };
    std::vector<TavrasDockWidgetSlot> result;
    for (auto const& slot : current) {
        // The slot keeps its own span and index, even when the widget's size would now ask for
        // another span.
        if (auto const* widget = rowInstance(slot.id))
            result.push_back({ slot.id, std::string(platform::rawValue(widget->kind())), slot.span, slot.index });
    }
    for (auto const& widget : instances) {
        if (!widget.place().isDock())
            continue;
        bool const hasSlot = std::ranges::any_of(current, [&](auto const& slot) { return slot.id == widget.id(); });
        // New slots share one index and follow the order of the widgets.
        if (!hasSlot)
            result.push_back({ widget.id(), std::string(platform::rawValue(widget.kind())), span(widget.size()), appendedIndex });
    }
    std::erase_if(result, [](TavrasDockWidgetSlot const& slot) { return !slot.isValid(); });
    return result;
}

}
