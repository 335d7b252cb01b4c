#pragma once

#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/Widgets/WidgetDesign.hpp"

#include <optional>

// The paper colours of a note in the `paper` design, mixed from the accent.
namespace tavras::NotePaper {

std::optional<RGBAColor> color(WidgetDesign design, bool dark, RGBAColor accent);
std::optional<RGBAColor> band(WidgetDesign design, bool dark, RGBAColor accent);

}
