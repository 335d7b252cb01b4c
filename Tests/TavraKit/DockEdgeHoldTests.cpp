/*
 * These tests cover a filter on pointer events that keeps the pointer just short of the edge where
 * the system Dock would appear, and the room that hot corners need at the ends of an edge. The
 * filter answers each event with a corrected point, a change in pushing against the own Dock's
 * edge, or neither. It remembers a reached corner, the display being pushed and the displays found
 * to be full screen, so the order of events matters. Corner settings come from the Dock's
 * preferences through a replaceable source, and are then turned into insets for one edge.
 */
#include "TavraKit/DockEdgeCorners.hpp"
#include "TavraKit/DockEdgeHold.hpp"

#include "Platform/Preferences.hpp"
#include "Platform/PropertyList.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace tavras;

namespace {

using Point = DockEdgeHold::Point;
using Outcome = DockEdgeHold::Outcome;

double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();
// Y grows downwards: the bottom edge is at 900 and the last line a pointer can be on is 899.
DockRect const main { 0, 0, 1440, 900 };

// One pointer event and what follows from it.
struct FilterRow {
    char const* name;
    Point at;
    double dx;
    double dy;
    // The first part is the point to put the pointer at, if any. The second is true when a push
    // starts, false when it ends, and empty when nothing changes.
    Outcome outcome;
    bool cornerReached;
    std::optional<DockRect> pushed;
};

// The caller passes the object in, because corner and push state must live on from one row to the
// next.
void play(DockEdgeHold& hold, std::vector<FilterRow> const& rows)
{
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hold.filter(row.at, row.dx, row.dy), row.outcome);
        EXPECT_EQ(hold.cornerReached, row.cornerReached);
        EXPECT_EQ(hold.pushedDisplay, row.pushed);
        // The flag and the display must agree: a push is under way exactly while a display is
        // recorded.
        EXPECT_EQ(hold.isPushing(), row.pushed.has_value());
    }
}

}

TEST(DockEdgeHold, HoldsThePointerOffTheBottomEdgeAndLetsCornersThroughOnce)
{
    // The setup lists all displays, the held ones, the edge to hold, the own Dock's edge, and
    // whether to hold everywhere. Both edges differ here, so holding the bottom reports no push.
    DockEdgeHold hold({ { main }, { main }, DockOrientation::bottom, DockOrientation::left, false });
    // The pointer is put back to 897, two short of the last line: 898, 899 and points beyond move
    // there with x kept, while 897 itself is left alone. Corner zones are 8 wide, x 0 to 7 and
    // 1432 to 1439. In them the pointer may pass until it touches the last line once; from then on
    // it is put back. Leaving the band or the zone clears this, so the corner can be reached
    // again.
    play(hold, {
        { "in the band", { 700, 898 }, 0, 1, { Point { 700, 897 }, std::nullopt }, false, std::nullopt },
        { "on the band's inner border", { 700, 897 }, 0, 1, {}, false, std::nullopt },
        { "on the last line", { 700, 899 }, 0, 1, { Point { 700, 897 }, std::nullopt }, false, std::nullopt },
        { "beyond the edge, on no display", { 720, 950 }, 0, 1, { Point { 720, 897 }, std::nullopt }, false, std::nullopt },
        { "into the corner zone", { 3, 898 }, 0, 1, {}, false, std::nullopt },
        { "reaches the corner", { 3, 899 }, 0, 1, {}, true, std::nullopt },
        { "put back on the next event", { 3, 899 }, 0, 0, { Point { 3, 897 }, std::nullopt }, true, std::nullopt },
        { "still put back in the corner zone", { 6, 898 }, 1, 0, { Point { 6, 897 }, std::nullopt }, true, std::nullopt },
        { "leaving the band clears the corner", { 3, 850 }, 0, -1, {}, false, std::nullopt },
        { "the corner again", { 3, 899 }, 0, 1, {}, true, std::nullopt },
        { "out of the corner zone along the edge", { 8, 899 }, 1, 0, { Point { 8, 897 }, std::nullopt }, false, std::nullopt },
        { "last point before the right corner zone", { 1431, 899 }, 1, 0, { Point { 1431, 897 }, std::nullopt }, false, std::nullopt },
        { "the right corner zone", { 1432, 899 }, 1, 0, {}, true, std::nullopt },
        { "nowhere near", { 700, 400 }, 0, 0, {}, false, std::nullopt },
        { "an undefined pointer", { undefinedNumber, undefinedNumber }, undefinedNumber, undefinedNumber, {}, false, std::nullopt },
    });
}

TEST(DockEdgeHold, HoldsOnlyWhereItShould)
{
    struct Case {
        char const* name;
        DockEdgeHold::Setup setup;
        Point at;
        std::optional<Point> moved;
    };
    // Both neighbours share a full side with the main display, which turns that side into an inner
    // border.
    DockRect const beside { 1440, 0, 1440, 900 };
    DockRect const leftOfMain { -1440, 0, 1440, 900 };
    // On the left the pointer is put at x 2, on the right two short of the last column, 1439 - 2 =
    // 1437. With a neighbour the outer right edge lies at 2880, which gives 2877. A border between
    // two displays is not an edge, and a point at 1500 is on the neighbour, not beyond the main
    // display.
    Case const cases[] = {
        { "neither held nor seen", { { main }, {}, DockOrientation::bottom, DockOrientation::left, false }, { 700, 898 }, std::nullopt },
        { "everywhere", { { main }, {}, DockOrientation::bottom, DockOrientation::left, true }, { 700, 898 }, Point { 700, 897 } },
        { "left edge", { { main }, { main }, DockOrientation::left, DockOrientation::bottom, false }, { 1, 300 }, Point { 2, 300 } },
        { "left band's inner border", { { main }, { main }, DockOrientation::left, DockOrientation::bottom, false }, { 2, 300 }, std::nullopt },
        { "beyond the left edge", { { main }, { main }, DockOrientation::left, DockOrientation::bottom, false }, { -30, 300 }, Point { 2, 300 } },
        { "right edge", { { main }, { main }, DockOrientation::right, DockOrientation::bottom, false }, { 1438, 300 }, Point { 1437, 300 } },
        { "right band's inner border", { { main }, { main }, DockOrientation::right, DockOrientation::bottom, false }, { 1437, 300 }, std::nullopt },
        { "shared border is no right edge", { { main, beside }, { main, beside }, DockOrientation::right, DockOrientation::bottom, false }, { 1439, 300 }, std::nullopt },
        { "shared border is no left edge", { { main, beside }, { main, beside }, DockOrientation::left, DockOrientation::bottom, false }, { 1440, 300 }, std::nullopt },
        { "the far right edge", { { main, beside }, { main, beside }, DockOrientation::right, DockOrientation::bottom, false }, { 2879, 300 }, Point { 2877, 300 } },
        { "beyond on another display is not beyond", { { main, beside }, { main }, DockOrientation::right, DockOrientation::bottom, false }, { 1500, 300 }, std::nullopt },
        // A display beside the corner makes it an inner one: held at once.
        { "inner corner", { { main, leftOfMain }, { main }, DockOrientation::bottom, DockOrientation::left, false }, { 3, 899 }, Point { 3, 897 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case and no motion: the result depends on setup and position
        // alone.
        DockEdgeHold hold(c.setup);
        EXPECT_EQ(hold.filter(c.at, 0, 0).moved, c.moved);
    }
}

TEST(DockEdgeHold, NoticesPushesAgainstTheOwnDocksEdge)
{
    DockRect const beside { 1440, 0, 1440, 900 };
    // The left edge is held and the own Dock sits at the bottom, so the bottom is merely watched:
    // pushes there are reported but the pointer is not moved.
    DockEdgeHold hold({ { main, beside }, { main, beside }, DockOrientation::left, DockOrientation::bottom, false });
    // A push starts with outward motion on the last line and is reported once, not on every event.
    // Moving back within the band does not end it. Changing display reports a new start without an
    // end in between, and leaving the edge reports one end. In the corner the held left edge still
    // puts the pointer back to x 2, while the push goes on.
    play(hold, {
        { "pressing without pushing", { 700, 899 }, 0, 0, {}, false, std::nullopt },
        { "pushing into the edge", { 700, 899 }, 0, 2, { std::nullopt, true }, false, main },
        { "pushing on", { 700, 899 }, 0, 2, {}, false, main },
        { "moving back inside the band changes nothing", { 700, 899 }, 0, -2, {}, false, main },
        { "pushing on the other display", { 2000, 899 }, 0, 1, { std::nullopt, true }, false, beside },
        { "leaving the edge ends the push", { 2000, 700 }, 0, -1, { std::nullopt, false }, false, std::nullopt },
        { "no push to end", { 2000, 700 }, 0, -1, {}, false, std::nullopt },
        // Both edges meet in the outer corner: the push counts, the corner is let through.
        { "pushing into the corner", { 1, 899 }, -1, 1, { std::nullopt, true }, false, main },
        { "reaching the corner", { 0, 899 }, -1, 1, {}, true, main },
        { "put back from the corner", { 0, 899 }, -1, 1, { Point { 2, 899 }, std::nullopt }, true, main },
    });
}

TEST(DockEdgeHold, LooksAtFullScreenDisplaysAtMostEveryTenthOfASecond)
{
    DockRect const beside { 1440, 0, 1440, 900 };
    // The neighbour is not held, so it is the one worth looking at; the main display already is.
    DockEdgeHold::Setup const setup { { main, beside }, { main }, DockOrientation::bottom, DockOrientation::right, false };
    DockEdgeHold hold(setup);
    Point const besideBottom { 2000, 899 };
    Point const besideRight { 2879, 300 };
    Point const mainBottom { 700, 899 };

    struct Row {
        char const* name;
        // The same row type serves questions and looks: the answer is either whether a look is
        // needed or whether one found something new.
        std::function<bool(DockEdgeHold&)> event;
        bool answer;
        std::vector<DockRect> seen;
        std::optional<double> lookedAt;
    };
    // A look is asked for near either edge of a display not yet held, and at most every 0.1: after
    // one at 1, 1.05 is too soon and 1.1 is not. Each look replaces the list and the time, even
    // when it finds nothing. It counts as new only if it adds a display that was neither seen nor
    // held. A new setup clears both, so a look at 1.35 is allowed although the last was at 1.3.
    Row const rows[] = {
        { "a free display's Dock edge", [&](auto& h) { return h.needsLook(besideBottom, 0); }, true, {}, std::nullopt },
        { "a held display needs no look", [&](auto& h) { return h.needsLook(mainBottom, 0); }, false, {}, std::nullopt },
        { "the own Dock's edge of a free display", [&](auto& h) { return h.needsLook(besideRight, 0); }, true, {}, std::nullopt },
        { "nowhere near an edge", [&](auto& h) { return h.needsLook({ 2000, 300 }, 0); }, false, {}, std::nullopt },
        { "a look finds a new full-screen display", [&](auto& h) { return h.looked({ beside }, 1); }, true, { beside }, 1 },
        { "too soon", [&](auto& h) { return h.needsLook(besideBottom, 1.05); }, false, { beside }, 1 },
        { "a tenth later", [&](auto& h) { return h.needsLook(besideBottom, 1.1); }, true, { beside }, 1 },
        { "nothing new", [&](auto& h) { return h.looked({ beside }, 1.1); }, false, { beside }, 1.1 },
        { "a held display is never new", [&](auto& h) { return h.looked({ main }, 1.2); }, false, { main }, 1.2 },
        { "the look found nothing", [&](auto& h) { return h.looked({}, 1.3); }, false, {}, 1.3 },
        { "too soon again", [&](auto& h) { return h.needsLook(besideBottom, 1.35); }, false, {}, 1.3 },
        { "a new setup may look at once", [&](auto& h) { h.setSetup(setup); return h.needsLook(besideBottom, 1.35); }, true, {}, std::nullopt },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        // The event runs first, because the checks below read the state it leaves behind.
        EXPECT_EQ(row.event(hold), row.answer);
        EXPECT_EQ(hold.seen, row.seen);
        EXPECT_EQ(hold.lookedAt, row.lookedAt);
    }
}

TEST(DockEdgeHold, ASeenDisplayIsHeldAndRestingPointersStayHeld)
{
    DockRect const beside { 1440, 0, 1440, 900 };
    DockEdgeHold hold({ { main, beside }, { main }, DockOrientation::bottom, DockOrientation::left, false });
    // The neighbour is free until a look reports it as full screen; the same event is then
    // corrected to 897.
    EXPECT_EQ(hold.filter({ 2000, 899 }, 0, 1).moved, std::nullopt);
    hold.looked({ beside }, 0);
    EXPECT_EQ(hold.filter({ 2000, 899 }, 0, 1).moved, (Point { 2000, 897 }));

    struct Case {
        char const* name;
        Point at;
        std::optional<Point> held;
    };
    // A pointer at rest is judged more cautiously than a moving one: beyond the edge, where the
    // filter would pull it back, it is left alone, as it is in an outer corner.
    Case const cases[] = {
        { "in the band", { 700, 898 }, Point { 700, 897 } },
        { "on a seen display", { 2000, 899 }, Point { 2000, 897 } },
        { "in an outer corner", { 3, 899 }, std::nullopt },
        { "beyond the edge", { 700, 950 }, std::nullopt },
        { "away from the edge", { 700, 500 }, std::nullopt },
        { "undefined", { undefinedNumber, 899 }, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hold.resting(c.at), c.held);
    }
}

TEST(DockEdgeCorners, HotCornersGiveRoomAtTheEdgeEnds)
{
    // Values of 0 and 1 ask for no room, while 2 and 5 do.
    DockEdgeCorners::Corners const corners { { "tl", 2 }, { "tr", 1 }, { "bl", 5 }, { "br", 0 } };
    struct Case {
        DockOrientation edge;
        DockEdgeCorners::Insets insets;
    };
    // Each end with an active corner gets 6. For the bottom edge the insets are left, then right;
    // for the side edges they are bottom, then top.
    Case const cases[] = {
        { DockOrientation::bottom, { 6, 0 } },
        { DockOrientation::left, { 6, 6 } },
        { DockOrientation::right, { 0, 0 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::rawValue(c.edge));
        EXPECT_EQ(DockEdgeCorners::insets(c.edge, corners), c.insets);
    }
    EXPECT_EQ(DockEdgeCorners::insets(DockOrientation::bottom, {}), (DockEdgeCorners::Insets { 0, 0 }));
    // A negative value counts as inactive. The bottom right corner comes first and gives 0, and
    // the top right one gives 6.
    EXPECT_EQ(DockEdgeCorners::insets(DockOrientation::right, { { "br", -3 }, { "tr", 14 } }), (DockEdgeCorners::Insets { 0, 6 }));
}

TEST(DockEdgeCorners, ReadsOnlyNumbersAsWholeNumbers)
{
    std::map<std::string, double> const stored {
        { "wvous-tl-corner", 2 },
        { "wvous-tr-corner", 5.9 },
        { "wvous-br-corner", std::numeric_limits<double>::infinity() },
        { "wvous-other-corner", 4 },
    };
    std::vector<std::string> asked;
    // The source notes every key it is asked for. It holds references to the locals above, so it
    // must not outlive them.
    DockEdgeCorners::Source const source { [&](std::string const& key) -> std::optional<double> {
        asked.push_back(key);
        auto const found = stored.find(key);
        return found == stored.end() ? std::nullopt : std::optional(found->second);
    } };
    // Fractions are cut off, not rounded: 5.9 becomes 5. An infinite value has no whole number and
    // is left out, like the corner with no entry.
    EXPECT_EQ(DockEdgeCorners::read(source), (DockEdgeCorners::Corners { { "tl", 2 }, { "tr", 5 } }));
    // Exactly four keys are asked for, in this order, so the unrelated entry is not touched.
    EXPECT_EQ(asked, (std::vector<std::string> { "wvous-tl-corner", "wvous-tr-corner", "wvous-bl-corner", "wvous-br-corner" }));
    // A source without a function yields no corners instead of failing on the call.
    EXPECT_EQ(DockEdgeCorners::read(DockEdgeCorners::Source {}), DockEdgeCorners::Corners {});
}

TEST(DockEdgeCorners, ReadsTheDocksPreferencesFile)
{
    using platform::PropertyList;
    // A folder of its own keeps the test away from the user's real Dock settings.
    test::TemporaryFolder folder;
    // As the Dock leaves its domain: integers, a real, a text and a missing corner.
    PropertyList::Dictionary dock {
        { "wvous-tl-corner", PropertyList(2) },
        { "wvous-tr-corner", PropertyList(5.0) },
        { "wvous-bl-corner", PropertyList("4") },
        { "wvous-br-modifier", PropertyList(0) },
        { "autohide", PropertyList(true) },
    };
    // The path comes from the same folder and domain that the reader uses, so both sides meet at
    // one file.
    PropertyList(dock).writeFile(platform::Preferences(folder.path()).file(DockEdgeCorners::dockDomain));

    auto const corners = DockEdgeCorners::read(DockEdgeCorners::Source::preferences(folder.path()));
    // The real 5.0 is accepted, but the text is not converted to a number, so the bottom left
    // corner stays out. The bottom right one has only a modifier and is absent too.
    EXPECT_EQ(corners, (DockEdgeCorners::Corners { { "tl", 2 }, { "tr", 5 } }));
    // The missing bottom left corner gives 0, and the top left value of 2 gives 6.
    EXPECT_EQ(DockEdgeCorners::insets(DockOrientation::left, corners), (DockEdgeCorners::Insets { 0, 6 }));

    test::TemporaryFolder empty;
    // A folder with no preferences file reads as having no corners, not as an error.
    EXPECT_EQ(DockEdgeCorners::read(DockEdgeCorners::Source::preferences(empty.path())), DockEdgeCorners::Corners {});
}
