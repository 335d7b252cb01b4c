/*
 * Defines the holidays with their display name, greeting and stored text, all usable at compile
 * time.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The four days on which every scene gets extra effects.
enum class Holiday { newYear, valentines, halloween, christmas };

// The unnamed argument only selects this overload by its type. These texts are separate from
// name(), so display wording can change without altering them.
constexpr platform::EnumTable<Holiday, 4> storedTexts(Holiday)
{
    using enum Holiday;
    return { "Holiday", { { { newYear, "newYear" }, { valentines, "valentines" }, { halloween, "halloween" }, { christmas, "christmas" } } } };
}

constexpr std::string_view name(Holiday holiday)
{
    switch (holiday) {
    case Holiday::newYear:
        return "New Year";
    case Holiday::valentines:
        return "Valentine's Day";
    case Holiday::halloween:
        return "Halloween";
    case Holiday::christmas:
        return "Christmas";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new holiday is not handled.
    return {};
}

constexpr std::string_view greeting(Holiday holiday)
{
    switch (holiday) {
    case Holiday::newYear:
        return "Happy New Year!";
    case Holiday::valentines:
        return "Happy Valentine's Day!";
    case Holiday::halloween:
        return "Happy Halloween!";
    case Holiday::christmas:
        return "Merry Christmas!";
    }
    return {};
}

}
