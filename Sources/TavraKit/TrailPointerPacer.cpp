/*
 * Filters pointer moves first by time and then by smoothed speed. isDue only asks, step also
 * updates the state, and move is step with its two outcomes without an update merged into nothing.
 */
#include "TavraKit/TrailPointerPacer.hpp"

#include <cmath>

namespace tavras {

namespace {

    constexpr double dueAfter = 0.015;
    // A longer pause counts as one frame, so the first move after it is not read as a crawl.
    constexpr double longPause = 0.2;

}

bool TrailPointerPacer::isDue(double time) const
{
    return !m_lastPoint || time - m_lastTime >= dueAfter;
}

TrailPointerPacer::Step TrailPointerPacer::step(platform::Point point, double time)
{
    double instant = 0;
    if (m_lastPoint) {
        double const dt = time - m_lastTime;
        // Returns before any field changes, so dt keeps growing from the last accepted move; the
        // negated test also refuses a NaN time.
        if (!(dt >= dueAfter))
            return NotDue {};
        double const d = dt > longPause ? frameInterval : dt;
        instant = std::hypot(point.x - m_lastPoint->x, point.y - m_lastPoint->y) / d * 0.5;
    }
    // Half the old value plus half the new speed: a steady 100 points per second gives 50, 75,
    // 87.5 and so on towards 100.
    m_smoothedSpeed = (m_smoothedSpeed * 0.5) + instant;
    m_lastPoint = point;
    m_lastTime = time;
    if (m_smoothedSpeed > stillSpeed)
        return Update { point, m_smoothedSpeed };
    return Still {};
}

std::optional<TrailPointerPacer::Update> TrailPointerPacer::move(platform::Point point, double time)
{
    auto result = step(point, time);
    if (auto const* update = std::get_if<Update>(&result))
        return *update;
    return std::nullopt;
}

}
