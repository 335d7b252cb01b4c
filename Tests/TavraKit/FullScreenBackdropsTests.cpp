/*
 * Checks what can be read from the frames of full-screen backdrops: which displays show a
 * full-screen space, whether the desktop is visible between them, and whether a backdrop is parked
 * far off or sliding. Backdrops are tied to displays mainly by size, with small tolerances for
 * position. resolved() comes last and combines these ideas, placing parked backdrops on free
 * displays and adding full-screen apps that have no backdrop.
 */
#include "TavraKit/FullScreenBackdrops.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace FSB = FullScreenBackdrops;
using Frames = std::vector<DockRect>;

namespace {

// The two displays differ in size, so a displaced backdrop can still be told to belong to one of
// them.
DockRect const left { 0, 0, 1440, 900 };
DockRect const right { 1440, 0, 1920, 1080 };
Frames const both { left, right };

}

TEST(FullScreenBackdrops, DisplaysShowingAFullScreenSpace)
{
    DockRect const offToTheSide { 1440 + 300, 0, 1920, 1080 };
    struct Case {
        char const* name;
        Frames backdrops;
        bool slideOver;
        // No value means the answer is unsure, as in the middle of a slide; an empty list means
        // that no display shows a full-screen space.
        std::optional<Frames> shown;
    };
    // A backdrop may start below the menu bar, but its other edges must meet the display to within
    // a point: 25 + 875 reaches 900, while a height of 870 ends 30 short. The result holds the
    // frames of the displays, each once.
    Case const cases[] = {
        { "displaced, no slide over", { left, offToTheSide }, false, std::nullopt },
        { "displaced, slide over", { left, offToTheSide }, true, Frames { left } },
        { "short of the menu bar", { { 0, 25, 1440, 875 } }, false, Frames { left } },
        { "short and narrow", { { 0, 25, 300, 875 } }, false, Frames {} },
        { "edges under a point off", { { 0.5, 25.5, 1440, 875 } }, false, Frames { left } },
        { "far edge away", { { 0, 0, 1440, 870 } }, false, Frames {} },
        { "twice on one display", { left, left }, false, Frames { left } },
        { "no backdrops", {}, false, Frames {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FSB::displays(c.backdrops, both, c.slideOver), c.shown);
    }
    EXPECT_EQ(FSB::displays({ left }, {}, false), Frames {});
}

TEST(FullScreenBackdrops, DesktopShowingThrough)
{
    DockRect const display { 0, 0, 1000, 800 };
    auto span = [&](double from, double to) { return DockRect { from, 0, to - from, 800 }; };
    // Has the size of the display, which a backdrop needs to count at all; span makes narrower
    // ones.
    auto sized = [&](double minX) { return DockRect { minX, 0, 1000, 800 }; };
    struct Case {
        char const* name;
        Frames backdrops;
        double tolerance;
        bool shows;
    };
    // Up to 96 points may stay uncovered on this display. Backdrops at -500 and 560 leave 500 to
    // 560 open, which passes; -600 and 600 leave 200, which does not. A larger tolerance replaces
    // the 96.
    Case const cases[] = {
        { "none of its size", { span(0, 500) }, 0, true },
        { "one on it", { display }, 0, false },
        { "gap of 60", { sized(-500), sized(560) }, 0, false },
        { "gap of 200", { sized(-600), sized(600) }, 0, true },
        { "first starts 96 in", { sized(96) }, 0, false },
        { "first starts 97 in", { sized(97) }, 0, true },
        { "last ends 97 short", { sized(-97) }, 0, true },
        { "tolerance widens the margin", { sized(150) }, 200, false },
        { "another row", { DockRect { 0, 5, 1000, 800 } }, 0, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FSB::desktopShows(c.backdrops, display, c.tolerance), c.shows);
    }
    // 0.06 of a 2000-point display is 120.
    DockRect const wide { 0, 0, 2000, 800 };
    EXPECT_FALSE(FSB::desktopShows({ { 120, 0, 2000, 800 } }, wide, 0));
    EXPECT_TRUE(FSB::desktopShows({ { 121, 0, 2000, 800 } }, wide, 0));
}

TEST(FullScreenBackdrops, ParkedSlidingAndFitted)
{
    EXPECT_TRUE(FSB::isParked({ 5000, 0, 1440, 900 }, both));
    EXPECT_FALSE(FSB::isParked({ 100, 0, 1440, 900 }, both));
    EXPECT_FALSE(FSB::isParked({ 5000, 0, 1000, 900 }, both));
    // 1568 is 128 points past the right edge of the left display, the one of the same size. Parked
    // starts beyond that, even where the frame lies over the other display.
    EXPECT_FALSE(FSB::isParked({ 1440 + 128, 0, 1440, 900 }, both));
    EXPECT_TRUE(FSB::isParked({ 1440 + 129, 0, 1440, 900 }, both));

    EXPECT_TRUE(FSB::isSliding({ left, { 2000, 0, 1920, 1080 } }, both, right));
    EXPECT_FALSE(FSB::isSliding({ left, right }, both, right));
    EXPECT_EQ(FSB::fullScreenOrSliding({ left, { 2000, 0, 1920, 1080 } }, both), both);
    EXPECT_EQ(FSB::fullScreenOrSliding({ { 0, 0, 500, 500 } }, both), Frames {});

    // A frame too narrow, or one that touches no display, stays as it is.
    EXPECT_EQ(FSB::fittedToDisplays({ { 0, 0, 399, 900 }, { 0, 0, 1400, 870 }, left, { 9000, 0, 1400, 870 } }, both),
        (Frames { { 0, 0, 399, 900 }, left, left, { 9000, 0, 1400, 870 } }));
    // The nearest candidate by its left edge wins.
    EXPECT_EQ(FSB::fittedToDisplays({ { 1200, 0, 1000, 600 } }, both), (Frames { { 1200, 0, 1920, 1080 } }));
}

TEST(FullScreenBackdrops, ResolvingParkedBackdropsAndFullScreenApps)
{
    DockRect const parkedLeft { -9000, 0, 1440, 900 };
    DockRect const twin { 1440, 0, 1440, 900 };
    Frames const twins { left, twin };
    struct Case {
        char const* name;
        Frames backdrops;
        Frames displays;
        std::optional<Frames> desktops;
        Frames apps;
        Frames resolved;
    };
    // Parked backdrops are placed only if their number matches the free displays of their size;
    // one for two is dropped. A desktop window on a display means it is not free, which leaves
    // twin as the sole choice. If the only candidate has such a window, the backdrop is shifted by
    // half its width, 720 of 1440. Apps are added only if the desktop list is known, the width
    // fits, and no desktop window or sliding backdrop speaks against it.
    Case const cases[] = {
        { "nothing parked", { left }, both, std::nullopt, {}, { left } },
        { "parked goes to the one free display", { parkedLeft, right }, both, std::nullopt, {}, { right, left } },
        { "two free displays for one parked: unsure", { parkedLeft }, twins, std::nullopt, {}, {} },
        { "two free displays for two parked", { parkedLeft, parkedLeft }, twins, std::nullopt, {}, { left, twin } },
        { "desktop over the free display: half-shifted", { parkedLeft }, both, Frames { { 10, 10, 100, 100 } }, {}, { { 720, 0, 1440, 900 } } },
        { "desktop over one of two", { parkedLeft }, twins, Frames { { 10, 10, 100, 100 } }, {}, { twin } },
        { "full-screen app without a backdrop", {}, both, Frames {}, { { 1440.5, 0, 1920, 1000 } }, { right } },
        { "app but a desktop window", {}, both, Frames { { 1500, 10, 100, 100 } }, { { 1440, 0, 1920, 1000 } }, {} },
        { "app but sliding", { { 1540, 0, 1920, 1080 } }, both, Frames {}, { { 1440, 0, 1920, 1000 } }, { { 1540, 0, 1920, 1080 } } },
        { "app of another width", {}, both, Frames {}, { { 1440, 0, 1900, 1080 } }, {} },
        { "no desktop list: no apps added", {}, both, std::nullopt, { right }, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FSB::resolved(c.backdrops, c.displays, c.desktops, c.apps), c.resolved);
    }
}
