/*
 * Checks that place() lays art drawn for a bottom Dock along each of the three edges by giving the
 * layer upright bounds, a centre and a rotation.
 */
#include "TavraRender/DockOrientationPlace.hpp"

#include "Platform/Layers/Layer.hpp"

#include <gtest/gtest.h>

#include <numbers>

using namespace tavras;
using platform::Rect;

TEST(DockOrientationPlace, StandsBottomArtAlongEachEdge)
{
    struct Case {
        DockOrientation orientation;
        DockRect rect;
        platform::Rect bounds;
        double rotation;
        // Where the art's bottom-left corner lands on screen.
        platform::Point bottomLeft;
    };
    double const quarter = std::numbers::pi / 2;
    Case const cases[] = {
        { DockOrientation::bottom, { 100, 0, 800, 70 }, Rect { 0, 0, 800, 70 }, 0, { 100, 0 } },
        // Turned clockwise on the left edge, the art's bottom faces the edge.
        { DockOrientation::left, { 0, 100, 70, 800 }, Rect { 0, 0, 800, 70 }, -quarter, { 0, 900 } },
        { DockOrientation::right, { 1370, 100, 70, 800 }, Rect { 0, 0, 800, 70 }, quarter, { 1440, 100 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(platform::rawValue(c.orientation)));
        auto layer = platform::Layer::make();
        // A leftover scale must be replaced by place(), not combined with the rotation.
        layer->setTransform(platform::Transform3D::scale(3, 3));
        place(c.orientation, *layer, c.rect);
        // The long side stays the width in the layer's own space: a 70 by 800 rectangle gives
        // bounds of 800 by 70.
        EXPECT_EQ(layer->bounds(), c.bounds);
        EXPECT_EQ(layer->position(), (platform::Point { c.rect.midX(), c.rect.midY() }));
        auto transform = layer->transform();
        EXPECT_EQ(transform, platform::Transform3D::rotation(c.rotation));

        auto frame = layer->frame();
        EXPECT_NEAR(frame.minX(), c.rect.minX, 1e-9);
        EXPECT_NEAR(frame.minY(), c.rect.minY, 1e-9);
        EXPECT_NEAR(frame.width, c.rect.width, 1e-9);
        EXPECT_NEAR(frame.height, c.rect.height, 1e-9);

        // The frame is the same for either quarter turn, so one corner settles the direction: on
        // the left (-400, -35) turns into (-35, 400), which from the centre (35, 500) lands at (0,
        // 900).
        auto corner = transform.apply({ -c.bounds.width / 2, -c.bounds.height / 2 });
        EXPECT_NEAR(corner.x + c.rect.midX(), c.bottomLeft.x, 1e-9);
        EXPECT_NEAR(corner.y + c.rect.midY(), c.bottomLeft.y, 1e-9);
    }
}
