#pragma once

#include "TavraKit/AppIconBlock.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// What a pass did to one app.
struct AppIconOutcome {
    enum class Kind { blocked, changed, alreadySet, restored, keptOwnIcon, needsAppManagement, failed, restoreFailed };

    Kind kind = Kind::changed;
    // Only for `blocked`; kept at its first case otherwise.
    AppIconBlock block = AppIconBlock::notAnApp;

    static AppIconOutcome blocked(AppIconBlock block) { return { Kind::blocked, block }; }
    static AppIconOutcome of(Kind kind) { return { kind, AppIconBlock::notAnApp }; }

    // The text shown for it; nothing for a success.
    std::optional<std::string_view> problem() const;
    // The app shows the styled icon after the pass.
    bool isApplied() const;
    // The pass wrote to the app.
    bool changedIcon() const;

    bool operator==(AppIconOutcome const&) const = default;
};

}
