/*
 * Works out from the time alone which colour of a repeating list shows and how far it has faded
 * into the next; of() keeps the step at 10 seconds or more, so the divisions by step and by fade()
 * have a divisor above zero.
 */
#include "TavraKit/ColorFadeSchedule.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

ColorFadeSchedule ColorFadeSchedule::of(int count, double seconds)
{
    return { count < 2 ? 1 : count, std::clamp(seconds, ColorFadeSchedule::seconds.lower, ColorFadeSchedule::seconds.upper) };
}

double ColorFadeSchedule::fade() const
{
    return std::min(step / 2, transitionSeconds);
}

ColorFadeSchedule::Phase ColorFadeSchedule::phase(double t) const
{
    double const k = std::floor(t / step);
    int index = static_cast<int>(std::fmod(k, count));
    // fmod keeps the sign of k: with step 10 and 3 colours, t = -5 gives k = -1 and index -1,
    // which becomes 2.
    if (index < 0)
        index += count;
    double const numerator = std::max(0.0, t - (k * step) - (step - fade()));
    return { index, (index + 1) % count, std::min(1.0, numerator / fade()) };
}

int ColorFadeSchedule::target(double t) const
{
    auto const p = phase(t);
    return p.progress > 0 ? p.next : p.index;
}

double ColorFadeSchedule::secondsUntilNextTransition(double t) const
{
    // With step 10 and a 3.5 second fade, t = 8 gives a = -1.5: that fade is already running, so
    // the answer is 8.5, the fade starting at 16.5.
    double const a = step - fade() - (t - (std::floor(t / step) * step));
    return a > 0 ? a : step + a;
}

}
