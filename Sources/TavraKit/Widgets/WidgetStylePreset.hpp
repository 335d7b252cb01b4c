#pragma once

#include "TavraKit/Widgets/WidgetStyle.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// A ready-made widget style offered by name.
struct WidgetStylePreset {
    std::string id;
    std::string name;
    WidgetStyle style;

    // "solid", "dark" and "clear", in that order.
    static std::vector<WidgetStylePreset> const& all();
    // The preset whose style this is exactly.
    static std::optional<WidgetStylePreset> matching(WidgetStyle const& style);

    bool operator==(WidgetStylePreset const&) const = default;
};

}
