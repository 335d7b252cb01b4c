/*
 * Filters raw battery figures, each of which may be missing, and joins the ones that pass into one
 * line of text. A figure refused by make stays unset, so summary leaves its part out instead of
 * showing a wrong number.
 */
#include "TavraKit/Widgets/BatteryCondition.hpp"

#include "TavraKit/Widgets/WidgetText.hpp"

#include <algorithm>

namespace tavras {

BatteryCondition BatteryCondition::make(std::optional<std::string> health, std::optional<std::int64_t> cycles, std::optional<std::int64_t> fullCharge,
    std::optional<std::int64_t> design)
{
    BatteryCondition condition;
    if (health && !health->empty())
        condition.health = std::move(health);
    if (cycles && *cycles >= 0)
        condition.cycles = cycles;
    // The lower bounds also keep the division away from zero. 4500 of 5000 gives 0.9, while 5100
    // of 5000 is cut to 1.
    if (fullCharge && design && *fullCharge >= 1 && *design >= 1)
        condition.maximumCapacity = std::min(1.0, static_cast<double>(*fullCharge) / static_cast<double>(*design));
    return condition;
}

std::optional<std::string> BatteryCondition::summary() const
{
    std::string text;
    auto add = [&](std::string const& part) { text += (text.empty() ? "" : ", ") + part; };
    if (health)
        add(*health);
    if (maximumCapacity)
        add(WidgetText::percent(*maximumCapacity) + " capacity");
    if (cycles)
        add(*cycles == 1 ? std::string("1 cycle") : std::to_string(*cycles) + " cycles");
    if (text.empty())
        return std::nullopt;
    return text;
}

}
