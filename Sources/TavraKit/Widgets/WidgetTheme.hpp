#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/DesktopClock.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>

namespace tavras {

// The accent and clock lettering widgets use once they no longer follow
// the active look.
struct WidgetTheme {
    static constexpr RGBAColor defaultAccent { 156, 123, 255, 255 };

    RGBAColor accent = defaultAccent;
    std::optional<DesktopClock> clock {};

    static WidgetTheme decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WidgetTheme const&) const = default;
};

}
