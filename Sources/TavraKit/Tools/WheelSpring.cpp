/*
 * Works out how a damped spring moves from rest at 0 towards 1, using closed formulas instead of
 * step-by-step integration, so times can be asked for in any order.
 */
#include "TavraKit/Tools/WheelSpring.hpp"

#include <cmath>
#include <numbers>

namespace tavras {

WheelSpring WheelSpring::critical(double stiffness, double mass)
{
    return { stiffness, 2 * std::sqrt(stiffness * mass), mass };
}

double WheelSpring::dampingRatio() const
{
    return damping / (2 * std::sqrt(stiffness * mass));
}

double WheelSpring::overshoot() const
{
    double const zeta = dampingRatio();
    // Negated so that a NaN ratio, as with stiffness and damping both 0, also gives no overshoot.
    if (!(zeta < 1))
        return 0;
    return std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta));
}

double WheelSpring::value(double t) const
{
    if (!(t > 0))
        return 0;
    double const zeta = dampingRatio();
    double const omega = std::sqrt(stiffness / mass);
    // This branch also keeps omegaD, a divisor below, from being 0.
    if (zeta >= 1)
        return 1 - (1 + omega * t) * std::exp(-omega * t);
    double const omegaD = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) * (std::cos(omegaD * t) + (zeta * omega / omegaD) * std::sin(omegaD * t));
}

double WheelSpring::settlingTime(double tolerance) const
{
    constexpr double step = 1.0 / 240;
    double last = 0;
    for (double t = 0; t < 3; t += step) {
        // Keeps overwriting, because an underdamped curve can enter the tolerance and leave it
        // again.
        if (std::fabs(value(t) - 1) > tolerance)
            last = t;
    }
    return last + step;
}

}
