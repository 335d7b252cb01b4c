#pragma once

#include "Platform/Layers/Layer.hpp"
#include "TavraKit/MenuBarStyle.hpp"

#include <memory>

namespace tavras::MenuBarTintLayer {

// The layer that paints a look's menu bar tint: a gradient along the style's
// direction, or the first colour plain (a fading style's fade is run
// elsewhere). The caller sizes it to the strip.
std::shared_ptr<platform::Layer> make(MenuBarStyle const& style);

}
