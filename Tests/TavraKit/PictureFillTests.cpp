/*
 * Runs one table of pictures and views through PictureFill and compares the resulting pixel size
 * and frame.
 */
#include "TavraKit/PictureFill.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Rect;

TEST(PictureFill, CoversTheViewOnWholeDevicePixelsWhenThatCostsLittle)
{
    struct Case {
        std::int64_t width, height;
        double viewWidth, viewHeight, scale;
        double pixelSize;
        Rect frame;
    };
    // The fill scale is the larger side ratio: max(1440 / 320, 900 / 180) = 5, which puts x at
    // (1440 − 1600) / 2 = −80. A ratio of 1.9 is raised to 2, while 1.05 and 1.5 stay as they are.
    // Surplus height leaves y at 0, and a zero side gives pixel size 1 and a default frame.
    Case const cases[] = {
        { 320, 180, 1440, 900, 2, 5, { -80, 0, 1600, 900 } },
        { 100, 100, 150, 100, 1, 1.5, { 0, 0, 150, 150 } },
        { 100, 100, 105, 100, 1, 1.05, { 0, 0, 105, 105 } },
        { 100, 100, 190, 100, 1, 2, { -5, 0, 200, 200 } },
        // A scale below 1 counts as 1.
        { 100, 100, 190, 100, 0.5, 2, { -5, 0, 200, 200 } },
        // Snapped down to a device pixel: (100 − 103) × 0.5 × 2 = −3.
        { 103, 50, 100, 50, 2, 1, { -1.5, 0, 103, 50 } },
        { 0, 100, 100, 100, 1, 1, {} },
        { 100, 100, 0, 100, 1, 1, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "×" + std::to_string(c.height) + " in " + std::to_string(c.viewWidth));
        PictureFill fill(c.width, c.height, { c.viewWidth, c.viewHeight }, c.scale);
        EXPECT_DOUBLE_EQ(fill.pixelSize, c.pixelSize);
        EXPECT_DOUBLE_EQ(fill.frame.x, c.frame.x);
        EXPECT_DOUBLE_EQ(fill.frame.y, c.frame.y);
        EXPECT_DOUBLE_EQ(fill.frame.width, c.frame.width);
        EXPECT_DOUBLE_EQ(fill.frame.height, c.frame.height);
    }
}
