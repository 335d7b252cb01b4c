#pragma once

#include "TavraKit/AppIconPass.hpp"

#include <optional>

namespace tavras {

enum class IconPassStep { nothing, cancelWaiting, schedule };

namespace IconPassSteps {

// What to do once the wanted pass may have changed: `requested` is the pass
// last asked for, `committed` the one whose result the apps carry.
IconPassStep next(std::optional<AppIconPass> const& wanted, std::optional<AppIconPass> const& requested,
    std::optional<AppIconPass> const& committed, bool isWaiting);

}

}
