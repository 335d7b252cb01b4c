#pragma once

#include "TavraKit/ClosedRange.hpp"
#include "TavraKit/PetActivity.hpp"
#include "TavraKit/PetBehavior.hpp"
#include "TavraKit/SeededRandom.hpp"

#include <cstdint>

namespace tavras {

// The companion's behaviour, one frame at a time. Every random decision comes
// from its own generator in a fixed order, so a seed and a sequence of calls
// give the same pet frame for frame.
class PetBrain {
public:
    PetBrain(double x, PetBehavior behavior, std::uint64_t seed);

    PetBehavior behavior;
    double speedMultiplier = 1;

    double x() const { return m_x; }
    // Above the floor line, never below 0.
    double height() const { return m_height; }
    bool isFacingRight() const { return m_isFacingRight; }
    PetActivity activity() const { return m_activity; }
    // Seconds since the activity was last set, even to itself.
    double animationTime() const { return m_animationTime; }
    bool isInTheAir() const { return tavras::isInTheAir(m_activity); }
    double preferredFramesPerSecond() const;

    void update(double deltaTime, ClosedRange range, double userIdleSeconds);

    void poke();
    void sleep(double seconds);
    void sleepThroughPause();
    void settle(double seconds);
    void walk(double targetX);
    void pickUp();
    void carry(double toX, double height);
    void drop(double atX, double fallHeight);
    void place(double atX, double height);
    void leap(double toX, double apex);
    void launchSideways(double velocity, double horizontal);

    bool operator==(PetBrain const&) const = default;

private:
    void enter(PetActivity activity);
    void chooseNextActivity(ClosedRange range);
    void fly(double upward, double sideways, double dt, ClosedRange range);

    double m_x;
    double m_height = 0;
    bool m_isFacingRight = true;
    PetActivity m_activity = PetActivity::idle;
    double m_animationTime = 0;
    double m_verticalVelocity = 0;
    double m_horizontalVelocity = 0;
    double m_targetX = 0;
    double m_timeRemaining = 2;
    double m_napRemaining = 0;
    SeededRandom m_random;
};

}
