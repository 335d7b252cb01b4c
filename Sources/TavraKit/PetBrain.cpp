/*
 * Runs the companion as a state machine: `update` advances the current activity by one frame, and
 * the other public calls switch it from outside. `enter` only sets the activity and restarts its
 * animation clock, so each caller must set the timers, speeds and height that the new activity
 * relies on. Idling and loafing count down `m_timeRemaining` and then draw what comes next, a walk
 * ends in idling, and a jump or fall ends on the floor as idling.
 */
#include "TavraKit/PetBrain.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

PetBrain::PetBrain(double x, PetBehavior behavior, std::uint64_t seed)
    : behavior(behavior)
    , m_x(x)
    , m_random(seed)
{
}

double PetBrain::preferredFramesPerSecond() const
{
    switch (m_activity) {
    case PetActivity::idle:
    case PetActivity::loafing:
        return 4;
    case PetActivity::sleeping:
        return 2;
    case PetActivity::walking: {
        // A walk speed of 20 asks for 20 frames a second, while 45 is held to 30.
        double const speed = std::abs(behavior.walkSpeed * speedMultiplier);
        // `std::clamp` would hand a NaN straight back, so it is caught first.
        if (!std::isfinite(speed))
            return 30;
        return std::clamp(speed, 15.0, 30.0);
    }
    case PetActivity::jumping:
    case PetActivity::held:
    case PetActivity::falling:
        break;
    }
    return 120;
}

void PetBrain::enter(PetActivity activity)
{
    m_activity = activity;
    m_animationTime = 0;
}

void PetBrain::update(double deltaTime, ClosedRange range, double userIdleSeconds)
{
    double dt = deltaTime;
    // Written as a negation so that NaN becomes 0 too. The cap keeps a stall from becoming one
    // huge step: a gap of 3 seconds moves the pet by 0.25.
    if (!(dt > 0))
        dt = 0;
    else if (dt > 0.25)
        dt = 0.25;
    m_animationTime += dt;
    // In the hand, x follows `carry` and may lie outside the range.
    if (m_activity != PetActivity::held)
        m_x = range.clamped(m_x);

    // Height left over in a grounded activity, as after `place` above the floor, becomes a fall
    // from rest within this same frame.
    if (!isInTheAir() && m_height > 0) {
        m_napRemaining = 0;
        m_horizontalVelocity = 0;
        enter(PetActivity::falling);
        fly(0, 0, dt, range);
        return;
    }

    switch (m_activity) {
    case PetActivity::idle:
    case PetActivity::loafing:
        // Nap time is 0 while idling or loafing, so a sleep that starts here can end as soon as
        // the user is active again.
        if (userIdleSeconds >= behavior.sleepAfterIdle) {
            enter(PetActivity::sleeping);
            return;
        }
        m_timeRemaining -= dt;
        if (m_timeRemaining <= 0)
            chooseNextActivity(range);
        return;
    case PetActivity::walking: {
        m_targetX = range.clamped(m_targetX);
        double const step = dt * behavior.walkSpeed * speedMultiplier;
        // A step that would reach or pass the target lands exactly on it instead of overshooting.
        if (step >= std::abs(m_targetX - m_x)) {
            m_x = m_targetX;
            m_timeRemaining = m_random.doubleIn(behavior.restDuration.lower, behavior.restDuration.upper);
            m_napRemaining = 0;
            enter(PetActivity::idle);
            return;
        }
        m_isFacingRight = m_targetX - m_x > 0;
        m_x += m_targetX > m_x ? step : -step;
        return;
    }
    case PetActivity::sleeping:
        m_napRemaining = std::max(m_napRemaining - dt, 0.0);
        // Waking needs both the nap used up and user input within the last second; with the user
        // away, sleep goes on past the nap.
        if (userIdleSeconds < 1 && m_napRemaining <= 0) {
            enter(PetActivity::idle);
            m_timeRemaining = 2.5;
            m_napRemaining = 0;
        }
        return;
    case PetActivity::jumping:
    case PetActivity::falling:
        fly(m_verticalVelocity, m_horizontalVelocity, dt, range);
        return;
    case PetActivity::held:
        return;
    }
}

void PetBrain::fly(double upward, double sideways, double dt, ClosedRange range)
{
    // Solves constant gravity exactly for the step: a start at 330 under gravity 1400 peaks near
    // 38.9 after about 0.24 seconds, however the frames divide that time.
    m_height += (upward * dt) - (0.5 * behavior.gravity * dt * dt);
    m_verticalVelocity = upward - (behavior.gravity * dt);
    if (sideways != 0)
        m_x = range.clamped(m_x + (sideways * dt));
    // The speed test lets a jump survive a first frame of zero length, when the height is still 0
    // but the speed points up.
    if (m_height <= 0 && m_verticalVelocity <= 0) {
        m_height = 0;
        m_verticalVelocity = 0;
        m_horizontalVelocity = 0;
        enter(PetActivity::idle);
        m_timeRemaining = 1.2;
        m_napRemaining = 0;
    }
}

void PetBrain::chooseNextActivity(ClosedRange range)
{
    if (behavior.hopChance > 0 && m_random.unit() < behavior.hopChance) {
        poke();
        return;
    }
    // One draw picks among three outcomes: with a walk chance of 0.4, below 0.4 walks, below 0.7
    // loafs and the rest idles. In a range too narrow to walk, the walking share loafs instead.
    double const d = m_random.unit();
    if (d < behavior.walkChance && range.upper - range.lower > 1) {
        double const distance = m_random.doubleIn(behavior.tripLength.lower, behavior.tripLength.upper);
        bool const rightFirst = m_random.unit() < 0.5;
        double choice = rightFirst ? m_x + distance : m_x - distance;
        // When the first side doesn't fit, the other is taken and clamped: from 50 in 0 to 100
        // with a distance of 80, 130 is out, -30 follows, and the target becomes 0.
        if (!range.contains(choice))
            choice = rightFirst ? m_x - distance : m_x + distance;
        m_targetX = range.clamped(choice);
        m_isFacingRight = m_targetX > m_x;
        m_napRemaining = 0;
        enter(PetActivity::walking);
        return;
    }
    double const duration = m_random.doubleIn(behavior.restDuration.lower, behavior.restDuration.upper);
    m_napRemaining = 0;
    if (d < behavior.walkChance + ((1 - behavior.walkChance) * 0.5)) {
        enter(PetActivity::loafing);
        m_timeRemaining = 1.5 * duration;
    } else {
        enter(PetActivity::idle);
        m_timeRemaining = duration;
    }
}

void PetBrain::poke()
{
    if (isInTheAir())
        return;
    m_verticalVelocity = behavior.jumpVelocity;
    m_horizontalVelocity = 0;
    m_napRemaining = 0;
    enter(PetActivity::jumping);
}

void PetBrain::sleep(double seconds)
{
    if (isInTheAir())
        return;
    m_napRemaining = std::max(seconds, 0.0);
    enter(PetActivity::sleeping);
}

void PetBrain::sleepThroughPause()
{
    if (m_activity == PetActivity::held)
        return;
    // Unlike `sleep`, this also works in mid-air, so the height must go: a sleeper above the floor
    // would start falling at the next update. Nap time is kept, letting an unfinished nap run on.
    m_height = 0;
    m_verticalVelocity = 0;
    m_horizontalVelocity = 0;
    enter(PetActivity::sleeping);
}

void PetBrain::settle(double seconds)
{
    if (m_activity == PetActivity::sleeping || isInTheAir())
        return;
    m_napRemaining = 0;
    enter(PetActivity::loafing);
    m_timeRemaining = seconds > 0 ? seconds : 0;
}

void PetBrain::walk(double targetX)
{
    if (m_activity == PetActivity::sleeping || isInTheAir())
        return;
    // The range isn't known here; `update` clamps the target on each walking frame.
    m_targetX = targetX;
    m_isFacingRight = targetX > m_x;
    m_napRemaining = 0;
    enter(PetActivity::walking);
}

void PetBrain::pickUp()
{
    m_napRemaining = 0;
    m_verticalVelocity = 0;
    m_horizontalVelocity = 0;
    enter(PetActivity::held);
}

void PetBrain::carry(double toX, double height)
{
    if (m_activity != PetActivity::held)
        return;
    m_x = toX;
    m_height = std::max(height, 0.0);
}

void PetBrain::drop(double atX, double fallHeight)
{
    if (m_activity != PetActivity::held)
        return;
    m_x = atX;
    m_verticalVelocity = 0;
    m_horizontalVelocity = 0;
    m_height = std::max(fallHeight, 0.0);
    m_napRemaining = 0;
    if (m_height > 0) {
        enter(PetActivity::falling);
    } else {
        enter(PetActivity::idle);
        m_timeRemaining = 1.5;
    }
}

void PetBrain::place(double atX, double height)
{
    m_x = atX;
    m_height = std::max(height, 0.0);
    m_verticalVelocity = 0;
    m_horizontalVelocity = 0;
    enter(PetActivity::idle);
    m_timeRemaining = 2;
    m_napRemaining = 0;
}

void PetBrain::leap(double toX, double apex)
{
    if (isInTheAir())
        return;
    double const h = std::max(apex, 6.0);
    // The launch speed that peaks at `h`, and the time to come back to the starting height. With
    // gravity 1400 and the smallest apex of 6, that is about 129.6 and 0.19 seconds; the sideways
    // speed covers the distance in that time.
    double const v = std::sqrt(2 * behavior.gravity * h);
    double const t = std::max(2 * v / behavior.gravity, 0.05);
    launchSideways(v, (toX - m_x) / t);
}

// Has no check for being in the air, so it also redirects a pet in flight or launches one from the
// hand at its present height. Sideways speeds up to 1 leave the facing as it was.
void PetBrain::launchSideways(double velocity, double horizontal)
{
    m_verticalVelocity = velocity;
    m_horizontalVelocity = std::isfinite(horizontal) ? horizontal : 0;
    if (std::abs(m_horizontalVelocity) > 1)
        m_isFacingRight = m_horizontalVelocity > 0;
    m_napRemaining = 0;
    enter(PetActivity::jumping);
}

}
