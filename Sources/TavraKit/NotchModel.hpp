#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/DockRect.hpp"
#include "TavraKit/PointSize.hpp"

#include <string_view>

namespace tavras {

// The notched laptops, with their default display and notch, so a model's
// notch can be placed where no real notch exists.
enum class NotchModel { air13, pro14, air15, pro16 };

constexpr platform::EnumTable<NotchModel, 4> storedTexts(NotchModel)
{
    using enum NotchModel;
    return { "NotchModel", { { { air13, "air13" }, { pro14, "pro14" }, { air15, "air15" }, { pro16, "pro16" } } } };
}

// What the system would report for a screen with this model's notch.
struct ReportedNotch {
    double safeAreaTop = 0;
    double leftAreaWidth = 0;
    double rightAreaWidth = 0;
    bool operator==(ReportedNotch const&) const = default;
};

std::string_view title(NotchModel model);
PointSize defaultDisplay(NotchModel model);
PointSize notchSize(NotchModel model);
// The model's notch centred at the top of `display`.
ReportedNotch reported(NotchModel model, DockRect const& display);

}
