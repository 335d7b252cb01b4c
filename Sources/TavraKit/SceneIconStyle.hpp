#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/IconStyle.hpp"
#include "TavraKit/IconStyleChoice.hpp"

namespace tavras {

// A look's style for app or folder icons. The custom style is kept whatever
// the choice, so switching back to custom finds it again.
struct SceneIconStyle {
    IconStyleChoice choice = IconStyleChoice::original;
    IconStyle custom;

    // The preset, or the custom style, as drawn.
    IconStyle style() const;

    static SceneIconStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SceneIconStyle const&) const = default;
};

}
