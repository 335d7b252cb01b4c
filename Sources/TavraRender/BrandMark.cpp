#include "TavraRender/BrandMark.hpp"

#include "Platform/DrawingContext.hpp"
#include "TavraRender/RibbonT.hpp"

#include <algorithm>

namespace tavras::BrandMark {

namespace {

// The box in the 18-point square that the mark fills.
constexpr platform::Rect markBox { 1.1, 0.9, 15.8, 16.2 };
// The mark is slimmer than the icon's letter, so it stays open at 18 points.
constexpr double markStrokeWidth = 11;

}

platform::ImageHandle bitmap(int scale, platform::GraphicsColor color)
{
    if (scale < 1)
        return nullptr;
    int const side = static_cast<int>(pointSize) * scale;
    auto context = platform::DrawingContext::bitmap(side, side);
    if (!context)
        return nullptr;
    context->translate(0, side);
    context->scale(scale, -scale);
    auto const style = RibbonT::ribbonStroke(markStrokeWidth);
    auto const outline = platform::strokeBounds(RibbonT::spine(), style);
    double const fit = std::min(markBox.width / outline.width, markBox.height / outline.height);
    context->translate(markBox.midX(), markBox.midY());
    context->scale(fit, fit);
    context->translate(-outline.midX(), -outline.midY());
    context->setStrokeStyle(style);
    context->setStrokeColor(color);
    context->stroke(RibbonT::spine());
    return context->makeImage(scale);
}

}
