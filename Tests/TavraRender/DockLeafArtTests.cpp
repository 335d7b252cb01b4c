/*
 * Checks the leaf shapes laid along the x axis, and the small layer trees built from them.
 * Outlines are tested first as bare paths, then leaf() is held to the same outline() result for
 * its body, so a change of geometry reaches both tests. Pixel layers get a separate check of size
 * and filtering. The last test makes no expectations of its own: it renders leaves into a picture
 * for a person to look at.
 */
#include "TavraRender/DockLeafArt.hpp"

#include "ContactSheet.hpp"
#include "Platform/Layers/ShapeLayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace tavras;
using platform::Path;
using platform::Point;

namespace {

std::shared_ptr<platform::ShapeLayer> shapeAt(platform::Layer const& layer, std::size_t i)
{
    return std::dynamic_pointer_cast<platform::ShapeLayer>(layer.sublayers().at(i));
}

// Looks at the end points of the path's elements, so a point halfway along a curve isn't found.
// Close elements are skipped, and a distance under 1e-9 counts as a hit, which absorbs rounding in
// computed coordinates.
bool passesThrough(Path const& path, Point p)
{
    for (auto const& e : path.elements())
        if (e.kind != Path::Kind::close && std::hypot(e.end().x - p.x, e.end().y - p.y) < 1e-9)
            return true;
    return false;
}

}

TEST(DockLeafArt, OutlinesCloseAtTheStemAndReachTheirTips)
{
    for (auto kind : DockLeafArt::allKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto const path = DockLeafArt::outline(kind, 100);
        EXPECT_EQ(path.elements().front().points[0], (Point { kind == DockLeafArt::Kind::maple ? 12.0 : 0.0, 0 }));
        EXPECT_EQ(path.elements().back().kind, Path::Kind::close);
    }
    auto const oval = DockLeafArt::outline(DockLeafArt::Kind::oval, 100);
    EXPECT_TRUE(passesThrough(oval, { 100, 0 }));
    EXPECT_EQ(oval.elements().at(2).end(), (Point { 0, 0 }));
    auto const petal = DockLeafArt::outline(DockLeafArt::Kind::petal, 100);
    EXPECT_TRUE(passesThrough(petal, { 80, 0 }));
    // The middle lobe of a maple reaches slightly past the tip.
    auto const maple = DockLeafArt::outline(DockLeafArt::Kind::maple, 100);
    // 32 + 0.92 * 75 = 101 for a length of 100, the same x that the bounding box check expects as
    // the rightmost edge.
    EXPECT_TRUE(passesThrough(maple, { 32 + (0.92 * 75), 0 }));
    EXPECT_NEAR(maple.boundingBox().maxX(), 101, 1e-9);
    // Two sub-paths: the star and its stem.
    EXPECT_EQ(std::count_if(maple.elements().begin(), maple.elements().end(), [](auto const& e) { return e.kind == Path::Kind::move; }), 2);
}

TEST(DockLeafArt, LeavesAreBodySheenAndVeinsOrBlush)
{
    RGBAColor const c { 0xC4, 0x2C, 0x26, 255 };
    struct Case {
        DockLeafArt::Kind kind;
        double length;
        double bodyWidth;
        double detailWidth;
        bool veins;
    };
    Case const cases[] = {
        { DockLeafArt::Kind::oval, 10, 0.5, 0.5, true },
        { DockLeafArt::Kind::maple, 40, 1.2, 1.4, true },
        { DockLeafArt::Kind::petal, 40, 1.2, 0, false },
    };
    for (auto const& c2 : cases) {
        SCOPED_TRACE(static_cast<int>(c2.kind));
        auto leaf = DockLeafArt::leaf(c2.kind, c2.length, c);
        // With empty bounds the anchor falls on the layer's own origin, so setPosition places the
        // stem end and not the middle of the leaf.
        EXPECT_EQ(leaf->bounds(), (platform::Rect {}));
        ASSERT_EQ(leaf->sublayers().size(), 3u);
        auto body = shapeAt(*leaf, 0);
        EXPECT_EQ(body->path(), DockLeafArt::outline(c2.kind, c2.length));
        EXPECT_NEAR(body->lineWidth(), c2.bodyWidth, 1e-12);
        EXPECT_NEAR(body->strokeColor()->alpha, 200.0 / 255, 1e-12);
        EXPECT_EQ(body->lineJoin(), platform::LineJoin::round);
        auto sheen = shapeAt(*leaf, 1);
        auto mask = std::dynamic_pointer_cast<platform::ShapeLayer>(sheen->mask());
        ASSERT_TRUE(mask);
        // For length 10 the mask spans x from -10 to 20 and y from 0 to 10, so it cuts the sheen
        // along the leaf's axis and keeps the side above it.
        EXPECT_EQ(mask->path(), Path::rect({ -c2.length, 0, 3 * c2.length, c2.length }));
        auto detail = shapeAt(*leaf, 2);
        if (c2.veins) {
            EXPECT_FALSE(detail->fillColor());
            EXPECT_NEAR(detail->lineWidth(), c2.detailWidth, 1e-12);
            EXPECT_NEAR(detail->strokeColor()->alpha, 150.0 / 255, 1e-12);
        } else {
            EXPECT_FALSE(detail->strokeColor());
            EXPECT_NEAR(detail->fillColor()->alpha, 150.0 / 255, 1e-12);
        }
    }
}

TEST(DockArtPieces, PixelLayersMagnifySharply)
{
    // A null image must still yield a layer, with empty bounds, so the caller gets something it
    // can dereference.
    auto none = DockArtPieces::pixelLayer(nullptr, 3);
    EXPECT_EQ(none->bounds(), (platform::Rect {}));
    auto image = platform::Image::make(16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255));
    auto layer = DockArtPieces::pixelLayer(image, 3);
    EXPECT_EQ(layer->bounds(), (platform::Rect { 0, 0, 48, 24 }));
    EXPECT_EQ(layer->contents(), image);
    EXPECT_EQ(layer->magnificationFilter(), platform::ScalingFilter::nearest);
}

// The three kinds at three lengths, in turns of the autumn colours.
TEST(DockLeafArt, ContactSheet)
{
    test::ContactSheet sheet;
    std::size_t colour = 0;
    for (auto kind : DockLeafArt::allKinds) {
        sheet.newRow();
        for (double length : { 14.0, 30.0, 60.0 }) {
            for (int turn = 0; turn < 2; ++turn) {
                auto root = platform::Layer::make();
                root->setBounds({ 0, 0, 80, 70 });
                root->setBackgroundColor(platform::GraphicsColor { 0.2, 0.32, 0.45, 1 });
                auto leaf = DockLeafArt::leaf(kind, length, DockLeafArt::autumn[colour++ % DockLeafArt::autumn.size()]);
                // Half a length back from the middle centres the leaf: length 60 runs from x = 10
                // to 70 in the 80 wide cell. The turned copy does the same in y, from 5 to 65 of
                // 70.
                leaf->setPosition({ 40 - (length / 2), 35 });
                if (turn == 1) {
                    leaf->setPosition({ 40, 35 - (length / 2) });
                    leaf->setTransform(platform::Transform3D::rotation(std::numbers::pi / 2));
                }
                root->addSublayer(leaf);
                sheet.add(test::frameOf(*root, 0, 2));
            }
        }
    }
    sheet.write("dock-leaf-art.png");
}
