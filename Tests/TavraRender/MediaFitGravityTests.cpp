/*
 * Checks at compile time that four MediaFit values map to their layer gravities, so a wrong
 * mapping stops the build before the test can run.
 */
#include "TavraRender/MediaFitGravity.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::ContentsGravity;

TEST(MediaFitGravity, EachFitHasItsGravity)
{
    static_assert(contentsGravity(MediaFit::fill) == ContentsGravity::resizeAspectFill);
    static_assert(contentsGravity(MediaFit::fit) == ContentsGravity::resizeAspect);
    static_assert(contentsGravity(MediaFit::stretch) == ContentsGravity::resize);
    static_assert(contentsGravity(MediaFit::center) == ContentsGravity::center);
    SUCCEED();
}
