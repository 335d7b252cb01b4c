/*
 * Finds due and coming countdowns without keeping any state. If each call's `upTo` becomes the
 * next call's `after`, no date is missed or reported twice, since `after` itself is left out and
 * `upTo` is included.
 */
#include "TavraKit/Moments/CountdownMoments.hpp"

#include <algorithm>

namespace tavras {

std::vector<Countdown> CountdownMoments::due(std::vector<Countdown> const& countdowns, platform::Date after, platform::Date upTo)
{
    std::vector<Countdown> result;
    for (auto const& countdown : countdowns)
        if (countdown.date > after && countdown.date <= upTo)
            result.push_back(countdown);
    std::stable_sort(result.begin(), result.end(), [](auto const& a, auto const& b) { return a.date < b.date; });
    return result;
}

std::optional<platform::Date> CountdownMoments::nextDate(std::vector<Countdown> const& countdowns, platform::Date after)
{
    std::optional<platform::Date> next;
    // A countdown dated exactly `after` is skipped, as in due; with none later the result stays
    // empty.
    for (auto const& countdown : countdowns)
        if (countdown.date > after && (!next || countdown.date < *next))
            next = countdown.date;
    return next;
}

}
