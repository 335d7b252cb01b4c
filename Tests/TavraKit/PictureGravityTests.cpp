/*
 * Checks, through one table, the rectangle PictureGravity::frame gives for several fits and for
 * unusable picture sizes.
 */
#include "TavraKit/PictureGravity.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

TEST(PictureGravity, FramesByFit)
{
    struct Case {
        char const* name;
        MediaFit fit;
        PictureGravity::Size picture;
        DockRect bounds;
        DockRect frame;
    };
    DockRect const box { 0, 0, 100, 100 };
    // Covering the box with 200 by 100 overflows sideways by 100, so x is −50. The center case
    // uses the last argument, 0.5: 100 by 50, at y 20 + (100 − 50) / 2 = 45. Zero, negative or NaN
    // sizes fall back to the bounds.
    Case const cases[] = {
        { "fill", MediaFit::fill, { 200, 100 }, box, { -50, 0, 200, 100 } },
        { "fit", MediaFit::fit, { 200, 100 }, box, { 0, 25, 100, 50 } },
        { "stretch", MediaFit::stretch, { 200, 100 }, box, box },
        { "center at half", MediaFit::center, { 200, 100 }, { 10, 20, 100, 100 }, { 10, 45, 100, 50 } },
        { "no width", MediaFit::fill, { 0, 100 }, box, box },
        { "negative height", MediaFit::fit, { 10, -1 }, box, box },
        { "not a number", MediaFit::fit, { std::nan(""), 10 }, box, box },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureGravity::frame(c.fit, c.picture, c.bounds, 0.5), c.frame);
    }
}
