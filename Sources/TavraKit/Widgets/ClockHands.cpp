/*
 * Reads the hour and minute in the given zone as dial positions: 15:30 gives hour 3.5 and minute
 * 30.
 */
#include "TavraKit/Widgets/ClockHands.hpp"

#include "Platform/Calendar.hpp"

namespace tavras {

ClockHands ClockHands::at(platform::Date date, std::string_view zone)
{
    auto const components = platform::Calendar::gregorian(zone).components(date);
    int const h = components.hour.value_or(0);
    int const m = components.minute.value_or(0);
    return { (h % 12) + m / 60.0, static_cast<double>(m), h < 6 || h >= 20 };
}

}
