/*
 * Judges a full-screen transition from repeated observations, comparing each frame with the one
 * before it.
 */
#include "TavraKit/Tools/TransitionWatch.hpp"

namespace tavras {

TransitionWatch::Verdict TransitionWatch::observe(bool reached, std::optional<ScreenRect> const& frame, platform::Date at)
{
    double const elapsed = at.secondsSince(m_started);
    // The first observation can never count as still, nor can one without a frame. The comparison
    // must come before m_last is overwritten.
    bool const heldStill = frame && m_last && *m_last == *frame;
    m_last = frame;
    // Tested before the timeout, so a window that settles late is still done.
    if (reached && heldStill && elapsed >= minimum)
        return Verdict::done;
    return elapsed >= timeout ? Verdict::timedOut : Verdict::waiting;
}

}
