#pragma once

#include "TavraKit/Tools/RestoreStep.hpp"
#include "TavraKit/Tools/SavedWindow.hpp"
#include "TavraKit/Tools/WindowLayoutMatcher.hpp"

#include <cstddef>
#include <vector>

namespace tavras {

namespace WindowRestorePlan {

// Nothing when the window cannot be placed or is in full screen where it belongs.
std::vector<RestoreStep> steps(SavedWindow const&, WindowState const& now, std::vector<DisplayRoom> const& displays);
// Plans without full-screen changes first, each group in its own order.
std::vector<std::size_t> order(std::vector<std::vector<RestoreStep>> const& plans);

}

}
