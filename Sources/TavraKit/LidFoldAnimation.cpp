/*
 * Moves the drawn fold towards a target with each sample. While the target equals that of the
 * running glide, glideOn interpolates by time from the fold it began at; any other target drops
 * the glide, and follow closes a share of the remaining gap.
 */
#include "TavraKit/LidFoldAnimation.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

// A target with nothing folded keeps the coverage and working angle it is
// reached from, so the fold unwinds where it stands before it fades.
LidFold goalFor(LidFold const& target, LidFold const& current)
{
    if (target.isClear())
        return { 0, current.coverage, 0, current.workingAngle };
    return target;
}

double smoothstep(double c)
{
    return c * c * (3 - 2 * c);
}

}

void LidFoldAnimation::begin(LidFold fold)
{
    m_value = fold;
    m_glide.reset();
}

void LidFoldAnimation::glide(LidFold target, double duration, double start)
{
    // The floor keeps glideOn from dividing by zero.
    m_glide = Glide { target, m_value, start, std::max(duration, 0.001) };
}

LidFold LidFoldAnimation::sample(LidFold target, double time)
{
    double rate = 0;
    // The first sample, or a clock that went back, leaves the rate at 0; the cap of 0.1 limits a
    // step after a pause to about 97 percent of the gap.
    if (m_lastTime && time - *m_lastTime >= 0)
        rate = 1 - std::exp(-36.48 * std::min(time - *m_lastTime, 0.1));
    m_lastTime = time;
    if (m_glide && m_glide->target == target)
        glideOn(target, time);
    else {
        m_glide.reset();
        follow(target, rate);
    }
    return m_value;
}

void LidFoldAnimation::follow(LidFold const& target, double rate)
{
    LidFold goal = goalFor(target, m_value);
    m_value.progress += (goal.progress - m_value.progress) * rate;
    m_value.closed += (goal.closed - m_value.closed) * rate;
    m_value.coverage = goal.coverage;
    m_value.workingAngle = goal.workingAngle;
    // Easing alone would only creep closer; storing the target lets isSettled, an exact
    // comparison, become true.
    if (std::abs(m_value.progress - goal.progress) <= 0.0001 && std::abs(m_value.closed - goal.closed) <= 0.01)
        m_value = target;
}

void LidFoldAnimation::glideOn(LidFold const& target, double time)
{
    Glide const glide = *m_glide;
    double s = (time - glide.start) / glide.duration;
    if (s >= 1) {
        m_glide.reset();
        m_value = target;
        return;
    }
    LidFold goal = goalFor(target, glide.from);
    double e = s <= 0 ? 1 : 1 - s;
    double w = 1 - e * e * e;
    m_value.progress = glide.from.progress + (goal.progress - glide.from.progress) * w;
    m_value.closed = glide.from.closed + (goal.closed - glide.from.closed) * w;
    m_value.coverage = goal.coverage;
    m_value.workingAngle = goal.workingAngle;
    // Coverage holds for three quarters of the glide, then fades; at s = 0.875 half is left.
    if (target.isClear())
        m_value.coverage = glide.from.coverage * (1 - smoothstep(std::clamp((s - 0.75) * 4, 0.0, 1.0)));
}

}
