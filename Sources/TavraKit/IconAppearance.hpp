#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The system appearance a styled icon is made for.
enum class IconAppearance { light, dark };

constexpr platform::EnumTable<IconAppearance, 2> storedTexts(IconAppearance)
{
    using enum IconAppearance;
    return { "IconAppearance", { { { light, "light" }, { dark, "dark" } } } };
}

}
