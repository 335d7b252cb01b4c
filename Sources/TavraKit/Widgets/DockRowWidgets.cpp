#include "TavraKit/Widgets/DockRowWidgets.hpp"

#include "Platform/EnumTable.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include <algorithm>

namespace tavras {

namespace {

    // Where a new slot goes until the Dock places it.
    constexpr int newSlotIndex = 1000;

}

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

std::vector<TavrasDockWidgetSlot> DockRowWidgets::slots(std::vector<TavrasDockWidgetSlot> const& previous, std::vector<WidgetInstance> const& widgets)
{
    std::vector<WidgetInstance const*> inDock;
    for (auto const& widget : widgets)
        if (widget.place().isDock())
            inDock.push_back(&widget);
    std::vector<TavrasDockWidgetSlot> result;
    for (auto const& slot : previous) {
        auto const found = std::find_if(inDock.begin(), inDock.end(), [&](auto const* w) { return w->id() == slot.id; });
        if (found != inDock.end())
            result.push_back({ slot.id, std::string(platform::rawValue((*found)->kind())), slot.span, slot.index });
    }
    auto const kept = result.size();
    for (auto const* widget : inDock) {
        bool const has = std::any_of(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(kept), [&](auto const& s) { return s.id == widget->id(); });
        if (!has)
            result.push_back({ widget->id(), std::string(platform::rawValue(widget->kind())), span(widget->size()), newSlotIndex });
    }
    std::erase_if(result, [](auto const& slot) { return !slot.isValid(); });
    return result;
}

}
