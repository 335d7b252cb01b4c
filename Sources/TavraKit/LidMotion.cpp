/*
 * Sorts lid angles into moving, held or open, and derives the fold from that. start and observe
 * take samples, settle ends a movement once the caller finds the lid still, and the reference is
 * learned only while not moving. forget drops the angle but keeps the reference.
 */
#include "TavraKit/LidMotion.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

constexpr double largestReference = 140;
// A smaller step than this is jitter while the lid is still.
constexpr double stepAboveJitter = 2;

}

double LidMotion::holdLine() const
{
    return LidFold::start(m_reference) - 12;
}

void LidMotion::learnReference(double angle)
{
    // A lid resting at or below the hold line counts as held, so it must not become the new
    // reference; with reference 110 the line is at 68.
    if (angle >= lowestOpen && angle > holdLine())
        m_reference = std::min(angle, largestReference);
}

void LidMotion::start(double angle)
{
    bool wasKnown = m_angle.has_value();
    m_angle = angle;
    m_closing = false;
    double threshold = wasKnown ? m_reference - 2 : lowestOpen;
    m_isMoving = angle < threshold;
    if (!m_isMoving)
        learnReference(angle);
}

bool LidMotion::observe(double angle)
{
    if (!m_angle) {
        m_angle = angle;
        m_closing = false;
        m_isMoving = angle < lowestOpen;
        if (m_isMoving)
            return true;
        learnReference(angle);
        return false;
    }
    double d = angle - *m_angle;
    bool accept;
    // At rest a step must exceed 2 degrees to count; once moving, smaller steps count too if they
    // keep the direction.
    if (!m_isMoving)
        accept = std::abs(d) > stepAboveJitter;
    else if (d == 0)
        accept = false;
    else
        accept = std::abs(d) > stepAboveJitter || (m_closing ? d < 0 : d > 0);
    if (!accept)
        return false;
    m_closing = d < 0;
    m_angle = angle;
    m_isMoving = true;
    return true;
}

void LidMotion::settle()
{
    m_isMoving = false;
    if (m_angle)
        learnReference(*m_angle);
}

void LidMotion::forget()
{
    m_angle.reset();
    m_isMoving = false;
}

bool LidMotion::isHeld() const
{
    return m_angle && !m_isMoving && (*m_angle < lowestOpen || *m_angle <= holdLine());
}

bool LidMotion::follows() const
{
    return m_angle && m_isMoving && *m_angle < LidFold::start(m_reference) + 8;
}

LidFold LidMotion::fold() const
{
    if (m_isMoving || isHeld())
        return m_angle ? LidFold::at(*m_angle, m_reference) : LidFold::clear;
    return LidFold::clear;
}

}
