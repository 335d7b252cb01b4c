#pragma once

#include "Platform/EnumTable.hpp"

#include <cstdint>

namespace tavras {

// How large the companion is drawn.
enum class PetSize { small, medium, large };

constexpr platform::EnumTable<PetSize, 3> storedTexts(PetSize)
{
    return { "PetSize", { { { PetSize::small, "small" }, { PetSize::medium, "medium" }, { PetSize::large, "large" } } } };
}

// Every pixel of the companion's art becomes a block this many points wide.
constexpr std::int64_t pixelScale(PetSize size)
{
    switch (size) {
    case PetSize::small:
        return 2;
    case PetSize::medium:
        return 3;
    case PetSize::large:
        break;
    }
    return 4;
}

}
