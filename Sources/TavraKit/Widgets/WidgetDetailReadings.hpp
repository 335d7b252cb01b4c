#pragma once

#include "TavraKit/UsageMeasure.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavras {

namespace CounterRate {

// Bytes per second between two readings of a counter; 0 when it went
// backwards (a reset) or no time passed.
double perSecond(std::uint64_t from, std::uint64_t to, double seconds);

}

namespace GPUClients {

// The process of a graphics-driver client from its creator text "pid 123, Name".
std::optional<std::int32_t> pid(std::string_view creator);

}

// Whether the kind opens a details panel.
bool hasDetails(WidgetKind kind);
// The measure its details rank apps by, if any.
std::optional<UsageMeasure> appMeasure(WidgetKind kind);

}
