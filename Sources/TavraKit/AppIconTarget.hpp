#pragma once

#include "TavraKit/AppIconLook.hpp"
#include "TavraKit/AppIconRestoreReason.hpp"

#include <optional>

namespace tavras {

struct AppIconSettings;

// What the Mac's app icons should show, and why they go back when they do.
struct AppIconTarget {
    AppIconLook look;
    std::optional<AppIconRestoreReason> restoreReason;

    static AppIconTarget of(AppIconSettings const& settings, bool sceneOn, bool acrossMac);

    bool operator==(AppIconTarget const&) const = default;
};

}
