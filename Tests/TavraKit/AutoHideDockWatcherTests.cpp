/*
 * Follows the pointer's distance from a screen edge to decide when a hidden Dock shows and hides,
 * and checks the tickets that tell whether a delayed check still applies. The watcher is a state
 * machine fed by update, which returns true only when showing changes. It keeps when the edge was
 * touched, when the Dock last hid and whether the pointer must leave first. The ticket holder
 * counts up with each departure, so a check scheduled for an earlier one finds itself lapsed.
 */
#include "TavraKit/AutoHideDockWatcher.hpp"
#include "TavraKit/DockSlideAway.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

namespace {

// NaN makes any ordered comparison false, so it shows which way the watcher's conditions fall for
// a distance that cannot be computed.
double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();

}

TEST(AutoHideDockWatcher, RevealsAfterTheDelayAndHidesBeyondTheMargin)
{
    AutoHideDockWatcher watcher(0.5, 0.24, DockOrientation::bottom);
    struct Row {
        char const* name;
        double height;
        double now;
        bool changed;
        bool showing;
        std::optional<double> touched;
        std::optional<double> hid;
        bool waits;
        std::optional<double> revealsAt;
    };
    // The rows run in order on one watcher, each starting from the state the row before left, so
    // none can be moved or removed alone. Up to 1.5 points counts as touching. The Dock shows 0.5
    // seconds after the touch, as 10.45 + 0.5 = 10.95, and hides beyond its 60 points plus a
    // margin of 4. After hiding at 20 the slide lasts until 20.24: a touch at 20.1 falls inside it
    // and counts for nothing until the pointer has left, however long it stays.
    Row const rows[] = {
        { "touches the edge", 0, 10, false, false, 10, std::nullopt, false, 10.5 },
        { "1.5 points still touches", 1.5, 10.3, false, false, 10, std::nullopt, false, 10.5 },
        { "1.51 points leaves", 1.51, 10.4, false, false, std::nullopt, std::nullopt, false, std::nullopt },
        { "touching again starts over", 0, 10.45, false, false, 10.45, std::nullopt, false, 10.95 },
        { "not yet", 0, 10.9, false, false, 10.45, std::nullopt, false, 10.95 },
        { "revealed after the delay", 0.5, 10.95, true, true, 10.45, std::nullopt, false, std::nullopt },
        { "still revealed", 0, 11, false, true, 10.45, std::nullopt, false, std::nullopt },
        { "over the Dock", 30, 11.5, false, true, std::nullopt, std::nullopt, false, std::nullopt },
        { "64 above a Dock of 60 stays", 64, 12, false, true, std::nullopt, std::nullopt, false, std::nullopt },
        { "beyond 64 hides", 64.01, 20, true, false, std::nullopt, 20, false, std::nullopt },
        { "touching during the hide slide waits", 0, 20.1, false, false, std::nullopt, 20, true, std::nullopt },
        { "no reveal before leaving", 0, 25, false, false, std::nullopt, 20, true, std::nullopt },
        { "leaving the edge", 10, 25.1, false, false, std::nullopt, 20, false, std::nullopt },
        { "touching again counts", 0, 25.2, false, false, 25.2, 20, false, 25.7 },
        { "revealed", 0, 25.7, true, true, 25.2, 20, false, std::nullopt },
        { "hides again", 100, 30, true, false, std::nullopt, 30, false, std::nullopt },
        { "after the hide slide the delay starts at once", 0, 30.3, false, false, 30.3, 30, false, 30.8 },
        { "an undefined height leaves the edge", undefinedNumber, 30.4, false, false, std::nullopt, 30, false, std::nullopt },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(watcher.update(row.height, 60, row.now), row.changed);
        EXPECT_EQ(watcher.isShowing, row.showing);
        EXPECT_EQ(watcher.touchedEdgeAt, row.touched);
        EXPECT_EQ(watcher.hidAt, row.hid);
        EXPECT_EQ(watcher.waitsForLeave, row.waits);
        EXPECT_EQ(watcher.revealsAt(), row.revealsAt);
    }
    watcher.reset();
    EXPECT_EQ(watcher, AutoHideDockWatcher(0.5, 0.24, DockOrientation::bottom));
}

TEST(AutoHideDockWatcher, DelaysAndDistances)
{
    struct Case {
        double given;
        double kept;
    };
    // Negative and undefined durations are kept as zero, so they cannot upset later time
    // comparisons.
    Case const cases[] = { { 0.5, 0.5 }, { 0, 0 }, { -1, 0 }, { undefinedNumber, 0 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.given);
        AutoHideDockWatcher const watcher(c.given, c.given, DockOrientation::left);
        EXPECT_EQ(watcher.revealDelay, c.kept);
        EXPECT_EQ(watcher.hideSeconds, c.kept);
    }
    AutoHideDockWatcher instant(0, 0, DockOrientation::bottom);
    // With no delay, the touch and the reveal happen in the same update.
    EXPECT_TRUE(instant.update(0, 60, 1));

    DockRect const screen { 1440, 100, 1440, 900 };
    // The distance is measured inwards from the Dock's edge, with y growing upwards: 130 − 100 =
    // 30 from the bottom, 1500 − 1440 = 60 from the left and 2880 − 2800 = 80 from the right.
    EXPECT_EQ(AutoHideDockWatcher::distance(1500, 130, DockOrientation::bottom, screen), 30);
    EXPECT_EQ(AutoHideDockWatcher::distance(1500, 130, DockOrientation::left, screen), 60);
    EXPECT_EQ(AutoHideDockWatcher::distance(2800, 130, DockOrientation::right, screen), 80);

    AutoHideDockWatcher right(0, 0, DockOrientation::right);
    EXPECT_FALSE(right.update(2870, 500, screen, 60, 1));
    // 2880 − 2878.5 is exactly the 1.5 points that still touch.
    EXPECT_TRUE(right.update(2878.5, 500, screen, 60, 1));
    EXPECT_FALSE(right.update(2880 - 64, 500, screen, 60, 2));
    EXPECT_TRUE(right.update(2880 - 64.5, 500, screen, 60, 2));
}

TEST(DockSlideAway, TicketsTellWhichCheckIsStillCurrent)
{
    using Due = DockSlideAway::Due;
    DockSlideAway away;
    // Nothing has left yet, so a ticket of 0 is not current either.
    EXPECT_EQ(away.due(0, false, 0), Due::lapsed);
    EXPECT_EQ(away.leftWithDesktop(), 1);
    struct Case {
        std::int64_t ticket;
        bool sliding;
        int retries;
        Due due;
    };
    // While the slide goes on, the check is put off for up to seven retries; the eighth brings the
    // Dock back regardless. Asking changes nothing, so one ticket can be tested repeatedly.
    Case const cases[] = {
        { 1, true, 0, Due::waitForSlide },
        { 1, true, 7, Due::waitForSlide },
        { 1, true, 8, Due::bringBack },
        { 1, false, 0, Due::bringBack },
        { 0, false, 0, Due::lapsed },
        { 2, true, 0, Due::lapsed },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.retries);
        EXPECT_EQ(away.due(c.ticket, c.sliding, c.retries), c.due);
    }
    EXPECT_EQ(away.leftWithDesktop(), 2);
    EXPECT_EQ(away.due(1, false, 0), Due::lapsed);
    EXPECT_EQ(away.due(2, false, 0), Due::bringBack);
    away.settle();
    // Settling clears the away flag and also moves the counter on. Ticket 3 therefore matches the
    // counter below and still lapses, because nothing is away.
    EXPECT_EQ(away, (DockSlideAway { false, 3 }));
    for (std::int64_t ticket : { 1, 2, 3 })
        EXPECT_EQ(away.due(ticket, false, 0), Due::lapsed);
}
