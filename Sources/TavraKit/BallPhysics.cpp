/*
 * Moves a thrown toy through short sub-steps until it rests on the floor. step splits the elapsed
 * time, and subStep applies gravity or friction, moves the toy, then handles floor, ceiling and
 * walls in turn. throwVelocity turns the end of a gesture into a starting velocity for the
 * constructor.
 */
#include "TavraKit/BallPhysics.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

constexpr double floorKeepsAcross = 0.85;
constexpr double slowestBounce = 60;
constexpr double lyingHeight = 0.01;
constexpr double lyingSpeed = 1;
constexpr double stopSpeed = 2;
constexpr double longestSubStep = 1.0 / 120;
constexpr double longestStep = 0.1;

}

BallPhysics::BallPhysics(double x, double height, double velocityX, double velocityY)
    : m_x(x)
    , m_height(std::max(height, 0.0))
    , m_velocityX(velocityX)
    , m_velocityY(velocityY)
{
    double const speed = std::sqrt((velocityX * velocityX) + (velocityY * velocityY));
    // One factor for both parts keeps the direction: 3000 and 4000 make a speed of 5000, so both
    // shrink by 0.52 to 1560 and 2080.
    if (speed > maxSpeed) {
        m_velocityX *= maxSpeed / speed;
        m_velocityY *= maxSpeed / speed;
    }
    // Comes after the scaling because an infinite part times a factor of 0 gives NaN, which is
    // caught here.
    if (!std::isfinite(m_velocityX))
        m_velocityX = 0;
    if (!std::isfinite(m_velocityY))
        m_velocityY = 0;
}

void BallPhysics::step(double deltaTime, ClosedRange range, double ceiling)
{
    m_didBounce = false;
    // The negated comparison also turns away NaN. The bounce flag is cleared first, so an old
    // bounce is not reported again.
    if (m_isResting || !(deltaTime > 0))
        return;
    double left = std::min(deltaTime, longestStep);
    double const top = std::max(ceiling, 0.0);
    while (left > 0 && !m_isResting) {
        // The last sub-step takes the remainder: 0.02 s runs as two of 1/120 s and one of about
        // 0.0033 s.
        double const s = std::min(longestSubStep, left);
        subStep(s, range, top);
        left -= s;
    }
}

void BallPhysics::subStep(double s, ClosedRange range, double ceiling)
{
    if (m_height <= lyingHeight && std::abs(m_velocityY) < lyingSpeed) {
        m_velocityY = 0;
        m_height = 0;
        double const friction = rollingFriction * s;
        // Friction may stop the toy but not push it backwards.
        if (friction >= std::abs(m_velocityX))
            m_velocityX = 0;
        else
            m_velocityX -= std::copysign(friction, m_velocityX);
    } else {
        m_velocityY -= gravity * s;
    }

    m_x += m_velocityX * s;
    m_height += m_velocityY * s;

    if (m_height <= 0) {
        m_height = 0;
        // Landing at -100 rebounds at 55, while landing at -50 stays down; without this limit the
        // bounces would go on ever smaller.
        if (m_velocityY < -slowestBounce) {
            m_velocityY = -bounciness * m_velocityY;
            m_velocityX *= floorKeepsAcross;
            m_didBounce = true;
        } else {
            m_velocityY = 0;
        }
    } else if (m_height > ceiling) {
        m_height = ceiling;
        if (m_velocityY > 0)
            m_velocityY = -wallBounciness * m_velocityY;
    }

    if (m_x < range.lower) {
        m_x = range.lower;
        // Turned only when heading outwards, so a toy already moving back inside keeps its
        // direction.
        if (m_velocityX < 0)
            m_velocityX = -wallBounciness * m_velocityX;
    } else if (m_x > range.upper) {
        m_x = range.upper;
        if (m_velocityX > 0)
            m_velocityX = -wallBounciness * m_velocityX;
    }

    if (m_height == 0 && m_velocityY == 0 && std::abs(m_velocityX) < stopSpeed) {
        m_velocityX = 0;
        m_isResting = true;
    }
}

BallPhysics::Velocity BallPhysics::throwVelocity(std::span<Sample const> samples)
{
    if (samples.empty())
        return {};
    Sample const& last = samples.back();
    // For finite times the last sample matches itself, so the search finds one. With x 10 at 0.10
    // s and 40 at 0.15 s, a sample at 0 s is skipped and the speed is 30 / 0.05 = 600.
    auto const first = std::find_if(samples.begin(), samples.end(), [&](Sample const& sample) { return last.time - sample.time <= 0.1; });
    double const span = last.time - first->time;
    // A single sample or a span of 5 ms or less gives no throw, as dividing by so little would
    // inflate the speed.
    if (!(span > 0.005))
        return {};
    return { (last.x - first->x) / span, (last.y - first->y) / span };
}

}
