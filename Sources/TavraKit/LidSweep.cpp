/*
 * Eases the angle from 110 to 0 over 2.2 seconds, holds it for 0.6 and eases it back over 2.2,
 * ending at duration.
 */
#include "TavraKit/LidSweep.hpp"

#include <algorithm>

namespace tavras::LidSweep {

namespace {

constexpr double closing = 2.2;
constexpr double shut = 0.6;

double eased(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return c * c * (3 - 2 * c);
}

}

double angle(double time)
{
    double a;
    if (time < closing)
        a = eased(time / closing);
    else if (time < closing + shut)
        a = 1;
    else
        a = 1 - eased((time - closing - shut) / closing);
    return (1 - a) * open;
}

}
