/*
 * Draws small shapes, gradients, shadows and images into bitmaps and compares single pixels with
 * values worked out by hand. A test makes a context, sets its state, draws, then takes an image
 * from it and reads pixels back. Drawing coordinates grow upwards while image rows are stored from
 * the top, so the shared pixel helper flips y. Path geometry and stroke bounds are checked without
 * any bitmap. Wherever edges are blended or curves are approximated, the comparison allows a
 * tolerance.
 */
#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

using namespace tavras::platform;

namespace {

// Throws instead of returning an empty optional, so a test that cannot get its bitmap fails at
// once and the others can use the context directly.
DrawingContext context(int width, int height, bool opaque = false)
{
    auto made = DrawingContext::bitmap(width, height, opaque);
    if (!made)
        throw std::runtime_error("no context");
    return std::move(*made);
}

// (x, y) in the y-up space the drawing uses.
std::array<int, 4> at(ImageHandle const& image, int x, int y)
{
    // Row 0 is the top one: in an image 4 pixels high, y = 3 reads row 0 and y = 0 reads row 3.
    // Both coordinates must lie inside the image.
    auto const* p = image->pixel(x, image->height - 1 - y);
    return { p[0], p[1], p[2], p[3] };
}

GraphicsColor const red { 1, 0, 0, 1 };
GraphicsColor const white { 1, 1, 1, 1 };

}

TEST(Path, ArcsEllipsesAndBoxes)
{
    Path arc;
    arc.addArc({ 0, 0 }, 2, 0, std::numbers::pi / 2, false);
    ASSERT_TRUE(arc.currentPoint());
    EXPECT_NEAR(arc.currentPoint()->x, 0, 1e-12);
    EXPECT_NEAR(arc.currentPoint()->y, 2, 1e-12);

    Path clockwise;
    clockwise.addArc({ 0, 0 }, 1, 0, std::numbers::pi / 2, true); // three quarters, through the bottom
    EXPECT_NEAR(clockwise.boundingBox().minY(), -1, 0.01);

    Path ellipse;
    ellipse.addEllipse({ 1, 2, 4, 6 });
    EXPECT_EQ(ellipse.boundingBox(), (Rect { 1, 2, 4, 6 }));
    // The translation applies first and the scaling second: x goes from 1 to 11 and then to 22,
    // and the width from 4 to 8. The other order would put x at 12.
    auto moved = ellipse.transformed(AffineTransform::translation(10, 0).concatenating(AffineTransform::scaling(2, 1)));
    EXPECT_EQ(moved.boundingBox(), (Rect { 22, 2, 8, 6 }));

    EXPECT_EQ(Path {}.boundingBox(), Rect {});
    Path rounded;
    rounded.addRoundedRect({ 0, 0, 10, 4 }, 3, 3); // the radius is cut to half the height
    EXPECT_EQ(rounded.boundingBox(), (Rect { 0, 0, 10, 4 }));
}

TEST(DrawingContext, DrawsYUpWithTransforms)
{
    auto c = context(4, 4);
    c.setFillColor(red);
    c.fill(Rect { 0, 0, 4, 1 });
    c.save();
    // Each call acts in the space left by the earlier ones, so the order matters. The square from
    // 0 to 2 is halved to 0 to 1, turned to -1 to 0, then moved to 3 to 4 on both axes.
    c.translate(4, 4);
    c.rotate(std::numbers::pi);
    c.scale(0.5, 0.5);
    EXPECT_NEAR(c.currentTransform().a, -0.5, 1e-12);
    c.setFillColor(white);
    c.fill(Rect { 0, 0, 2, 2 }); // the top-right pixel
    c.restore();
    EXPECT_EQ(c.currentTransform(), AffineTransform {});
    // The scale is carried along with the image and does not move any pixels: (3, 3) below is
    // still the top-right corner.
    auto image = c.makeImage(2);
    EXPECT_EQ(image->scale, 2);
    EXPECT_EQ(at(image, 0, 0), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(image, 0, 1), (std::array { 0, 0, 0, 0 }));
    EXPECT_EQ(at(image, 3, 3), (std::array { 255, 255, 255, 255 }));
    EXPECT_EQ(at(image, 2, 3), (std::array { 0, 0, 0, 0 }));
}

TEST(DrawingContext, StrokesClipsAndOpaqueBitmaps)
{
    auto c = context(10, 10, true);
    c.setStrokeColor(white);
    c.setLineWidth(2);
    c.setLineCap(LineCap::butt);
    // The clip stays in force for the stroke that follows. The stroke, 2 wide around y = 5, covers
    // y from 4 to 6, and the clip cuts it at x = 5. So (7, 5) is on the line but keeps the opaque
    // black background, and (2, 8) lies above the line.
    c.clip(Rect { 0, 0, 5, 10 });
    Path line;
    line.moveTo({ 0, 5 });
    line.lineTo({ 10, 5 });
    c.stroke(line);
    auto image = c.makeImage();
    EXPECT_EQ(at(image, 2, 5), (std::array { 255, 255, 255, 255 }));
    EXPECT_EQ(at(image, 7, 5), (std::array { 0, 0, 0, 255 }));
    EXPECT_EQ(at(image, 2, 8), (std::array { 0, 0, 0, 255 }));
}

TEST(DrawingContext, GradientsPaintOnlyWhereExtended)
{
    std::vector<GradientStop> const stops { { 0, white }, { 1, { 1, 1, 1, 0.5 } } };
    auto radial = context(20, 20);
    radial.drawRadialGradient(stops, { 10, 10 }, 0, { 10, 10 }, 8);
    auto r = radial.makeImage();
    EXPECT_GE(at(r, 10, 10)[3], 240);
    EXPECT_EQ(at(r, 0, 0)[3], 0);
    // The pixel's centre is (10.5, 17.5), about 7.5 from the gradient's centre. That is 0.94 of
    // the radius, so alpha has fallen from 1 to about 0.53, or 135 of 255, which the tolerance
    // allows for.
    EXPECT_NEAR(at(r, 10, 17)[3], 140, 12);

    struct Case {
        GradientExtension extension;
        int before, after;
    };
    Case const cases[] = {
        { {}, 0, 0 },
        { { true, false }, 255, 0 },
        { { false, true }, 0, 128 },
        { { true, true }, 255, 128 },
    };
    // The gradient runs from x = 10 to x = 20, so pixel 2 lies before it and pixel 27 after it.
    // Without extension on a side that pixel stays clear; with it, the pixel takes the end stop's
    // alpha, 255 or 128. Pixel 15 lies inside and must not depend on the extension.
    for (auto const& k : cases) {
        SCOPED_TRACE(testing::Message() << k.extension.beforeStart << k.extension.afterEnd);
        auto linear = context(30, 2);
        linear.drawLinearGradient(stops, { 10, 0 }, { 20, 0 }, k.extension);
        auto l = linear.makeImage();
        EXPECT_NEAR(at(l, 2, 0)[3], k.before, 2);
        EXPECT_NEAR(at(l, 27, 0)[3], k.after, 2);
        EXPECT_NEAR(at(l, 15, 0)[3], 191, 6);
    }
}

TEST(DrawingContext, ShadowsFollowTheOffsetAndBlur)
{
    auto c = context(20, 20);
    c.setShadow({ 4, -4 }, 0, { 0, 0, 0, 1 });
    c.setFillColor(white);
    // The square covers x 4 to 8 and y 10 to 14, so its shadow covers x 8 to 12 and y 6 to 10. The
    // probe at (10, 15) would be black if the offset's y were applied upwards.
    c.fill(Rect { 4, 10, 4, 4 });
    auto sharp = c.makeImage();
    EXPECT_EQ(at(sharp, 5, 11), (std::array { 255, 255, 255, 255 }));
    EXPECT_EQ(at(sharp, 10, 7), (std::array { 0, 0, 0, 255 })); // right and down
    EXPECT_EQ(at(sharp, 10, 15)[3], 0);

    auto soft = context(20, 20);
    soft.setShadow({ 0, 0 }, 4, { 1, 0, 0, 1 });
    soft.setFillColor(white);
    soft.fill(Rect { 8, 8, 4, 4 });
    auto glow = soft.makeImage();
    EXPECT_GT(at(glow, 6, 10)[3], 30); // outside the square, inside the blur
    // More red than green shows that the colour comes from the shadow and not from a soft edge of
    // the white fill.
    EXPECT_GT(at(glow, 6, 10)[0], at(glow, 6, 10)[1]);
    EXPECT_EQ(at(glow, 0, 0)[3], 0);
}

TEST(DrawingContext, TintsWithMultiplyAndDestinationIn)
{
    Image shape;
    shape.width = 2;
    shape.height = 1;
    shape.bytes = { 255, 255, 255, 255, 0, 0, 0, 0 };
    auto c = context(2, 1);
    c.setInterpolation(false);
    c.draw(shape, { 0, 0, 2, 1 });
    // Multiplying by red turns the white pixel red, but it also paints the clear pixel, where
    // there is nothing to multiply with. Drawing the shape again with destinationIn scales what is
    // there by the shape's alpha, which clears that second pixel again.
    c.setBlendMode(BlendMode::multiply);
    c.setFillColor(red);
    c.fill(Rect { 0, 0, 2, 1 });
    c.setBlendMode(BlendMode::destinationIn);
    c.draw(shape, { 0, 0, 2, 1 });
    auto image = c.makeImage();
    EXPECT_EQ(at(image, 0, 0), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(image, 1, 0), (std::array { 0, 0, 0, 0 }));
}

TEST(DrawingContext, DrawsImagesUprightWithOrWithoutInterpolation)
{
    // Top row red and white, bottom row clear and red.
    auto sprite = imageFromPremultipliedRGBA(2, 2, { 255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255 });
    ASSERT_TRUE(sprite);
    // Three bytes cannot fill 2 by 2 pixels of four bytes each, so no image is made.
    EXPECT_FALSE(imageFromPremultipliedRGBA(2, 2, { 1, 2, 3 }));
    auto crisp = context(8, 8);
    crisp.setInterpolation(false);
    crisp.draw(*sprite, { 0, 0, 8, 8 });
    auto image = crisp.makeImage();
    // Each sprite pixel becomes a block of 4 by 4. The probes at (3, 4), (4, 4) and (3, 3) touch
    // the point where the blocks meet, so a shift by one pixel or any blending would show.
    EXPECT_EQ(at(image, 1, 7), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(image, 3, 4), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(image, 4, 4), (std::array { 255, 255, 255, 255 }));
    EXPECT_EQ(at(image, 3, 3), (std::array { 0, 0, 0, 0 }));

    auto smooth = context(8, 8);
    smooth.draw(*sprite, { 0, 0, 8, 8 });
    auto blended = smooth.makeImage();
    // With interpolation left at its default, the same pixel mixes white with its red and clear
    // neighbours, so its green lies strictly between the two extremes.
    EXPECT_GT(at(blended, 4, 4)[1], 0);
    EXPECT_LT(at(blended, 4, 4)[1], 255);

    // An empty side and a size that would need about 40 GB at four bytes a pixel both give no
    // context.
    EXPECT_FALSE(DrawingContext::bitmap(0, 10));
    EXPECT_FALSE(DrawingContext::bitmap(100000, 100000));

    auto png = encodePNG(*image);
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    writeAtomically("/tmp/tavras-drawing-sprite.png", std::get<std::string>(png));
}

TEST(DrawingContext, StrokeBoundsFollowCapsAndWidth)
{
    Path line;
    line.moveTo({ 10, 20 });
    line.lineTo({ 110, 20 });
    struct Case {
        StrokeStyle style;
        Rect expected;
    };
    for (auto const& c : { Case { { 10, LineCap::butt, LineJoin::miter, 10 }, { 10, 15, 100, 10 } },
             Case { { 10, LineCap::round, LineJoin::round, 10 }, { 5, 15, 110, 10 } },
             Case { { 4, LineCap::square, LineJoin::miter, 10 }, { 8, 18, 104, 4 } } }) {
        SCOPED_TRACE(c.expected.width);
        // Half the width is added above and below the line, and the round and square caps add it
        // at the ends too. With width 10 and round caps, x runs from 5 to 115; with butt caps it
        // stays at 10 to 110.
        auto const bounds = strokeBounds(line, c.style);
        EXPECT_NEAR(bounds.x, c.expected.x, 1e-3);
        EXPECT_NEAR(bounds.y, c.expected.y, 1e-3);
        EXPECT_NEAR(bounds.width, c.expected.width, 1e-3);
        EXPECT_NEAR(bounds.height, c.expected.height, 1e-3);
    }
    EXPECT_EQ(strokeBounds(Path {}, {}), Rect {});
}

TEST(DrawingContext, GradientThroughAStrokeCoversOnlyTheStroke)
{
    auto context = DrawingContext::bitmap(100, 20);
    ASSERT_TRUE(context);
    Path line;
    line.moveTo({ 20, 10 });
    line.lineTo({ 80, 10 });
    context->setStrokeStyle({ 8, LineCap::butt, LineJoin::miter, 10 });
    // The gradient is extended at both ends, so only the stroke's own outline, x 20 to 80 and y 6
    // to 14, can keep the pixels at x = 10 and x = 90 clear.
    context->strokeWithLinearGradient(line, { { 0, { 1, 0, 0, 1 } }, { 1, { 0, 0, 1, 1 } } }, { 20, 0 }, { 80, 0 }, { true, true });
    auto const image = context->makeImage();
    // Unlike the helper at the top, this one counts rows from the top. The line runs through the
    // middle of the bitmap, so the probes mean the same either way.
    auto at = [&](int x, int y) { return std::array<int, 4> { image->pixel(x, y)[0], image->pixel(x, y)[1], image->pixel(x, y)[2], image->pixel(x, y)[3] }; };
    EXPECT_EQ(at(10, 10)[3], 0);
    EXPECT_EQ(at(50, 2)[3], 0);
    EXPECT_EQ(at(90, 10)[3], 0);
    // Pixel centres 1.5 past the start and 1.5 before the end.
    for (auto const& [x, red] : { std::pair { 21, 249 }, std::pair { 78, 6 } }) {
        SCOPED_TRACE(x);
        auto const p = at(x, 10);
        // Pixel 21 has its centre at 21.5, which is 1.5 / 60 = 0.025 along the line, so red is
        // 0.975 * 255, about 249, and blue is the rest.
        EXPECT_NEAR(p[0], red, 2);
        EXPECT_NEAR(p[2], 255 - red, 2);
        EXPECT_EQ(p[3], 255);
    }
}
