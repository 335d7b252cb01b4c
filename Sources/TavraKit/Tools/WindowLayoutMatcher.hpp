#pragma once

#include "TavraKit/ScreenRect.hpp"
#include "TavraKit/Tools/SavedWindow.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// One window open now, as the caller lists it.
struct OpenWindow {
    std::string bundleID;
    // Numbered like SavedWindow::index.
    int index = 0;
    std::string title;

    bool operator==(OpenWindow const&) const = default;
};

// One display now.
struct DisplayRoom {
    std::optional<std::string> id;
    ScreenRect visible;

    bool operator==(DisplayRoom const&) const = default;
};

// Which open window each saved window is, which display takes it and where.
namespace WindowLayoutMatcher {

struct Pair {
    std::size_t saved = 0;
    std::size_t open = 0;
    bool operator==(Pair const&) const = default;
};

// First by app and exact title, then the rest by their order in the app;
// pairs sorted by the saved window.
std::vector<Pair> match(std::vector<SavedWindow> const& saved, std::vector<OpenWindow> const& open);
// The display named by the saved window, else the first one.
std::optional<DisplayRoom> display(SavedWindow const&, std::vector<DisplayRoom> const& displays);
// The saved frame held inside that display, scaled first when its visible
// frame changed since the layout was saved.
std::optional<ScreenRect> frame(SavedWindow const&, std::vector<DisplayRoom> const& displays);

}

}
