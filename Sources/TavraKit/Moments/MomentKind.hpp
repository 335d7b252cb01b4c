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

// Moments that answer something the person did: the focus timer, their
// own countdowns, a file drop.
constexpr bool isStartedByPerson(MomentKind kind)
{
    return kind == MomentKind::focus || kind == MomentKind::countdown || kind == MomentKind::drop;
}

}
