#pragma once

#include "TavraKit/DockWidgetKind.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"

namespace tavras {

// The desktop widget kind whose face a look's Dock widget tile shows.
constexpr WidgetKind widgetKind(DockWidgetKind kind)
{
    switch (kind) {
    case DockWidgetKind::clock:
        return WidgetKind::clock;
    case DockWidgetKind::date:
        return WidgetKind::calendar;
    case DockWidgetKind::weather:
        return WidgetKind::weather;
    case DockWidgetKind::cpu:
        return WidgetKind::cpu;
    case DockWidgetKind::battery:
        return WidgetKind::battery;
    }
    return WidgetKind::clock;
}

}
