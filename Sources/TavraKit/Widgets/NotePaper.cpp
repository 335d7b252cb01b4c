/*
 * Mixes a note's paper colour from the accent, with separate amounts for dark and light, then
 * mixes the band from that paper. Designs other than paper get neither.
 */
#include "TavraKit/Widgets/NotePaper.hpp"

namespace tavras::NotePaper {

std::optional<RGBAColor> color(WidgetDesign design, bool dark, RGBAColor accent)
{
    if (design != WidgetDesign::paper)
        return std::nullopt;
    if (dark)
        return accent.mixed({ 30, 28, 38, 255 }, 0.74);
    return accent.mixed(RGBAColor::white, 0.8);
}

std::optional<RGBAColor> band(WidgetDesign design, bool dark, RGBAColor accent)
{
    auto const paper = color(design, dark, accent);
    if (!paper)
        return std::nullopt;
    return accent.mixed(*paper, dark ? 0.35 : 0.3);
}

}
