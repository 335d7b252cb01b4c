/*
 * Renders one small layer tree through a single compositor. While nothing in the tree changes the
 * earlier frame comes back, and a replaced or removed path shows in the pixels of the next one.
 */
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/ShapeLayer.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

TEST(SharedPath, AFrameChangesWithANewPathAndOnlyThen)
{
    auto root = Layer::make();
    root->setBounds({ 0, 0, 32, 32 });
    auto shape = ShapeLayer::make();
    shape->setPath(Path::rect({ 4, 4, 8, 8 }));
    root->addSublayer(shape);
    auto const handle = shape->pathHandle();
    EXPECT_EQ(shape->path(), Path::rect({ 4, 4, 8, 8 }));

    Compositor compositor;
    auto const first = compositor.render(*root, 0, 32, 32, 1);
    EXPECT_EQ(compositor.render(*root, 1, 32, 32, 1), first);
    EXPECT_EQ(shape->pathHandle(), handle);

    shape->setPath(Path::rect({ 16, 16, 8, 8 }));
    auto const moved = compositor.render(*root, 2, 32, 32, 1);
    EXPECT_NE(moved, first);
    // Layer y counts up from the bottom and pixel rows down from the top: layer y 20 is row 12.
    EXPECT_EQ(moved->pixel(20, 32 - 20)[3], 255);
    EXPECT_EQ(moved->pixel(6, 32 - 6)[3], 0);

    shape->setPath(std::nullopt);
    EXPECT_FALSE(shape->pathHandle());
    EXPECT_FALSE(shape->path());
    EXPECT_EQ(compositor.render(*root, 3, 32, 32, 1)->pixel(20, 32 - 20)[3], 0);
}
