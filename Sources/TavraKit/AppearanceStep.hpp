#pragma once

#include "TavraKit/AppearanceChoice.hpp"

#include <optional>

namespace tavras {

// What to do with the Mac's appearance on a change of look.
struct AppearanceStep {
    enum class Kind { apply, keep, restore };

    Kind kind = Kind::keep;
    // Set the Mac to this; only for `apply`.
    SystemAppearance appearance;

    static AppearanceStep apply(SystemAppearance appearance) { return { Kind::apply, appearance }; }
    static AppearanceStep keep() { return { Kind::keep, {} }; }
    // Put back the person's own appearance.
    static AppearanceStep restore() { return { Kind::restore, {} }; }

    static AppearanceStep from(std::optional<AppearanceChoice> const& leaving, std::optional<AppearanceChoice> const& entering);
    static std::optional<AppearanceChoice> rememberedAfterQuit(std::optional<AppearanceChoice> const& active, bool puttingBack);

    bool operator==(AppearanceStep const&) const = default;
};

}
