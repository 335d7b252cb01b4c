#pragma once

#include "TavraKit/AppIconLook.hpp"
#include "TavraKit/IconAppearance.hpp"

namespace tavras {

// One run across the Mac's apps. Putting icons back does not depend on the
// appearance, so such a pass is always made for `light`.
struct AppIconPass {
    AppIconLook look;
    IconAppearance appearance = IconAppearance::light;

    static AppIconPass make(AppIconLook const& look, IconAppearance appearance)
    {
        return { look, look.kind == AppIconLook::Kind::own ? IconAppearance::light : appearance };
    }

    bool operator==(AppIconPass const&) const = default;
};

}
