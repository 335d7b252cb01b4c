#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/AccentColor.hpp"

#include <optional>

namespace tavras {

// The light or dark mode and accent colour a look asks of the Mac; a half
// left open keeps what the person has.
struct SystemAppearance {
    enum class Mode { light, dark };

    std::optional<Mode> mode;
    std::optional<AccentColor> accent;

    bool isEmpty() const { return !mode && !accent; }

    static SystemAppearance decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SystemAppearance const&) const = default;
};

constexpr platform::EnumTable<SystemAppearance::Mode, 2> storedTexts(SystemAppearance::Mode)
{
    return { "Mode", { { { SystemAppearance::Mode::light, "light" }, { SystemAppearance::Mode::dark, "dark" } } } };
}

}
