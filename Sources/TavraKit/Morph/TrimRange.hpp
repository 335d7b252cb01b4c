#pragma once

#include <optional>

namespace tavras {

// The part of a clip to keep, in seconds, moved by two handles that stay at
// least `shortest` apart where the length allows.
struct TrimRange {
    static constexpr double shortest = 0.1;

    double duration = 0;
    double start = 0;
    double end = 0;

    struct Cut {
        std::optional<double> start;
        std::optional<double> end;

        bool operator==(Cut const&) const = default;
    };

    // The whole clip; a duration that is not finite or is negative is 0.
    static TrimRange covering(double duration);

    void moveStart(double seconds);
    void moveEnd(double seconds);

    double clamped(double seconds) const;
    // Timeline position to time.
    double seconds(double fraction) const;
    // Time to timeline position.
    double fraction(double seconds) const;
    double length() const { return end - start; }
    // What the exporter trims: each side only when moved off the clip's edge.
    Cut cut() const;

    bool operator==(TrimRange const&) const = default;
};

}
