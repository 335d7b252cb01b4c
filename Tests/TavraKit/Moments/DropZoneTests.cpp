/*
 * Checks the geometry of a drop zone that opens under a notch or a menu bar icon as a dragged file
 * comes closer. A DropAnchor gives the resting frame, DropZoneLayout turns it and a tile count
 * into the open frame and finds the tile under the pointer, and DropApproach turns the pointer's
 * distance into a phase and a partly opened frame. The y axis points up, so a zone hangs from its
 * top edge and grows towards smaller y.
 */
#include "TavraKit/Moments/DropApproach.hpp"
#include "TavraKit/Moments/DropZoneLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
namespace DA = DropApproach;
using Phase = DA::Phase;

namespace {

DockRect const laptop { 0, 0, 1512, 982 };
// Its top edge, 950 + 32, is the top of the laptop display at 982, and its centre is at x 756.
DockRect const notch { 663.5, 950, 185, 32 };
DockRect const icon { 1200, 958, 24, 24 };

}

TEST(DropAnchor, HeaderAndRest)
{
    auto const fromNotch = DropAnchor::fromNotch(notch, laptop);
    // The zone hangs from the top of the notch, 982, so the header is as tall as the notch.
    EXPECT_EQ(fromNotch, (DropAnchor { notch, 982, notch, laptop }));
    EXPECT_EQ(fromNotch.headerHeight(), 32);
    EXPECT_EQ(fromNotch.restFrame(), notch);
    auto const underIcon = DropAnchor::icon(icon, 958, laptop);
    EXPECT_EQ(underIcon.notch, std::nullopt);
    EXPECT_EQ(underIcon.headerHeight(), 34);
    // Below an icon the zone starts flat: full icon width, no height, at the icon's lower edge.
    EXPECT_EQ(underIcon.restFrame(), (DockRect { 1200, 958, 24, 0 }));
}

TEST(DropZoneLayout, OpenFrames)
{
    struct Case {
        char const* name;
        DropAnchor anchor;
        int targets;
        DockRect zone;
    };
    // Each tile takes 126 with 18 around them, so three need 396. The width is at least 220, or at
    // a notch its own width plus 220: 185 + 220 = 405 for two tiles. The zone is centred on the
    // anchor, then kept 8 from the display's sides. Near the right edge that gives 1512 - 8 - 396
    // = 1108, and on the narrow display the width shrinks to 284.
    for (auto const& c : std::vector<Case> {
             { "icon, one tile", DropAnchor::icon(icon, 958, laptop), 1, { 1102, 814, 220, 144 } },
             { "icon, no tiles counts as one", DropAnchor::icon(icon, 958, laptop), 0, { 1102, 814, 220, 144 } },
             { "icon, three tiles", DropAnchor::icon(icon, 958, laptop), 3, { 1014, 814, 396, 144 } },
             { "icon near the right edge", DropAnchor::icon({ 1480, 958, 24, 24 }, 958, laptop), 3, { 1108, 814, 396, 144 } },
             { "notch, two tiles", DropAnchor::fromNotch(notch, laptop), 2, { 553.5, 840, 405, 142 } },
             { "notch, five tiles", DropAnchor::fromNotch(notch, laptop), 5, { 432, 840, 648, 142 } },
             { "narrow display", DropAnchor::icon({ 150, 270, 24, 24 }, 270, { 0, 0, 300, 300 }), 3, { 8, 126, 284, 144 } },
             { "display left of the main one", DropAnchor::icon({ -1900, 1050, 24, 24 }, 1050, { -1920, 0, 1920, 1080 }), 2, { -1912, 906, 270, 144 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropZoneLayout::frame(c.anchor, c.targets), c.zone);
    }
}

TEST(DropZoneLayout, TileUnderThePointer)
{
    DockRect const zone { 0, 0, 500, 144 };
    struct Case {
        double x;
        DockRect zone;
        int count;
        std::optional<int> tile;
    };
    // The left edge belongs to the zone and the right edge does not. The outer margins count
    // towards the nearest tile, so x = 0 gives tile 0. A zone 28 wide has no room left for a tile,
    // while 28.5 has.
    for (auto const& c : std::vector<Case> {
             { 13, zone, 4, 0 },
             { 0, zone, 4, 0 },
             { 250, zone, 4, 2 },
             { 499, zone, 4, 3 },
             { 500, zone, 4, std::nullopt },
             { -0.5, zone, 4, std::nullopt },
             { 250, zone, 0, std::nullopt },
             { 14, { 0, 0, 28, 10 }, 1, std::nullopt },
             { 14, { 0, 0, 28.5, 10 }, 1, 0 },
         }) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DropZoneLayout::target(c.x, c.zone, c.count), c.tile);
    }
}

TEST(DropApproach, AnchorDistanceAndCloseness)
{
    std::vector<DropAnchor> const anchors { DropAnchor::fromNotch(notch, laptop), DropAnchor::icon({ 3000, 1058, 24, 24 }, 1058, { 1512, 0, 1920, 1080 }) };
    // A display includes its top and left edges but not its bottom and right ones. So x = 1512
    // belongs to the second display alone, and y = 982, where a pointer pushed to the top ends up,
    // still counts.
    EXPECT_EQ(DA::anchor(anchors, 100, 982), 0u);
    EXPECT_EQ(DA::anchor(anchors, 1512, 5), 1u);
    EXPECT_EQ(DA::anchor(anchors, 100, 0), std::nullopt);
    EXPECT_EQ(DA::anchor(anchors, 5000, 5), std::nullopt);

    DockRect const r { 0, 0, 10, 10 };
    EXPECT_EQ(DA::distance(5, 5, r), 0);
    EXPECT_EQ(DA::distance(10, 10, r), 0);
    // The nearest point is the corner (10, 10), 3 across and 4 up, so the distance is 5.
    EXPECT_EQ(DA::distance(13, 14, r), 5);
    EXPECT_EQ(DA::distance(-3, 5, r), 3);

    struct Case {
        double distance;
        double closeness;
    };
    // Full up to 32, zero from 150, with a smooth curve t * t * (3 - 2 * t) between. At 91 t is 59
    // / 118, which gives 0.5. The last row, 1 past the full range, tells this curve from a
    // straight line.
    for (auto const& c : std::vector<Case> { { 0, 1 }, { 32, 1 }, { 91, 0.5 }, { 150, 0 }, { 400, 0 }, { 33, 1 - 3.0 / (118 * 118) + 2.0 / (118.0 * 118 * 118) } }) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(DA::closeness(c.distance), c.closeness, 1e-12);
    }
}

TEST(DropApproach, Phase)
{
    auto const anchor = DropAnchor::fromNotch(notch, laptop);
    auto const zone = DropZoneLayout::frame(anchor, 2);
    double const below = notch.minY;
    struct Case {
        char const* name;
        double x;
        double y;
        bool wasOpen;
        Phase::Kind kind;
    };
    // An open zone stays open up to 40 around its frame, but one that is not open is judged by the
    // distance to the notch alone. The same point 40 below the zone is therefore open or away
    // depending on wasOpen, which keeps the zone from flickering at its edge.
    for (auto const& c : std::vector<Case> {
             { "31 from the notch", notch.midX(), below - 31, false, Phase::Kind::open },
             { "32 from the notch", notch.midX(), below - 32, false, Phase::Kind::open },
             { "33 from the notch", notch.midX(), below - 33, false, Phase::Kind::near },
             { "149 from the notch", notch.midX(), below - 149, false, Phase::Kind::near },
             { "150 from the notch", notch.midX(), below - 150, false, Phase::Kind::away },
             // The zone reaches 110 below the notch: 40 more is 150 from it.
             { "40 below an open zone", notch.midX(), zone.minY - 40, true, Phase::Kind::open },
             { "40 beside an open zone", zone.maxX() + 40, zone.midY(), true, Phase::Kind::open },
             { "41 below an open zone", notch.midX(), zone.minY - 41, true, Phase::Kind::away },
             { "40 below a zone not open", notch.midX(), zone.minY - 40, false, Phase::Kind::away },
             { "far away though open", 100, 100, true, Phase::Kind::away },
         }) {
        SCOPED_TRACE(c.name);
        auto const phase = DA::phase(c.x, c.y, anchor, zone, c.wasOpen);
        EXPECT_EQ(phase.kind, c.kind);
        if (phase.kind == Phase::Kind::near) {
            EXPECT_GT(phase.closeness, 0);
            EXPECT_LT(phase.closeness, 1);
        }
    }
    // 91 is halfway between 32 and 150, so the closeness is exactly 0.5.
    EXPECT_EQ(DA::phase(notch.midX(), below - 91, anchor, zone, false), Phase::nearBy(0.5));
}

TEST(DropApproach, PeekingFrames)
{
    auto const anchor = DropAnchor::fromNotch(notch, laptop);
    auto const rest = anchor.restFrame();
    auto const open = DropZoneLayout::frame(anchor, 3);
    struct Case {
        double closeness;
        double share;
    };
    // The share is 0.72 of the closeness, which is first limited to 0 to 1. Even the closest
    // approach thus stops short of the open frame.
    for (auto const& c : std::vector<Case> { { -1, 0 }, { 0, 0 }, { 0.5, 0.36 }, { 1, 0.72 }, { 3, 0.72 } }) {
        SCOPED_TRACE(c.closeness);
        auto const f = DA::frame(c.closeness, rest, open);
        EXPECT_NEAR(f.width, rest.width + (open.width - rest.width) * c.share, 1e-9);
        EXPECT_NEAR(f.height, rest.height + (open.height - rest.height) * c.share, 1e-9);
        EXPECT_NEAR(f.midX(), rest.midX() + (open.midX() - rest.midX()) * c.share, 1e-9);
        // The top edge stays put, and the frame grows downwards and sideways.
        EXPECT_EQ(f.maxY(), rest.maxY());
    }
    // Off-centre: the centre line moves too.
    DockRect const offRest { 0, 100, 20, 0 };
    DockRect const offOpen { 100, 0, 200, 100 };
    // The share is 0.36: the width is 20 + 180 * 0.36 = 84.8 and the centre 10 + 190 * 0.36 =
    // 78.4, so minX is 78.4 - 42.4 = 36.
    auto const f = DA::frame(0.5, offRest, offOpen);
    EXPECT_NEAR(f.minX, 36, 1e-9);
    EXPECT_NEAR(f.minY, 64, 1e-9);
    EXPECT_NEAR(f.width, 84.8, 1e-9);
    EXPECT_NEAR(f.height, 36, 1e-9);
}
