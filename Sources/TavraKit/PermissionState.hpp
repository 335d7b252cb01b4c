#pragma once

#include <string_view>

namespace tavras {

// The state of one permission the app needs.
enum class PermissionState { allowed, notAsked, denied, unknown };

// The next step the app offers for a permission: `ask` lets the system show
// its own prompt, `openSettings` opens the permission's pane.
enum class PermissionStep { nothing, ask, openSettings };

constexpr std::string_view label(PermissionState state)
{
    switch (state) {
    case PermissionState::allowed:
        return "On";
    case PermissionState::notAsked:
        return "Not asked yet";
    case PermissionState::denied:
        return "Off";
    case PermissionState::unknown:
        return "Asked when needed";
    }
    return {};
}

constexpr PermissionStep step(PermissionState state)
{
    switch (state) {
    case PermissionState::notAsked:
        return PermissionStep::ask;
    case PermissionState::denied:
        return PermissionStep::openSettings;
    case PermissionState::allowed:
    case PermissionState::unknown:
        return PermissionStep::nothing;
    }
    return PermissionStep::nothing;
}

}
