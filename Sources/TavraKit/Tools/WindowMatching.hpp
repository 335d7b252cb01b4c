#pragma once

#include "TavraKit/DockRect.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Ties together the system's differing lists of windows: which window of
// one list is which of another, which are only background tabs, which
// minimised windows are tabs folded into one, which Dock tile is which.
namespace WindowMatching {

// Frames within this many points on position and size are the same place.
inline constexpr double tolerance = 2;
// The room a tab bar takes between the tabs of one window.
inline constexpr double tabBarSlack = 64;

struct Window {
    std::string title;
    DockRect frame;
    bool operator==(Window const&) const = default;
};

struct Listed {
    DockRect frame;
    bool isMinimized = false;
    int tabCount = 1;
    bool operator==(Listed const&) const = default;
};

// For each captured window, its partner's index: same title and place, then
// same place, then same non-empty title.
std::vector<std::optional<std::size_t>> pair(std::vector<Window> const& captured, std::vector<Window> const& accessible);
bool isBackgroundTab(Window const&, std::vector<Window> const& listed);
// The indices that remain once extra tabs of minimised windows are folded away.
std::vector<std::size_t> foldingMinimizedTabs(std::vector<Listed> const& windows);
std::vector<std::optional<std::size_t>> pairMinimized(std::vector<std::string> const& dockTitles, std::vector<std::string> const& windowTitles);

}

}
