#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// A frame in the window list's coordinates.
struct WindowRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // An empty overlap has width or height 0 (each on its own).
    WindowRect intersection(WindowRect const& other) const;

    bool operator==(WindowRect const&) const = default;
};

// One window of the window server's list (lists are front-most first).
struct ScreenWindowInfo {
    std::int64_t number = 0;
    std::int32_t ownerPID = 0;
    std::optional<std::string> ownerName;
    std::int64_t layer = 0;
    WindowRect bounds;
    double alpha = 1;
    bool isOnScreen = true;

    bool operator==(ScreenWindowInfo const&) const = default;
};

// The window that stays bright while the screen dims for focus work.
namespace FocusWindowPicker {

inline constexpr double minimumAlpha = 0.05;
inline constexpr double minimumSide = 50;

bool isCandidate(ScreenWindowInfo const& window, std::vector<WindowRect> const& displays);
// The app's front-most candidate, else one of its helper process
// ("<name> Helper…"); the product's own windows are excluded.
std::optional<ScreenWindowInfo> frontWindow(std::vector<ScreenWindowInfo> const& windows, std::int32_t appPID, std::optional<std::string> const& appName, std::set<std::int64_t> const& excluding, std::vector<WindowRect> const& displays);
// Whether the dim windows are the ones directly below the bright window in its layer.
bool isDim(std::set<std::int64_t> const& dimWindows, std::int64_t brightWindow, std::vector<ScreenWindowInfo> const& windows);

}

}
