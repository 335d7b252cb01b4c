#pragma once

#include "Platform/Geometry.hpp"

#include <optional>
#include <variant>

namespace tavras {

// Thins pointer moves to about one a frame and keeps a smoothed pointer
// speed, so a cursor trail reacts to real moves and not to every jitter.
class TrailPointerPacer {
public:
    static constexpr double frameInterval = 1.0 / 60.0;
    static constexpr double stillSpeed = 20;

    struct Update {
        platform::Point point;
        // Points per second, smoothed.
        double speed = 0;

        bool operator==(Update const&) const = default;
    };

    struct NotDue {
        bool operator==(NotDue const&) const = default;
    };
    struct Still {
        bool operator==(Still const&) const = default;
    };
    // moved, notDue or still.
    using Step = std::variant<Update, NotDue, Still>;

    bool isDue(double time) const;
    Step step(platform::Point point, double time);
    std::optional<Update> move(platform::Point point, double time);
    // Forgets the speed, keeps the last position.
    void rest() { m_smoothedSpeed = 0; }
    bool remembersPath() const { return m_lastPoint.has_value(); }
    void reset() { *this = TrailPointerPacer(); }

    bool operator==(TrailPointerPacer const&) const = default;

private:
    std::optional<platform::Point> m_lastPoint;
    double m_lastTime = 0;
    double m_smoothedSpeed = 0;
};

}
