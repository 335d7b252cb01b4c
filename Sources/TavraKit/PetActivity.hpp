/*
 * Names the companion's activities and ties each one to its stored text, its sprite animation and
 * whether it counts as off the ground.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// What the companion is doing; the three in-the-air activities share the jump art.
enum class PetActivity { idle, walking, loafing, sleeping, jumping, held, falling };

// Stored texts and animation names are separate sets: `walking` is stored as "walking" but plays
// "walk", so one can't stand in for the other.
constexpr platform::EnumTable<PetActivity, 7> storedTexts(PetActivity)
{
    return { "PetActivity",
        { { { PetActivity::idle, "idle" }, { PetActivity::walking, "walking" }, { PetActivity::loafing, "loafing" },
            { PetActivity::sleeping, "sleeping" }, { PetActivity::jumping, "jumping" }, { PetActivity::held, "held" },
            { PetActivity::falling, "falling" } } } };
}

// The companion sprite's animation played for the activity.
constexpr std::string_view animationName(PetActivity activity)
{
    switch (activity) {
    case PetActivity::idle:
        return "idle";
    case PetActivity::walking:
        return "walk";
    case PetActivity::loafing:
        return "loaf";
    case PetActivity::sleeping:
        return "sleep";
    // These are listed rather than left to a default label, so a compiler that warns about
    // unhandled enumerators can point here when an activity is added.
    case PetActivity::jumping:
    case PetActivity::held:
    case PetActivity::falling:
        break;
    }
    return "jump";
}

constexpr bool isInTheAir(PetActivity activity)
{
    return activity == PetActivity::jumping || activity == PetActivity::held || activity == PetActivity::falling;
}

}
