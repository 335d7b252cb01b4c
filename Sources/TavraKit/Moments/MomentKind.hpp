#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// What a moment card tells about.
enum class MomentKind { focus, countdown, download, battery, music, drop, disk, menuBar };

constexpr platform::EnumTable<MomentKind, 8> storedTexts(MomentKind)
{
    using enum MomentKind;
    return { "MomentKind",
        { {
            { focus, "focus" },
            { countdown, "countdown" },
            { download, "download" },
            { battery, "battery" },
            { music, "music" },
            { drop, "drop" },
            { disk, "disk" },
            { menuBar, "menuBar" },
        } } };
}

// The kind's display name.
std::string_view title(MomentKind kind);

}
