#pragma once

namespace tavras {

// The clock of a tint that fades through a list of colours: each colour
// holds, then fades into the next over the last part of its step. It reads
// only the time it is given, so every view showing the same colours at the
// same moment shows the same colour.
struct ColorFadeSchedule {
    struct Range {
        double lower = 0;
        double upper = 0;
        bool operator==(Range const&) const = default;
    };
    struct CountRange {
        int lower = 0;
        int upper = 0;
        bool operator==(CountRange const&) const = default;
    };
    struct Phase {
        int index = 0;
        int next = 0;
        double progress = 0;
        bool operator==(Phase const&) const = default;
    };

    static constexpr double transitionSeconds = 3.5;
    static constexpr Range seconds { 10, 120 };
    static constexpr CountRange colorCount { 2, 4 };

    int count = 1;
    double step = 10;

    // A count below 2 is one colour that never fades; the step is clamped into `seconds`.
    static ColorFadeSchedule of(int count, double seconds);

    // `t` finite.
    Phase phase(double t) const;
    // The colour shown, or being faded to.
    int target(double t) const;
    // Until the next fade starts.
    double secondsUntilNextTransition(double t) const;

    bool operator==(ColorFadeSchedule const&) const = default;

private:
    double fade() const;
};

}
