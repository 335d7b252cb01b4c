#pragma once

namespace tavras::platform {

// A cubic Bézier easing from (0, 0) to (1, 1) through two control points.
struct TimingFunction {
    double c1x = 0;
    double c1y = 0;
    double c2x = 1;
    double c2y = 1;

    bool operator==(TimingFunction const&) const = default;

    static TimingFunction linear() { return { 0, 0, 1, 1 }; }
    static TimingFunction easeIn() { return { 0.42, 0, 1, 1 }; }
    static TimingFunction easeOut() { return { 0, 0, 0.58, 1 }; }
    static TimingFunction easeInEaseOut() { return { 0.42, 0, 0.58, 1 }; }
    static TimingFunction controlPoints(double c1x, double c1y, double c2x, double c2y) { return { c1x, c1y, c2x, c2y }; }

    // The eased progress for a progress in 0...1 (clamped into it).
    double evaluate(double progress) const;
};

}
