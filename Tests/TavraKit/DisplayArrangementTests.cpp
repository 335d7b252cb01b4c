/*
 * Checks how the frames of connected displays are scaled into a small drawing, and when a
 * remembered display choice still applies. The layout cases compare rectangles within a tolerance,
 * while the choice and equality tests use whole display summaries.
 */
#include "TavraKit/DisplayArrangement.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;

namespace {

// The count is asserted first because the loop indexes both lists; a mismatch leaves this helper
// before reading past an end.
void expectNear(std::vector<DockRect> const& actual, std::vector<DockRect> const& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].minX, expected[i].minX, 1e-9);
        EXPECT_NEAR(actual[i].minY, expected[i].minY, 1e-9);
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-9);
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-9);
    }
}

}

TEST(DisplayArrangement, MiniatureLayout)
{
    struct Case {
        char const* name;
        std::vector<DockRect> frames;
        double width, height;
        std::vector<DockRect> drawn;
    };
    // One scale fits all the displays, and y is turned over, as frames count upwards and the
    // drawing downwards. Side by side they span 3360 by 1080, which gives a scale of 0.1 in a 336
    // by 108 box; the 900 high display becomes 90 and starts at 108 - 90 = 18. A single 1440 by
    // 900 display is drawn 160 wide in 200, leaving 20 on each side. Where nothing can be drawn,
    // each frame still gets an empty rectangle.
    for (auto const& c : std::vector<Case> {
             { "nothing", {}, 200, 100, {} },
             { "one display, centred across", { { 0, 0, 1440, 900 } }, 200, 100, { { 20, 0, 160, 100 } } },
             { "side by side, tops aligned", { { 0, 0, 1440, 900 }, { 1440, 0, 1920, 1080 } }, 336, 108, { { 0, 18, 144, 90 }, { 144, 0, 192, 108 } } },
             { "below the main one", { { 0, 0, 1000, 500 }, { 0, -500, 1000, 500 } }, 100, 100, { { 0, 0, 100, 50 }, { 0, 50, 100, 50 } } },
             { "centred down", { { 0, 0, 1000, 500 } }, 100, 100, { { 0, 25, 100, 50 } } },
             { "box without width", { { 0, 0, 1440, 900 }, { 1440, 0, 1920, 1080 } }, 0, 100, { {}, {} } },
             { "no height to draw", { { 0, 0, 1440, 0 }, { 1440, 0, 1920, 0 } }, 200, 100, { {}, {} } },
         }) {
        SCOPED_TRACE(c.name);
        expectNear(DisplayArrangement::layout(c.frames, c.width, c.height), c.drawn);
    }
}

TEST(DisplayArrangement, ChosenDisplayStillConnected)
{
    DisplaySummary const main { "main", "Built-in Display", { 0, 0, 1440, 900 }, true };
    DisplaySummary const side { "side", "Studio", { 1440, 0, 1920, 1080 }, false };
    // The main display gives no value even though it is connected, just as a missing display or no
    // choice does.
    EXPECT_EQ(DisplayArrangement::connected("main", { main }), std::nullopt);
    EXPECT_EQ(DisplayArrangement::connected("side", { main, side }), "side");
    EXPECT_EQ(DisplayArrangement::connected("gone", { main, side }), std::nullopt);
    // Identifiers are compared with regard to case.
    EXPECT_EQ(DisplayArrangement::connected("Side", { main, side }), std::nullopt);
    EXPECT_EQ(DisplayArrangement::connected(std::nullopt, { main, side }), std::nullopt);
    EXPECT_EQ(DisplayArrangement::connected("side", {}), std::nullopt);
}

TEST(DisplaySummary, EqualWhenEveryFieldIs)
{
    DisplaySummary const a { "main", "Built-in Display", { 0, 0, 1440, 900 }, true };
    EXPECT_EQ(a, a);
    // Each variant changes a single field, the frame by just one unit of height, so a field left
    // out of the comparison would show.
    for (auto b : { DisplaySummary { "other", a.name, a.frame, true }, DisplaySummary { a.id, "Other", a.frame, true }, DisplaySummary { a.id, a.name, { 0, 0, 1440, 901 }, true }, DisplaySummary { a.id, a.name, a.frame, false } })
        EXPECT_NE(a, b);
}
