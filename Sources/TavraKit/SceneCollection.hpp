/*
 * Names the themed collections and pairs each with its stored text. Display titles live apart from
 * these texts, so a title can change without touching stored data.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The themed gallery collection a look is listed under.
enum class SceneCollection { workAndFocus, cozy, fun, nature, night, seasonsAndHolidays, softAndPastel, darkAndBold };

// A new collection needs a row here and a size above 8.
constexpr platform::EnumTable<SceneCollection, 8> storedTexts(SceneCollection)
{
    using enum SceneCollection;
    return { "SceneCollection",
        { {
            { workAndFocus, "workAndFocus" },
            { cozy, "cozy" },
            { fun, "fun" },
            { nature, "nature" },
            { night, "night" },
            { seasonsAndHolidays, "seasonsAndHolidays" },
            { softAndPastel, "softAndPastel" },
            { darkAndBold, "darkAndBold" },
        } } };
}

std::string_view title(SceneCollection);

}
