/*
 * Turns recent input into a deadline until which a slide counts as likely. Tapped input goes
 * through event(), which moves the deadline and tracks held chords and drags for isArmed();
 * without a tap, mightSlide() rebuilds much the same answer from the age of each input. Once a
 * slide is over, settled() drops the deadline and records the moment, so that polling does not arm
 * again on input from before it.
 */
#include "TavraKit/SlideInput.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

double distance(SlideInput::Point a, SlideInput::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool contains(DockRect const& frame, SlideInput::Point point)
{
    return point.x >= frame.minX && point.x <= frame.maxX() && point.y >= frame.minY && point.y <= frame.maxY();
}

}

std::vector<std::uint32_t> SlideInput::tappedTypes(bool seesKeys)
{
    std::vector<std::uint32_t> types(std::begin(eventTypes), std::end(eventTypes));
    types.insert(types.end(), { leftMouseDown, leftMouseUp, leftMouseDragged });
    if (seesKeys)
        types.insert(types.end(), { keyDown, flagsChanged });
    return types;
}

SlideInput::Response SlideInput::arming(double now)
{
    arm(now, activeFor);
    return Response::arm;
}

SlideInput::Response SlideInput::event(std::uint32_t type, double now, std::uint64_t flags, Point at, std::optional<int> key, bool overFullScreen,
    bool inFullScreenMenuBar)
{
    if (std::find(std::begin(eventTypes), std::end(eventTypes), type) != std::end(eventTypes))
        return arming(now);
    switch (type) {
    case leftMouseDown:
    case leftMouseUp: {
        bool const down = type == leftMouseDown;
        if (down) {
            m_pressedAt = at;
        } else {
            m_pressedAt.reset();
            m_dragging = false;
        }
        // A click in the menu bar opens a 30 second window; the next press or release elsewhere
        // within it arms once and closes it.
        if (inFullScreenMenuBar) {
            m_menuOverFullScreenUntil = now + menuChoosingFor;
            return down ? Response::lookForFullScreenButton : Response::nothing;
        }
        // A menu command of a full-screen app may have been chosen.
        if (now < m_menuOverFullScreenUntil) {
            m_menuOverFullScreenUntil = never;
            return arming(now);
        }
        return down ? Response::lookForFullScreenButton : Response::nothing;
    }
    case leftMouseDragged:
        if (m_dragging || !m_pressedAt)
            return Response::nothing;
        // Measured from the press, so a slow drag adds up: 6 across and 8 down is 10 and arms. No
        // deadline is set, because m_dragging keeps isArmed() true until the button is released.
        if (distance(*m_pressedAt, at) > dragThreshold) {
            m_dragging = true;
            return Response::arm;
        }
        return Response::nothing;
    case keyDown: {
        // Noted before the returns below, since the same key press may also arm as a chord.
        if (key && (*key == missionControlKey || (*key == upArrowKey && (flags & controlModifier))))
            m_missionControlKeyAt = now;
        if ((flags & keyChordModifiers) || m_chordHeld)
            return arming(now);
        double const former = m_plainKeyAt;
        m_plainKeyAt = now;
        if (!overFullScreen)
            return Response::nothing;
        // Escape arms each time, other keys just after a pause, so steady typing does not keep
        // arming: of keys at 10.0, 10.4 and 11.5 seconds after a long rest, the first alone arms.
        if (key == escapeKey || now - former >= activeFor)
            return arming(now);
        return Response::nothing;
    }
    case flagsChanged:
        if ((flags & chordModifiers) || m_chordHeld) {
            arm(now, activeFor);
            // Releasing a chord arms once more.
            m_chordHeld = (flags & chordModifiers) != 0;
            return Response::arm;
        }
        m_chordHeld = false;
        return Response::nothing;
    default: return Response::nothing;
    }
}

bool SlideInput::mightSlide(double now, std::uint64_t modifiers, bool overFullScreen, std::optional<Point> pressedPointer,
    std::function<double(std::uint32_t)> const& secondsSince)
{
    if (modifiers & chordModifiers)
        m_chordHeldAt = now;
    double const keyAt = now - secondsSince(keyDown);
    // The press time is worked out afresh on each poll and can jitter, so a key counts as new when
    // it is over a millisecond later than the last.
    if (keyAt - m_plainKeyAt > 0.001) {
        double const former = m_plainKeyAt;
        m_plainKeyAt = keyAt;
        // Counts from the key press, not from the poll: a key 0.5 seconds old at time 20 arms
        // until 21.
        if (overFullScreen && keyAt - former >= activeFor && keyAt > m_settledAt)
            m_armedUntil = std::max(m_armedUntil, keyAt + activeFor);
    }
    if (!pressedPointer) {
        m_pressedAt.reset();
    } else if (!m_pressedAt) {
        // The first poll that finds the button down supplies the starting point for the drag
        // distance.
        m_pressedAt = pressedPointer;
    } else if (distance(*m_pressedAt, *pressedPointer) > dragThreshold) {
        return true;
    }
    if (now < m_armedUntil)
        return true;
    if (m_chordHeldAt > m_settledAt && now - m_chordHeldAt < activeFor)
        return true;
    for (auto type : eventTypes) {
        double const seconds = secondsSince(type);
        // With a slide settled at 10, a gesture at 9.5 polled at 10.2 is recent enough but
        // predates the settling, so it is passed over.
        if (seconds < activeFor && now - seconds > m_settledAt)
            return true;
    }
    return false;
}

bool SlideInput::isArmed(double now) const
{
    return m_chordHeld || m_dragging || now < m_armedUntil;
}

void SlideInput::arm(double now, double seconds)
{
    // A later call can extend the deadline but not shorten it.
    m_armedUntil = std::max(m_armedUntil, now + seconds);
}

void SlideInput::settled(double now)
{
    m_settledAt = now;
    m_armedUntil = never;
}

bool SlideInput::missionControlAsked(double now) const
{
    return now - m_missionControlKeyAt < missionControlOpensWithin;
}

bool SlideInput::isNewClick(double now, double secondsSinceClick)
{
    double const clickAt = now - secondsSinceClick;
    // Written as a negation so that a time that is not a number is also turned down; the first
    // real click passes because the stored time starts at minus infinity.
    if (!(clickAt - m_lastClickAt > 0.001))
        return false;
    m_lastClickAt = clickAt;
    return true;
}

bool SlideInput::inMenuBar(Point point, std::vector<DockRect> const& displays)
{
    return std::any_of(displays.begin(), displays.end(), [&](DockRect const& d) {
        return point.x >= d.minX && point.x <= d.maxX() && point.y >= d.minY && point.y <= d.minY + menuBarBand;
    });
}

bool SlideInput::clickCanToggleFullScreen(Point point, std::vector<ListedWindow> const& windows)
{
    // Takes the first match as the front window, so the list must run from front to back.
    auto const front = std::find_if(windows.begin(), windows.end(), [&](ListedWindow const& w) { return contains(w.frame, point); });
    if (front == windows.end() || front->layer != 0)
        return false;
    return point.x - front->frame.minX <= windowButtonsWidth && point.y - front->frame.minY <= windowButtonsHeight;
}

bool SlideInput::clickCanRevealDesktop(Point point, std::vector<ListedWindow> const& windows)
{
    return std::none_of(windows.begin(), windows.end(), [&](ListedWindow const& w) { return contains(w.frame, point); });
}

}
