#pragma once

#include "Platform/Geometry.hpp"

#include <optional>

namespace tavras {

// Where the history panel opens: below the text caret, or at the pointer,
// kept inside the visible area (y up).
namespace ClipboardPanelPlacement {

inline constexpr double gap = 6;

platform::Rect frame(platform::Size size, std::optional<platform::Rect> const& caret, platform::Point pointer, platform::Rect const& visible);

}

}
