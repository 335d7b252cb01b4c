/*
 * Solves an easing curve for y at a given x. Since the curve gives both x and y by a parameter t,
 * evaluate first finds the t whose x matches, using the two helpers below, and then puts that t
 * into the y polynomial.
 */
#include "Platform/Layers/TimingFunction.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::platform {

namespace {

double bezier(double a, double b, double t)
{
    double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t)
{
    double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

}

double TimingFunction::evaluate(double x) const
{
    x = std::clamp(x, 0.0, 1.0);
    if (*this == linear())
        return x;
    // Newton's method first, bisection where the slope is too flat.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        double error = bezier(c1x, c2x, t) - x;
        if (std::abs(error) < 1e-12)
            return bezier(c1y, c2y, t);
        double slope = bezierSlope(c1x, c2x, t);
        if (std::abs(slope) < 1e-9)
            break;
        t = std::clamp(t - error / slope, 0.0, 1.0);
    }
    // The wanted t stays between lo and hi as long as x rises with t, which holds for c1x and c2x
    // in 0...1.
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        double value = bezier(c1x, c2x, t);
        if (std::abs(value - x) < 1e-12)
            break;
        if (value < x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) / 2;
    }
    return bezier(c1y, c2y, t);
}

}
