/*
 * Pins the single switch in the emblem layout: sizes up to and including 64 pixels get 260 and
 * 1.7, anything just above, such as 64.5, gets 175 and 1.
 */
#include "TavraKit/FolderEmblemLayout.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(FolderEmblemLayout, SmallUpToSixtyFourPixels)
{
    struct Case {
        double pixels;
        FolderEmblemLayout expected;
    };
    for (auto const& c : { Case { 16, { 260, 1.7 } }, Case { 32, { 260, 1.7 } }, Case { 64, { 260, 1.7 } }, Case { 64.5, { 175, 1 } },
             Case { 128, { 175, 1 } }, Case { 1024, { 175, 1 } } }) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(FolderEmblemLayout::forPixels(c.pixels), c.expected);
    }
}
