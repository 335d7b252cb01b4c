#pragma once

// For Platform's own .cpp files: the text layer's drawing on a Cairo context.

#include "Platform/TextLayout.hpp"

#include <cairo.h>

namespace tavras::platform::textlayer {

// Shows the line with its origin at `origin` of the context's y-up user
// space, in the context's current source.
void show(cairo_t* cr, std::string_view text, TextStyle const& style, Point origin);

}
