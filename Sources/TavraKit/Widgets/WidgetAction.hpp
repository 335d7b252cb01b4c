/*
 * Names the requests a widget's button can make, and pairs each with a fixed text and with its
 * title and symbol.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The one button a face may offer; the app carries out the request.
enum class WidgetAction { startFocus, pauseFocus, resumeFocus, addCountdown, addCities, setUpWeather, writeNote };

// The count in the type has to grow with the enumeration, and each new action needs its row here.
constexpr platform::EnumTable<WidgetAction, 7> storedTexts(WidgetAction)
{
    using enum WidgetAction;
    return { "WidgetAction",
        { { { startFocus, "startFocus" }, { pauseFocus, "pauseFocus" }, { resumeFocus, "resumeFocus" }, { addCountdown, "addCountdown" },
            { addCities, "addCities" }, { setUpWeather, "setUpWeather" }, { writeNote, "writeNote" } } } };
}

std::string_view title(WidgetAction action);
std::string_view symbol(WidgetAction action);

}
