/*
 * Looks up each model's title, display and notch in one table, and derives from it the values a
 * screen with that notch would report.
 */
#include "TavraKit/NotchModel.hpp"

#include <array>

namespace tavras {

namespace {

struct ModelFacts {
    std::string_view title;
    PointSize display;
    PointSize notch;
};

// The rows follow the order of NotchModel, because factsOf uses the enumerator's value as the
// index.
constexpr std::array<ModelFacts, 4> models { {
    { "MacBook Air 13.6\"", { 1470, 956 }, { 187, 32 } },
    { "MacBook Pro 14\"", { 1512, 982 }, { 185, 32 } },
    { "MacBook Air 15.3\"", { 1710, 1112 }, { 194, 33 } },
    { "MacBook Pro 16\"", { 1728, 1117 }, { 185, 32 } },
} };

ModelFacts const& factsOf(NotchModel model)
{
    return models[static_cast<std::size_t>(model)];
}

}

std::string_view title(NotchModel model)
{
    return factsOf(model).title;
}

PointSize defaultDisplay(NotchModel model)
{
    return factsOf(model).display;
}

PointSize notchSize(NotchModel model)
{
    return factsOf(model).notch;
}

ReportedNotch reported(NotchModel model, DockRect const& display)
{
    auto const notch = notchSize(model);
    // The 13.6-inch Air on its default display leaves (1470 - 187) / 2 = 641.5 on each side.
    double const side = (display.width - notch.width) / 2;
    return { notch.height, side, side };
}

}
