/*
 * Translates the pet's activity into a state and gives that state its stored word. The two steps
 * are separate: companionState() picks the state, and storedTexts() supplies the table that pairs
 * states with texts.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/PetActivity.hpp"

namespace tavras {

// The one-word name of what the companion is doing, as other parts store it.
enum class CompanionState { idle, move, rest, sleep, jump, held, fall };

// The unnamed argument selects this overload by its type; its value is not used. A new state needs
// a row and a larger table size, and changing a text breaks matching with words already stored.
constexpr platform::EnumTable<CompanionState, 7> storedTexts(CompanionState)
{
    return { "CompanionState",
        { { { CompanionState::idle, "idle" }, { CompanionState::move, "move" }, { CompanionState::rest, "rest" },
            { CompanionState::sleep, "sleep" }, { CompanionState::jump, "jump" }, { CompanionState::held, "held" },
            { CompanionState::fall, "fall" } } } };
}

constexpr CompanionState companionState(PetActivity activity)
{
    switch (activity) {
    case PetActivity::idle:
        return CompanionState::idle;
    case PetActivity::walking:
        return CompanionState::move;
    case PetActivity::loafing:
        return CompanionState::rest;
    case PetActivity::sleeping:
        return CompanionState::sleep;
    case PetActivity::jumping:
        return CompanionState::jump;
    case PetActivity::held:
        return CompanionState::held;
    // Leaves the switch so that the function has a return at its end; a value outside the
    // enumerators would also end up as fall.
    case PetActivity::falling:
        break;
    }
    return CompanionState::fall;
}

}
