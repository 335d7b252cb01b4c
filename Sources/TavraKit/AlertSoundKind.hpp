/*
 * Lists the alert sounds and pairs each with its stored text in a compile-time table, found by
 * overload on the enum type.
 */
#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The short alert sounds; only `coin` is synthesised here.
enum class AlertSoundKind { meow, woof, chirp, chime, bell, blip, pop, bubble, boop, coin, ghost, droplet, twinkle, whoosh, swipe };

// The argument's value is not used. The 15 matches the number of rows, so adding a sound means
// adding an enumerator and a row and raising the count with them.
constexpr platform::EnumTable<AlertSoundKind, 15> storedTexts(AlertSoundKind)
{
    return { "AlertSoundKind",
        { { { AlertSoundKind::meow, "meow" },
            { AlertSoundKind::woof, "woof" },
            { AlertSoundKind::chirp, "chirp" },
            { AlertSoundKind::chime, "chime" },
            { AlertSoundKind::bell, "bell" },
            { AlertSoundKind::blip, "blip" },
            { AlertSoundKind::pop, "pop" },
            { AlertSoundKind::bubble, "bubble" },
            { AlertSoundKind::boop, "boop" },
            { AlertSoundKind::coin, "coin" },
            { AlertSoundKind::ghost, "ghost" },
            { AlertSoundKind::droplet, "droplet" },
            { AlertSoundKind::twinkle, "twinkle" },
            { AlertSoundKind::whoosh, "whoosh" },
            { AlertSoundKind::swipe, "swipe" } } } };
}

}
