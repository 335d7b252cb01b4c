/*
 * Decides by comparing dates whether a kept value still counts; without a keeping date it does,
 * without a session start it does not.
 */
#include "TavraKit/SessionEndKeep.hpp"

namespace tavras::SessionEndKeep {

bool isHonoured(std::optional<platform::Date> keptAt, std::optional<platform::Date> sessionBegan, platform::Date now)
{
    if (!keptAt)
        return true;
    if (!sessionBegan)
        return false;
    // Kept within the current session: nothing ended since.
    if (!(*sessionBegan > *keptAt))
        return false;
    double const sinceBegan = now.secondsSince(*sessionBegan);
    // A start later than `now` gives a negative span and is refused.
    return sinceBegan >= 0 && sinceBegan <= launchWindow;
}

}
