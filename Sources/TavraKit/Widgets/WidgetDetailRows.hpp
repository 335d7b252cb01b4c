#pragma once

#include "TavraKit/Widgets/WidgetFaceParts.hpp"

#include <vector>

namespace tavras {

struct WidgetData;

// The rows of a world-clocks or countdowns details panel.
namespace WidgetDetailRows {

// One row per world clock: city, then the time and its offset.
std::vector<widgetface::Row> worldClocks(WidgetData const& data);
// Countdowns from today on, soonest first: title, then the date and the days to go.
std::vector<widgetface::Row> countdowns(WidgetData const& data);

}

}
