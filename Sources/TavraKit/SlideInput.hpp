#pragma once

#include "TavraKit/DockEdgeHold.hpp"
#include "TavraKit/DockRect.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace tavras {

// Whether a Space slide is likely: armed for a while after suggestive input
// (gestures, chords, the Mission Control key, drags, a menu command of a
// full-screen app), from tapped events or, without a tap, from the system's
// seconds since each event type. Event types, flags and key codes are the
// platform's own numbers. Times are seconds on the caller's clock.
class SlideInput {
public:
    using Point = DockEdgeHold::Point;

    enum class Response { nothing, arm, lookForFullScreenButton };

    struct ListedWindow {
        DockRect frame;
        int layer = 0;
        bool operator==(ListedWindow const&) const = default;
    };

    static constexpr double activeFor = 1.5;
    static constexpr double missionControlOpensWithin = 1.2;
    static constexpr double menuChoosingFor = 30;
    static constexpr double dragThreshold = 8;
    static constexpr double menuBarBand = 44;
    static constexpr double windowButtonsWidth = 90;
    static constexpr double windowButtonsHeight = 80;
    static constexpr std::uint64_t chordModifiers = 0x940000;
    static constexpr std::uint64_t keyChordModifiers = 0x140000;
    static constexpr std::uint64_t controlModifier = 0x40000;
    static constexpr int escapeKey = 53;
    static constexpr int upArrowKey = 126;
    static constexpr int missionControlKey = 160;
    static constexpr std::uint32_t leftMouseDown = 1;
    static constexpr std::uint32_t leftMouseUp = 2;
    static constexpr std::uint32_t leftMouseDragged = 6;
    static constexpr std::uint32_t keyDown = 10;
    static constexpr std::uint32_t flagsChanged = 12;
    // Gesture-like types that always arm, in the order the polling path asks.
    static constexpr std::uint32_t eventTypes[] = { 25, 14, 18, 19, 20, 29, 30, 31 };

    static std::vector<std::uint32_t> tappedTypes(bool seesKeys);

    Response event(std::uint32_t type, double now, std::uint64_t flags, Point at, std::optional<int> key, bool overFullScreen, bool inFullScreenMenuBar);
    bool mightSlide(double now, std::uint64_t modifiers, bool overFullScreen, std::optional<Point> pressedPointer,
        std::function<double(std::uint32_t)> const& secondsSince);

    bool isArmed(double now) const;
    void arm(double now, double seconds);
    void settled(double now);
    bool missionControlAsked(double now) const;
    bool isNewClick(double now, double secondsSinceClick);

    static bool inMenuBar(Point point, std::vector<DockRect> const& displays);
    // The front window at the point is an ordinary one and the point lies
    // where its title-bar buttons are.
    static bool clickCanToggleFullScreen(Point point, std::vector<ListedWindow> const& windows);
    static bool clickCanRevealDesktop(Point point, std::vector<ListedWindow> const& windows);

    bool operator==(SlideInput const&) const = default;

private:
    static constexpr double never = -std::numeric_limits<double>::infinity();

    Response arming(double now);

    double m_chordHeldAt = never;
    double m_armedUntil = never;
    double m_settledAt = never;
    std::optional<Point> m_pressedAt;
    double m_lastClickAt = never;
    bool m_chordHeld = false;
    bool m_dragging = false;
    double m_menuOverFullScreenUntil = never;
    double m_plainKeyAt = never;
    double m_missionControlKeyAt = never;
};

// When a slide has ended: on the second still read after the last moving one.
class SlideSettle {
public:
    bool read(bool sliding)
    {
        if (sliding) {
            m_sawSlide = true;
            m_inPlaceReads = 0;
            return false;
        }
        if (!m_sawSlide)
            return false;
        if (++m_inPlaceReads < 2)
            return false;
        m_sawSlide = false;
        m_inPlaceReads = 0;
        return true;
    }

    bool operator==(SlideSettle const&) const = default;

private:
    int m_inPlaceReads = 0;
    bool m_sawSlide = false;
};

}
