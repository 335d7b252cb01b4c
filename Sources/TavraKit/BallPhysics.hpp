#pragma once

#include "TavraKit/ClosedRange.hpp"

#include <span>

namespace tavras {

// A thrown toy: it flies, bounces off the floor, the walls and the ceiling,
// rolls with friction and comes to rest. Fixed sub-steps keep the bounces the
// same at any frame rate.
class BallPhysics {
public:
    static constexpr double gravity = 1700;
    static constexpr double bounciness = 0.55;
    static constexpr double wallBounciness = 0.6;
    static constexpr double rollingFriction = 380;
    static constexpr double maxSpeed = 2600;

    struct Sample {
        double time = 0;
        double x = 0;
        double y = 0;
    };

    struct Velocity {
        double x = 0;
        double y = 0;

        bool operator==(Velocity const&) const = default;
    };

    // The speed is limited to `maxSpeed`, keeping the direction.
    BallPhysics(double x, double height, double velocityX, double velocityY);

    double x() const { return m_x; }
    double height() const { return m_height; }
    double velocityX() const { return m_velocityX; }
    double velocityY() const { return m_velocityY; }
    bool isResting() const { return m_isResting; }
    // Whether the toy bounced off the floor during the last step.
    bool didBounce() const { return m_didBounce; }

    void step(double deltaTime, ClosedRange range, double ceiling);

    // From the last tenth of a second of the gesture, oldest sample first.
    static Velocity throwVelocity(std::span<Sample const> samples);

    bool operator==(BallPhysics const&) const = default;

private:
    void subStep(double s, ClosedRange range, double ceiling);

    double m_x;
    double m_height;
    double m_velocityX;
    double m_velocityY;
    bool m_isResting = false;
    bool m_didBounce = false;
};

}
