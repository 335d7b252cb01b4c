/*
 * Defines the energy levels a behaviour preset is picked by, and the text that stores each.
 */
#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// How lively the companion is.
enum class PetEnergy { calm, curious, playful };

constexpr platform::EnumTable<PetEnergy, 3> storedTexts(PetEnergy)
{
    using E = PetEnergy;
    return { "PetEnergy", { { { E::calm, "calm" }, { E::curious, "curious" }, { E::playful, "playful" } } } };
}

}
