#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string_view>

namespace tavras {

struct Look;
struct PixelArtScene;

// The gallery's filter by kind of look; never stored.
enum class LookStyle { photo, pixel, live, mine };

constexpr platform::EnumTable<LookStyle, 4> storedTexts(LookStyle)
{
    using enum LookStyle;
    return { "LookStyle", { { { photo, "photo" }, { pixel, "pixel" }, { live, "live" }, { mine, "mine" } } } };
}

std::string_view title(LookStyle);

// Whether the filter shows the look; `scene` is the pixel-art scene of the
// look's backdrop when the caller has it.
bool includes(LookStyle, Look const&, std::optional<PixelArtScene> const& scene);

namespace LookStyles {

// The built-in look that is the Mac as the person had it.
inline constexpr std::string_view macDefaultLookID = "builtin.mac-default";

}

}
