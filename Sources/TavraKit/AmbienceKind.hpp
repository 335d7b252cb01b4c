#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The built-in background ambiences; only `space` is synthesised here, the
// others are sound files that ship beside the app.
enum class AmbienceKind { rain, storm, fireplace, wind, ocean, stream, birds, underwater, space };

constexpr platform::EnumTable<AmbienceKind, 9> storedTexts(AmbienceKind)
{
    return { "AmbienceKind",
        { { { AmbienceKind::rain, "rain" },
            { AmbienceKind::storm, "storm" },
            { AmbienceKind::fireplace, "fireplace" },
            { AmbienceKind::wind, "wind" },
            { AmbienceKind::ocean, "ocean" },
            { AmbienceKind::stream, "stream" },
            { AmbienceKind::birds, "birds" },
            { AmbienceKind::underwater, "underwater" },
            { AmbienceKind::space, "space" } } } };
}

}
