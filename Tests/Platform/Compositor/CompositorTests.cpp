/*
 * Builds small layer trees in points, renders them at a chosen time, pixel size and scale, and
 * checks the resulting pixels. Early tests compare frames with golden images or read single pixels
 * at places worked out by hand. Later ones hold a compositor that has kept state, runs on threads,
 * or redraws a part of its memory to the bytes of a newly made compositor, which has no history to
 * go wrong. Trees count y upwards while pictures and frames store their top row first, and colour
 * bytes are premultiplied by alpha, so helpers and expectations have to respect both.
 */
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "TestSupport/VirtualClock.hpp"
#include "GoldenImage.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>

using namespace tavras::platform;

namespace {

// The emission range and the layer rotations below are given in radians.
constexpr double pi = std::numbers::pi;

// (x, y) counted from the frame's lower-left pixel.
std::array<int, 4> at(ImageHandle const& frame, int x, int y)
{
    // Rows are stored from the top, so y is flipped: in a frame 64 high, y = 54 reads stored row
    // 9. The caller keeps x and y inside the frame, since nothing here checks them.
    auto const* p = frame->pixel(x, frame->height - 1 - y);
    // The bytes widen to int, so that EXPECT_NEAR can subtract them without wrapping and a failure
    // prints numbers rather than characters.
    return { p[0], p[1], p[2], p[3] };
}

// The four bytes go in exactly as given, so a translucent colour has to arrive already
// premultiplied.
ImageHandle solid(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return Image::make(width, height, std::move(bytes));
}

ImageHandle checker4()
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Dark pixels are those with an even x + y, which would include the corner (0, 0).
            // That one is made red instead, so a picture drawn flipped or mirrored can be told
            // from one drawn upright.
            bool dark = (x + y) % 2 == 0;
            std::array<std::uint8_t, 4> p = dark ? std::array<std::uint8_t, 4> { 20, 30, 120, 255 } : std::array<std::uint8_t, 4> { 250, 200, 40, 255 };
            if (x == 0 && y == 0)
                p = { 255, 0, 0, 255 };
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
    return Image::make(4, 4, std::move(bytes));
}

// A soft round dot, premultiplied white.
ImageHandle dot(int size)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres and divided by the radius, so the picture's edges lie at
            // -1 and 1. With size 8, x = 3 gives (3.5 - 4) / 4 = -0.125, and no pixel sits exactly
            // on the middle.
            double dx = (x + 0.5 - (size / 2.0)) / (size / 2.0), dy = (y + 0.5 - (size / 2.0)) / (size / 2.0);
            // Corners lie further out than 1 and would come out negative (for size 8, 1 - 1.24),
            // and converting a negative double to an unsigned byte is undefined, hence the clamp.
            // The pixels next to the middle of that dot get 0.823 * 255, cut down to 209.
            auto a = static_cast<std::uint8_t>(std::clamp(1 - std::sqrt((dx * dx) + (dy * dy)), 0.0, 1.0) * 255);
            bytes.insert(bytes.end(), { a, a, a, a });
        }
    return Image::make(size, size, std::move(bytes));
}

// Premultiplied, with alpha varying across the picture.
ImageHandle translucentRamp(int width, int height)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The remainder runs from 0 to 215, so alpha stays within 40 to 255: no pixel is fully
            // clear and the sum cannot overflow the byte.
            auto a = static_cast<std::uint8_t>(40 + ((x * 7 + y * 3) % 216));
            // As x < width and y < height, each colour byte stays at or below alpha, which
            // premultiplied pixels must keep. The products are worked out in int, so a * x does
            // not wrap before the division.
            bytes.insert(bytes.end(), { static_cast<std::uint8_t>(a * x / width), static_cast<std::uint8_t>(a * y / height), static_cast<std::uint8_t>(a / 2), a });
        }
    return Image::make(width, height, std::move(bytes));
}

// The root gets a size in points and nothing to draw, so pixels no sublayer touches stay clear
// unless a test adds a background. The scale given to render turns points into pixels: a root of
// 32 by 32 at scale 2 fills a frame of 64 by 64.
std::shared_ptr<Layer> rootOf(double width, double height)
{
    auto root = Layer::make();
    root->setBounds({ 0, 0, width, height });
    return root;
}

// With 40 births a second and a life of 1.5 seconds, about 40 particles are alive after one second
// and about 60 once births and deaths balance. The particle counts expected below rest on these
// rates. A given seed must give the same particles in every compositor, or the byte comparisons
// could not hold.
std::shared_ptr<EmitterLayer> sparkEmitter(std::uint32_t seed)
{
    auto emitter = EmitterLayer::make();
    emitter->setFrame({ 0, 0, 64, 64 });
    emitter->setEmitterPosition({ 32, 32 });
    emitter->setSeed(seed);
    EmitterCell cell;
    cell.name = "spark";
    cell.contents = dot(8);
    cell.birthRate = 40;
    cell.lifetime = 1.5;
    cell.velocity = 20;
    cell.velocityRange = 8;
    cell.emissionRange = 2 * pi;
    cell.scaleSpeed = -0.3;
    cell.color = { 1, 0.6, 0.2, 1 };
    cell.greenRange = 0.3;
    cell.alphaSpeed = -0.4;
    emitter->setEmitterCells({ cell });
    return emitter;
}

// A rounded rectangle with a blurred shadow, and a gradient across a
// slanted axis: layers Cairo draws, whose edges the damage tests watch.
std::shared_ptr<ShapeLayer> shadowedShape(Point origin)
{
    auto shadowed = ShapeLayer::make();
    shadowed->setFrame({ origin.x, origin.y, 16, 12 });
    // The path stops one point inside the frame, but the blurred and shifted shadow reaches past
    // it. Code that redraws this layer therefore has to cover more than its frame, or old shadow
    // pixels stay behind.
    shadowed->setPath(Path::roundedRect({ 1, 1, 14, 10 }, 3, 3));
    shadowed->setFillColor(GraphicsColor { 0.9, 0.9, 0.2, 1 });
    shadowed->setShadowOpacity(0.8);
    shadowed->setShadowRadius(3);
    shadowed->setShadowOffset({ 1, -2 });
    return shadowed;
}

// A small translucent ramp scaled up by nearest neighbours to fill a scene,
// as a pixel-art backdrop is.
std::shared_ptr<Layer> rampScene(double width, double height, int rampWidth, int rampHeight)
{
    auto scene = Layer::make();
    scene->setFrame({ 0, 0, width, height });
    scene->setContents(translucentRamp(rampWidth, rampHeight));
    scene->setMagnificationFilter(ScalingFilter::nearest);
    return scene;
}

// A coloured layer masked by an ellipse a point inside its edges.
std::shared_ptr<Layer> ellipseMasked(Rect frame, GraphicsColor color)
{
    auto masked = Layer::make();
    masked->setFrame(frame);
    masked->setBackgroundColor(color);
    auto mask = ShapeLayer::make();
    // The mask is placed in the masked layer's own coordinates, so its origin is zero wherever the
    // layer itself stands.
    mask->setFrame({ 0, 0, frame.width, frame.height });
    mask->setPath(Path::ellipse({ 1, 1, frame.width - 2, frame.height - 2 }));
    masked->setMask(mask);
    return masked;
}

std::shared_ptr<GradientLayer> slantedGradient(Point origin)
{
    // Start and end are fractions of the layer's size, and their differing heights (0.2 and 0.7)
    // make the colour vary along both axes. Both colours are translucent, so what lies below shows
    // through and must be redrawn with the gradient.
    auto gradient = GradientLayer::make();
    gradient->setFrame({ origin.x, origin.y, 30, 9 });
    gradient->setColors({ { 1, 0, 0, 0.8 }, { 0, 0.4, 1, 0.6 } });
    gradient->setStartPoint({ 0, 0.2 });
    gradient->setEndPoint({ 1, 0.7 });
    return gradient;
}

// GoogleTest builds a new fixture for each test, so the compositor here starts every test without
// kept frames or pictures. Within a test it keeps them from one render to the next; tests that
// need a reference free of that history make another compositor.
class CompositorTests : public ::testing::Test {
protected:
    tavras::test::VirtualClock clock;
    Compositor compositor;
};

TEST_F(CompositorTests, GoldenNearestScaledSprite)
{
    auto root = rootOf(32, 32);
    root->setBackgroundColor(GraphicsColor { 0.1, 0.1, 0.1, 1 });
    auto sprite = Layer::make();
    sprite->setFrame({ 4, 4, 24, 24 });
    sprite->setContents(checker4());
    sprite->setMagnificationFilter(ScalingFilter::nearest);
    root->addSublayer(sprite);
    // The 24 point sprite becomes 48 pixels wide, from 8 to 56, so each of the picture's four
    // pixels covers a block of 12 by 12.
    auto frame = compositor.render(*root, 0, 64, 64, 2);
    tavras::test::expectMatchesGolden(frame, "nearest-sprite");
    // The picture's first row is its top: the red pixel lands top-left.
    EXPECT_EQ(at(frame, 9, 54), (std::array<int, 4> { 255, 0, 0, 255 }));
    // Frame row 54 falls in the picture's row (54 - 8) / 12 = 3, at column 0. Their sum is odd, so
    // the light colour is expected here.
    EXPECT_EQ(at(frame, 9, 9), (std::array<int, 4> { 250, 200, 40, 255 }));
}

TEST_F(CompositorTests, GoldenRotatedGradient)
{
    auto root = rootOf(64, 64);
    auto gradient = GradientLayer::make();
    gradient->setBounds({ 0, 0, 48, 20 });
    gradient->setPosition({ 32, 32 });
    gradient->setColors({ { 1, 0, 0, 1 }, { 0, 0.4, 1, 1 } });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    // The layer turns about its position, the middle of its bounds. Half its turned width is 24 *
    // cos 30° + 10 * sin 30°, about 25.8 points, so it still fits inside the 64 point frame.
    gradient->setTransform(Transform3D::rotation(pi / 6));
    root->addSublayer(gradient);
    auto radial = GradientLayer::make();
    radial->setFrame({ 2, 2, 16, 16 });
    radial->setType(GradientType::radial);
    radial->setColors({ { 1, 1, 1, 1 }, { 1, 1, 1, 0 } });
    radial->setStartPoint({ 0.5, 0.5 });
    radial->setEndPoint({ 1, 1 });
    root->addSublayer(radial);
    tavras::test::expectMatchesGolden(compositor.render(*root, 0, 64, 64, 1), "rotated-gradient", 3, 8);
}

TEST_F(CompositorTests, GoldenFeatheredMask)
{
    auto root = rootOf(64, 64);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0, 1 });
    auto glass = Layer::make();
    glass->setFrame({ 0, 0, 64, 64 });
    glass->setBackgroundColor(GraphicsColor { 0.4, 0.8, 1, 1 });
    auto mask = ShapeLayer::make();
    mask->setFrame({ 0, 0, 64, 64 });
    auto shape = Path::roundedRect({ 12, 12, 40, 40 }, 10, 10);
    mask->setPath(shape);
    // The shadow is cast from the same outline as the fill, with no offset, so the mask is solid
    // inside the shape and fades evenly on all sides of it.
    mask->setShadowPath(shape);
    mask->setShadowOpacity(1);
    mask->setShadowRadius(6);
    mask->setShadowOffset({ 0, 0 });
    glass->setMask(mask);
    root->addSublayer(glass);
    auto frame = compositor.render(*root, 0, 64, 64, 1);
    tavras::test::expectMatchesGolden(frame, "feathered-mask", 3, 8);
    // The glass has full blue and the background has none, so the blue byte reads directly as how
    // much the mask lets through.
    EXPECT_EQ(at(frame, 32, 32)[2], 255);
    // Outside the shape the blurred shadow still lets some of the glass through.
    int edge = at(frame, 9, 32)[2];
    // The shape begins at x = 12, so the pixel at x = 9 lies about three points outside it, within
    // the blur's radius of 6. The bounds ask for a partial value: neither cut off sharply nor
    // solid.
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 200);
    // Twelve points from the shape, twice the radius, the blur must have ended completely.
    EXPECT_EQ(at(frame, 0, 32)[2], 0);
}

TEST_F(CompositorTests, GoldenEmitterAfterOneSecond)
{
    auto root = rootOf(64, 64);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0.1, 1 });
    root->addSublayer(sparkEmitter(7));
    auto frame = compositor.render(*root, 1, 64, 64, 1);
    tavras::test::expectMatchesGolden(frame, "emitter-1s", 3, 16);
    // After one second about 40 particles have been born, and none has reached its life of 1.5
    // seconds. The bound of 20 leaves room for chance in the births.
    EXPECT_GT(compositor.particleCount(), 20u);
}

TEST_F(CompositorTests, EmitterFramesDoNotDependOnTheOrderAsked)
{
    auto root = rootOf(64, 64);
    root->addSublayer(sparkEmitter(11));
    Compositor fresh;
    auto reference = fresh.render(*root, 2.5, 64, 64, 1);
    // Two of these times lie before 2.5 and two after it, so the compositor has to step its
    // particles forward from an earlier state and also go back from a later one. Both must end
    // with the very bytes of a compositor asked for 2.5 straight away.
    for (double before : { 0.2, 2.0, 4.0, 30.0 }) {
        SCOPED_TRACE(before);
        Compositor other;
        other.render(*root, before, 64, 64, 1);
        EXPECT_EQ(other.render(*root, 2.5, 64, 64, 1)->bytes, reference->bytes);
    }
    Compositor otherSeed;
    auto secondRoot = rootOf(64, 64);
    secondRoot->addSublayer(sparkEmitter(12));
    // Another seed has to change the picture. Without this check, the equalities above would also
    // hold for an emitter that drew nothing or ignored its seed.
    EXPECT_NE(otherSeed.render(*secondRoot, 2.5, 64, 64, 1)->bytes, reference->bytes);
}

TEST_F(CompositorTests, TransformsPlaceTheLayer)
{
    struct Case {
        char const* name;
        Transform3D transform;
        // A pixel well inside the red half after the transform, counted from the lower left. It is
        // not read when empty is set.
        std::array<int, 2> red;
        bool empty = false;
    };
    // A 20 × 10 layer centred at (32, 32) whose left half is red, right half green.
    std::vector<Case> const cases {
        { "identity", {}, { 25, 32 } },
        { "mirror", Transform3D::scale(-1, 1), { 39, 32 } },
        { "quarter turn", Transform3D::rotation(pi / 2), { 32, 25 } },
        { "stretch", Transform3D::scale(2, 1), { 16, 32 } },
        { "zero scale", Transform3D::scale(0, 1), { 0, 0 }, true },
    };
    // Untransformed, the layer spans x from 22 to 42, with red up to 32. Mirrored, red takes 32 to
    // 42 and so holds x = 39; a quarter turn counterclockwise sends the left end downwards, to y =
    // 25; stretched to 12 to 52, red reaches x = 16, which the plain layer does not cover.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = rootOf(64, 64);
        auto layer = Layer::make();
        layer->setBounds({ 0, 0, 20, 10 });
        layer->setPosition({ 32, 32 });
        std::vector<std::uint8_t> bytes;
        for (int x = 0; x < 2; ++x)
            bytes.insert(bytes.end(), { std::uint8_t(x == 0 ? 255 : 0), std::uint8_t(x == 0 ? 0 : 255), 0, 255 });
        layer->setContents(Image::make(2, 1, bytes));
        // Nearest sampling keeps the two halves pure. Blending between the picture's two pixels
        // would mix red with green and defeat the exact comparison.
        layer->setMagnificationFilter(ScalingFilter::nearest);
        layer->setTransform(c.transform);
        root->addSublayer(layer);
        // This hides the fixture's compositor, so each case is drawn without anything kept from
        // the one before.
        Compositor compositor;
        auto frame = compositor.render(*root, 0, 64, 64, 1);
        if (c.empty) {
            // The centre is covered by the layer in the other cases, and the root has no
            // background, so zero alpha here means that the flattened layer left nothing behind.
            EXPECT_EQ(at(frame, 32, 32)[3], 0);
            continue;
        }
        EXPECT_EQ(at(frame, c.red[0], c.red[1]), (std::array<int, 4> { 255, 0, 0, 255 }));
    }
}

TEST_F(CompositorTests, GroupOpacityHiddenAndClipping)
{
    auto root = rootOf(40, 20);
    auto group = Layer::make();
    group->setFrame({ 0, 0, 40, 20 });
    // The squares cover 0 to 20 and 10 to 30, overlapping from 10 to 20. The opacity has to apply
    // to the two once they are combined: applied to each square by itself, the overlap would reach
    // 1 - 0.5 * 0.5 = 0.75, or about 191 instead of 128.
    group->setOpacity(0.5);
    for (double x : { 0.0, 10.0 }) {
        auto square = Layer::make();
        square->setFrame({ x, 0, 20, 20 });
        square->setBackgroundColor(GraphicsColor { 1, 1, 1, 1 });
        group->addSublayer(square);
    }
    auto hidden = Layer::make();
    hidden->setFrame({ 0, 0, 40, 20 });
    hidden->setBackgroundColor(GraphicsColor { 1, 0, 0, 1 });
    hidden->setHidden(true);
    root->addSublayer(group);
    root->addSublayer(hidden);
    auto clipper = Layer::make();
    clipper->setFrame({ 30, 0, 5, 5 });
    clipper->setMasksToBounds(true);
    auto big = Layer::make();
    // In the root's coordinates this spans 20 to 60 across and -10 to 30 up, far past the
    // clipper's 5 by 5 points.
    big->setFrame({ -10, -10, 40, 40 });
    big->setContents(solid(1, 1, { 0, 0, 255, 255 }));
    clipper->addSublayer(big);
    root->addSublayer(clipper);
    auto frame = compositor.render(*root, 0, 40, 20, 1);
    // Overlapping children of a translucent group do not show through each other.
    EXPECT_NEAR(at(frame, 15, 10)[3], 128, 1);
    EXPECT_NEAR(at(frame, 5, 10)[3], 128, 1);
    EXPECT_EQ(at(frame, 32, 2), (std::array<int, 4> { 0, 0, 255, 255 }));
    // This pixel lies under both the hidden red layer and the part of the large one above the
    // clipper, so it stays clear only if hiding and clipping both work.
    EXPECT_EQ(at(frame, 32, 10)[3], 0);
}

TEST_F(CompositorTests, AnUnchangedTreeGivesBackTheLastFrame)
{
    auto root = rootOf(16, 16);
    auto layer = Layer::make();
    layer->setFrame({ 0, 0, 8, 8 });
    layer->setBackgroundColor(GraphicsColor { 1, 0, 0, 1 });
    root->addSublayer(layer);
    auto first = compositor.render(*root, 0, 16, 16, 1);
    // This compares the handles, not the bytes: the very same image must come back. The later time
    // makes no difference, as nothing in this tree depends on time.
    EXPECT_EQ(compositor.render(*root, 1, 16, 16, 1), first);
    layer->setOpacity(0.5);
    auto changed = compositor.render(*root, 1, 16, 16, 1);
    // A change has to give a new image rather than draw into the old one, which the caller still
    // holds.
    EXPECT_NE(changed, first);
    EXPECT_NEAR(at(changed, 2, 2)[3], 128, 1);
}

TEST_F(CompositorTests, SubCellsAndActiveWindows)
{
    // Each call renders a new tree once with its own compositor, so the count belongs to that cell
    // and time alone. The layer's birth rate scales that of its cells, and zero stops births
    // altogether.
    auto count = [](EmitterCell cell, double t, float layerRate = 1) {
        auto root = rootOf(64, 64);
        auto emitter = EmitterLayer::make();
        emitter->setFrame({ 0, 0, 64, 64 });
        emitter->setEmitterCells({ cell });
        emitter->setBirthRate(layerRate);
        root->addSublayer(emitter);
        Compositor compositor;
        compositor.render(*root, t, 64, 64, 1);
        return compositor.particleCount();
    };
    EmitterCell parent;
    parent.contents = dot(4);
    parent.birthRate = 10;
    parent.lifetime = 2;
    parent.velocity = 10;
    // Ten births a second for one second, all still within their life of 2 seconds, give about 10.
    EXPECT_NEAR(static_cast<double>(count(parent, 1)), 10, 3);
    EXPECT_EQ(count(parent, 1, 0), 0u);

    EmitterCell windowed = parent;
    windowed.beginTime = 0.5;
    windowed.duration = 0.2;
    // Births run from 0.5 to 0.7 seconds, so 10 * 0.2 = 2 particles are expected. They live for 2
    // seconds and are still counted at time 1, after the window has closed.
    EXPECT_NEAR(static_cast<double>(count(windowed, 1)), 2, 1.01);

    EmitterCell late = parent;
    EmitterCell crackle;
    crackle.contents = dot(2);
    // A sub-cell's begin time counts from the birth of the parent particle, not from the start of
    // the emitter. The parent lives for 2 seconds, which leaves each one its last half second to
    // give off children.
    crackle.beginTime = 1.5;
    crackle.birthRate = 20;
    crackle.lifetime = 0.1;
    late.emitterCells = { crackle };
    // Before any parent is 1.5 s old there are no children; after, there are.
    EXPECT_EQ(count(late, 1.4), count(parent, 1.4));
    // At 1.8 seconds, parents born in the first 0.3 seconds are old enough, and each should have
    // about 20 * 0.1 = 2 children alive. Equality at 1.4 also requires that having a sub-cell does
    // not alter the births of the parents.
    EXPECT_GT(count(late, 1.8), count(parent, 1.8));
}

TEST_F(CompositorTests, ATimeOffsetPrewarmsTheEmitter)
{
    auto root = rootOf(64, 64);
    auto emitter = sparkEmitter(3);
    root->addSublayer(emitter);
    emitter->setTimeOffset(5);
    compositor.render(*root, 0, 64, 64, 1);
    // At time 0 the emitter already stands at its own time 5, by when about 40 * 1.5 = 60
    // particles are alive. Without the offset there would have been no time for births.
    EXPECT_GT(compositor.particleCount(), 40u);
}

}

namespace {

TEST_F(CompositorTests, BandsOnAPoolDrawTheSameFrame)
{
    auto root = rootOf(64, 64);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0.1, 1 });
    auto gradient = GradientLayer::make();
    gradient->setBounds({ 0, 0, 48, 20 });
    gradient->setPosition({ 32, 40 });
    gradient->setColors({ { 1, 0, 0, 1 }, { 0, 0.4, 1, 0.5 } });
    gradient->setTransform(Transform3D::rotation(0.4));
    root->addSublayer(gradient);
    auto glass = Layer::make();
    glass->setFrame({ 8, 8, 40, 30 });
    glass->setBackgroundColor(GraphicsColor { 1, 1, 1, 0.5 });
    auto mask = ShapeLayer::make();
    mask->setFrame({ 0, 0, 40, 30 });
    auto shape = Path::ellipse({ 4, 4, 32, 22 });
    mask->setPath(shape);
    mask->setShadowPath(shape);
    mask->setShadowOpacity(1);
    mask->setShadowRadius(4);
    glass->setMask(mask);
    root->addSublayer(glass);
    // Pictures scaled by ratios that are not whole numbers sample between
    // pixels, whichever band a row falls in; one small, one large.
    for (auto [size, frame] : { std::pair { std::pair { 37, 23 }, Rect { 1, 2.5, 45.5, 26 } }, { { 90, 70 }, Rect { 3.3, 1.7, 41, 29.5 } } }) {
        // These are translucent and overlap the layers below, so a row blended twice, or missed
        // where two bands meet, would change the bytes.
        auto picture = Layer::make();
        picture->setFrame(frame);
        picture->setContents(translucentRamp(size.first, size.second));
        picture->setOpacity(0.8F);
        root->addSublayer(picture);
    }
    root->addSublayer(sparkEmitter(5));
    // One banded compositor serves both times, while the single one is made anew for each. The 61
    // rows do not divide evenly by four, so bands of equal height cannot cover the frame.
    Compositor banded(4);
    for (double t : { 0.5, 1.5 }) {
        SCOPED_TRACE(t);
        Compositor single;
        EXPECT_EQ(banded.render(*root, t, 100, 61, 2)->bytes, single.render(*root, t, 100, 61, 2)->bytes);
    }
}

}

TEST_F(CompositorTests, ALayerSqueezedToNothingLeavesTheRestDrawn)
{
    struct Case {
        char const* name;
        // Runs after the common frame and background are set, so a case can override either.
        std::function<void(Layer&)> squeeze;
    };
    Case const cases[] = {
        { "zero scale", [](Layer& l) { l.setTransform(Transform3D::scale(0, 1)); } },
        { "zero width with a large picture", [](Layer& l) {
             l.setFrame({ 10, 10, 0, 20 });
             l.setContents(solid(100, 100, { 255, 0, 0, 255 }));
         } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = rootOf(64, 64);
        auto squeezed = Layer::make();
        squeezed->setFrame({ 0, 0, 20, 20 });
        squeezed->setBackgroundColor(GraphicsColor { 1, 0, 0, 1 });
        c.squeeze(*squeezed);
        root->addSublayer(squeezed);
        auto after = Layer::make();
        after->setFrame({ 30, 30, 20, 20 });
        after->setBackgroundColor(GraphicsColor { 0, 1, 0, 1 });
        root->addSublayer(after);
        Compositor fresh;
        // Cairo keeps the first error of a context and ignores all drawing after it, and a matrix
        // that cannot be inverted is such an error. The green layer comes after the squeezed one
        // so that its absence would show this.
        EXPECT_EQ(at(fresh.render(*root, 0, 64, 64, 1), 40, 40), (std::array<int, 4> { 0, 255, 0, 255 }));
    }
}

TEST_F(CompositorTests, AnEmptyParentsOpacityReachesItsOnlySublayer)
{
    auto root = rootOf(16, 16);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0, 1 });
    auto parent = Layer::make();
    parent->setFrame({ 0, 0, 16, 16 });
    // The parent has nothing of its own to draw, so its opacity can show only through the child.
    // Losing it on the way down would leave the red at 255.
    parent->setOpacity(0.5);
    auto child = Layer::make();
    child->setFrame({ 0, 0, 16, 16 });
    child->setBackgroundColor(GraphicsColor { 1, 0, 0, 1 });
    parent->addSublayer(child);
    root->addSublayer(parent);
    auto pixel = at(compositor.render(*root, 0, 16, 16, 1), 8, 8);
    EXPECT_NEAR(pixel[0], 128, 1);
    // Half red over opaque black gives a red of about 128, while the alpha stays full because of
    // the background.
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(CompositorTests, TintedLargeParticlesKeepTheirColour)
{
    // Pictures over 64×64 go through Cairo rather than our spans.
    auto root = rootOf(160, 160);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0, 1 });
    auto emitter = EmitterLayer::make();
    emitter->setFrame({ 0, 0, 160, 160 });
    // The cell has no velocity and no ranges, so its particles stack up on this one point, between
    // whole pixels.
    emitter->setEmitterPosition({ 80.5, 80.3 });
    emitter->setSeed(1);
    EmitterCell cell;
    cell.name = "flake";
    cell.contents = dot(80);
    cell.birthRate = 1;
    cell.lifetime = 100;
    cell.color = { 1, 0.25, 0, 1 };
    emitter->setEmitterCells({ cell });
    root->addSublayer(emitter);
    auto frame = compositor.render(*root, 2, 160, 160, 1);
    auto centre = at(frame, 80, 80);
    EXPECT_GT(centre[0], 200);
    // The dot is white, so its blue byte would be high without the tint, whose blue is zero. Low
    // blue with high red shows that the colour was multiplied in channel by channel.
    EXPECT_LT(centre[2], 10);
}

namespace {

// A picture over the whole frame is drawn first without clearing the frame;
// the result must not depend on what the frame's memory held before.
TEST_F(CompositorTests, AFrameCoveringPictureGivesWhatAClearedFrameWould)
{
    struct Case {
        char const* name;
        // In pixels, halved into points below because the frame is rendered at scale 2: { -5, -3,
        // 80, 60 } becomes { -2.5, -1.5, 40, 30 }. The two last cases leave part of the top row or
        // the whole last column uncovered, where old memory would show through.
        Rect frame;
        // 0.999 is less than 1, yet 0.999 * 255 = 254.7 rounds to 255. A check for full opacity
        // can thus go either way depending on whether it looks at the fraction or at the byte, and
        // the frame must be right in both.
        double opacity;
        ScalingFilter filter;
        bool withChild;
    };
    Case const cases[] = {
        { "exact, bilinear", { 0, 0, 64, 48 }, 1, ScalingFilter::linear, false },
        { "exact, nearest, nearly opaque", { 0, 0, 64, 48 }, 0.999, ScalingFilter::nearest, false },
        { "larger than the frame", { -5, -3, 80, 60 }, 1, ScalingFilter::linear, true },
        { "translucent", { 0, 0, 64, 48 }, 0.5, ScalingFilter::linear, false },
        { "translucent with a child", { 0, 0, 64, 48 }, 0.999, ScalingFilter::linear, true },
        { "short of the top", { 0, 0, 64, 47.5 }, 1, ScalingFilter::linear, false },
        { "short of the right", { 0, 0, 63, 48 }, 1, ScalingFilter::nearest, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cleared tree has a fully transparent background on its root. That adds no colour, so
        // both trees must give the same pixels.
        auto tree = [&](bool clearedFirst) {
            auto root = rootOf(32, 24);
            if (clearedFirst)
                root->setBackgroundColor(GraphicsColor { 0, 0, 0, 0 });
            auto picture = Layer::make();
            picture->setFrame({ c.frame.x / 2, c.frame.y / 2, c.frame.width / 2, c.frame.height / 2 });
            picture->setContents(translucentRamp(100, 70));
            picture->setMagnificationFilter(c.filter);
            picture->setMinificationFilter(c.filter);
            picture->setOpacity(static_cast<float>(c.opacity));
            if (c.withChild) {
                auto child = Layer::make();
                child->setFrame({ 4, 4, 6, 5 });
                child->setBackgroundColor(GraphicsColor { 0.2, 0.9, 0.1, 0.6 });
                picture->addSublayer(child);
            }
            root->addSublayer(picture);
            return root;
        };
        for (int threads : { 1, 3 }) {
            auto expected = Compositor(threads).render(*tree(true), 0, 64, 48, 2);
            Compositor reused(threads);
            // A frame of other pixels first, whose memory the next frame takes.
            auto stale = rootOf(32, 24);
            stale->setBackgroundColor(GraphicsColor { 0.7, 0.3, 0.5, 1 });
            // The returned image is dropped at once, which leaves its memory free for the next
            // frame.
            reused.render(*stale, 0, 64, 48, 2);
            EXPECT_EQ(reused.render(*tree(false), 0, 64, 48, 2)->bytes, expected->bytes) << threads << " threads";
        }
    }
}

}

// Large pictures on whole pixels are drawn by the compositor's own spans
// (resampled once when filtered) and must match what Cairo draws bit for
// bit, also when the picture moves by whole pixels and a kept resampling is
// reused. Cairo draws the expected frame: a turn by a whole circle leaves a
// trace of rotation in the matrix that sends the picture its way.
TEST_F(CompositorTests, LargePicturesOnWholePixelsMatchCairo)
{
    struct Case {
        char const* name;
        int pictureWidth, pictureHeight;
        Rect frame;
        ScalingFilter filter;
        double opacity;
    };
    Case const cases[] = {
        { "nearest, enlarged three times", 70, 66, { 4, 6, 210, 198 }, ScalingFilter::nearest, 1 },
        { "nearest, past the frame's edges", 100, 70, { -7, -3, 400, 280 }, ScalingFilter::nearest, 1 },
        { "bilinear, doubled", 80, 70, { 1, 2, 160, 140 }, ScalingFilter::linear, 1 },
        { "bilinear, by an uneven ratio", 90, 70, { 3, 1, 161, 117 }, ScalingFilter::linear, 1 },
        { "bilinear, reduced", 200, 150, { 3, 1, 161, 117 }, ScalingFilter::linear, 1 },
        { "bilinear, translucent", 90, 70, { 3, 1, 161, 117 }, ScalingFilter::linear, 0.5 },
    };
    int const width = 300, height = 200;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = [&](bool turned) {
            auto root = rootOf(width, height);
            // The background is itself translucent, so blending has to get the alpha right as well
            // as the colours.
            root->setBackgroundColor(GraphicsColor { 0.2, 0.1, 0.5, 0.6 });
            auto layer = Layer::make();
            layer->setContents(translucentRamp(c.pictureWidth, c.pictureHeight));
            layer->setMagnificationFilter(c.filter);
            layer->setMinificationFilter(c.filter);
            layer->setOpacity(static_cast<float>(c.opacity));
            // In doubles sin(2 * pi) comes to about -2.4e-16 rather than 0, which is the trace
            // that tells this matrix from a plain move while being far too small to shift a pixel.
            if (turned)
                layer->setTransform(Transform3D::rotation(2 * pi));
            root->addSublayer(layer);
            return std::pair { root, layer };
        };
        auto [root, layer] = tree(false);
        auto [cairoRoot, cairoLayer] = tree(true);
        Compositor banded(3);
        // The scale is 1, so these steps are whole pixels. The fixture's compositor and the banded
        // one live through the shifts and can reuse what they resampled, while Cairo's frame comes
        // from a new compositor at each step.
        for (double shift : { 0, 2, 5 }) {
            SCOPED_TRACE(shift);
            Rect frame = c.frame;
            frame.x += shift;
            frame.y += shift;
            layer->setFrame(frame);
            // The turned layer is placed by bounds and centre, which its transform leaves alone,
            // and lands on the same rectangle: { 4, 6, 210, 198 } has its centre at (109, 105).
            cairoLayer->setBounds({ 0, 0, frame.width, frame.height });
            cairoLayer->setPosition({ frame.midX(), frame.midY() });
            auto const expected = Compositor().render(*cairoRoot, 0, width, height, 1)->bytes;
            EXPECT_EQ(compositor.render(*root, 0, width, height, 1)->bytes, expected);
            EXPECT_EQ(banded.render(*root, 0, width, height, 1)->bytes, expected);
        }
    }
}

// A frame drawn into the caller's memory is the frame render gives back,
// whatever the memory held, with or without a picture covering the frame.
TEST_F(CompositorTests, AFrameDrawnIntoCallersMemoryIsTheSame)
{
    for (bool covered : { false, true }) {
        SCOPED_TRACE(covered);
        auto root = rootOf(40, 30);
        if (covered) {
            auto backdrop = Layer::make();
            backdrop->setFrame({ 0, 0, 40, 30 });
            // At scale 2 the backdrop's 40 by 30 points are exactly these 80 by 60 pixels, all
            // opaque, so every byte of the frame gets overwritten.
            backdrop->setContents(solid(80, 60, { 10, 20, 30, 255 }));
            root->addSublayer(backdrop);
        }
        auto picture = Layer::make();
        picture->setFrame({ 3, 4, 30, 20 });
        picture->setContents(translucentRamp(90, 70));
        root->addSublayer(picture);
        root->addSublayer(sparkEmitter(5));
        for (int threads : { 1, 3 }) {
            Compositor drawing(threads);
            // Rows follow each other without padding, four bytes a pixel. The filler shows up
            // wherever the first frame leaves the memory untouched; the second frame is drawn over
            // the first one.
            std::vector<std::uint8_t> memory(std::size_t { 80 } * 60 * 4, 0x5A);
            for (double t : { 0.5, 1.0 }) {
                ASSERT_TRUE(drawing.render(*root, t, 80, 60, 2, memory.data()));
                EXPECT_EQ(memory, Compositor(threads).render(*root, t, 80, 60, 2)->bytes) << threads << " threads at " << t;
            }
        }
    }
    std::uint8_t pixel[4];
    // A frame of no width cannot be drawn, and render reports this by returning false.
    EXPECT_FALSE(compositor.render(*rootOf(1, 1), 0, 0, 1, 1, pixel));
}

// Leading sublayers that stay the same are drawn once and kept; every frame
// must still be the one a fresh compositor draws, also after a kept layer
// changes or the moving one stops.
TEST_F(CompositorTests, KeptStillLayersGiveTheFramesDrawnAfresh)
{
    auto root = rootOf(40, 30);
    root->setBackgroundColor(GraphicsColor { 0.1, 0.2, 0.3, 1 });
    auto scene = Layer::make();
    scene->setFrame({ 0, 0, 40, 30 });
    scene->setContents(translucentRamp(100, 80));
    root->addSublayer(scene);
    auto glass = Layer::make();
    glass->setFrame({ 5, 5, 20, 10 });
    glass->setBackgroundColor(GraphicsColor { 1, 1, 1, 0.3 });
    root->addSublayer(glass);
    auto mover = Layer::make();
    mover->setBounds({ 0, 0, 6, 6 });
    mover->setBackgroundColor(GraphicsColor { 0.9, 0.1, 0.1, 0.8 });
    root->addSublayer(mover);
    root->addSublayer(sparkEmitter(5));
    for (int threads : { 1, 3 }) {
        SCOPED_TRACE(threads);
        Compositor kept(threads);
        std::vector<std::uint8_t> memory(std::size_t { 80 } * 60 * 4);
        // The scene and the glass hold still for frames 0 to 3 and can be kept. Frame 4 changes
        // the second of them and frame 6 hides the first, so what was kept has to be given up both
        // times.
        for (int frame = 0; frame < 8; ++frame) {
            SCOPED_TRACE(frame);
            mover->setPosition({ 5.0 + frame, 20 });
            if (frame == 4)
                glass->setOpacity(0.5F);
            if (frame == 6)
                scene->setHidden(true);
            double const t = 0.25 * frame;
            auto const expected = Compositor(threads).render(*root, t, 80, 60, 2)->bytes;
            EXPECT_EQ(kept.render(*root, t, 80, 60, 2)->bytes, expected);
            // The same compositor draws the same moment twice, into an image of its own and then
            // into the caller's memory. The second call finds the tree unchanged and must still
            // fill the memory.
            ASSERT_TRUE(kept.render(*root, t, 80, 60, 2, memory.data()));
            EXPECT_EQ(memory, expected);
        }
        // Puts the tree back, so the next thread count starts with both still layers showing, as
        // the first one did.
        scene->setHidden(false);
        glass->setOpacity(1);
    }
}

// Shapes that hold still under a moving layer are drawn from kept pictures
// from the second frame on; the frames must not tell.
TEST_F(CompositorTests, KeptShapesGiveTheFramesDrawnAfresh)
{
    auto root = rootOf(64, 64);
    root->setBackgroundColor(GraphicsColor { 0, 0, 0.1, 1 });
    auto needles = ShapeLayer::make();
    needles->setFrame({ 8.3, 8.1, 40, 30 });
    Path path = Path::ellipse({ 4, 4, 32, 22 });
    // A line of two points encloses no area, so filling leaves nothing of it. The layers below
    // that use this path and set a stroke colour do draw the lines, as thin slanted strokes with
    // soft edges.
    for (int i = 0; i < 12; ++i) {
        path.moveTo({ 2.0 + (i * 3.1), 1.3 });
        path.lineTo({ 4.7 + (i * 2.9), 27.6 });
    }
    needles->setPath(path);
    needles->setFillColor(GraphicsColor { 1, 0.5, 0.2, 1 });
    needles->setStrokeColor(std::nullopt);
    needles->setLineWidth(1.3);
    needles->setLineCap(LineCap::round);
    needles->setTransform(Transform3D::rotation(0.3));
    root->addSublayer(needles);
    auto opaque = ShapeLayer::make();
    // At scale 2 the lower edge falls on 66.5 pixels, between two rows. A kept picture must have
    // been made at the same fraction of a pixel, or its soft edges would differ from those drawn
    // afresh.
    opaque->setFrame({ 30.5, 33.25, 20, 20 });
    opaque->setPath(Path::ellipse({ 0, 0, 20, 20 }));
    opaque->setFillColor(GraphicsColor { 0.9, 0.1, 0.1, 1 });
    root->addSublayer(opaque);
    auto clipped = Layer::make();
    clipped->setFrame({ 20.3, 2.6, 30, 12.5 });
    clipped->setMasksToBounds(true);
    auto ring = ShapeLayer::make();
    // The ring sticks out of its clipper on all four sides, so the kept drawing has to be cut at
    // the clipper's edges, which lie between pixels too.
    ring->setFrame({ -5, -5, 40, 20 });
    ring->setPath(Path::ellipse({ 0, 0, 40, 20 }));
    ring->setStrokeColor(GraphicsColor { 1, 1, 0.3, 1 });
    ring->setLineWidth(2.2);
    clipped->addSublayer(ring);
    root->addSublayer(clipped);
    // Drawn in groups: a translucent layer with sublayers, and a masked one.
    auto faded = Layer::make();
    faded->setFrame({ 3.5, 30.25, 40, 30 });
    faded->setOpacity(0.6F);
    auto inner = ShapeLayer::make();
    inner->setFrame({ 1.3, 2.1, 30, 20 });
    inner->setPath(path);
    inner->setStrokeColor(GraphicsColor { 0.9, 0.8, 0.1, 1 });
    inner->setLineWidth(1.7);
    inner->setFillColor(GraphicsColor { 0.1, 0.3, 0.7, 1 });
    faded->addSublayer(inner);
    // A shape without a path draws nothing, but it gives the faded layer a second sublayer, so its
    // opacity cannot simply be handed to an only child.
    faded->addSublayer(ShapeLayer::make());
    auto masked = ShapeLayer::make();
    masked->setFrame({ 40.7, 20.2, 30, 25 });
    masked->setPath(path);
    masked->setStrokeColor(GraphicsColor { 0.3, 0.8, 0.9, 1 });
    masked->setLineWidth(2.1);
    auto mask = ShapeLayer::make();
    mask->setFrame({ 0, 0, 30, 25 });
    mask->setPath(Path::ellipse({ 2, 3, 24, 18 }));
    masked->setMask(mask);
    root->addSublayer(faded);
    root->addSublayer(masked);
    auto moving = Layer::make();
    moving->setBackgroundColor(GraphicsColor { 0, 1, 0, 0.5 });
    root->addSublayer(moving);
    for (int threads : { 1, 4 }) {
        Compositor kept(threads);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << threads << " threads, frame " << i);
            moving->setFrame({ 1.0 + (i * 7.5), 1, 5, 5 });
            // Made anew for each frame, so it draws every shape for the first time and has no kept
            // pictures to use.
            Compositor fresh;
            EXPECT_EQ(kept.render(*root, 0, 100, 61, 2)->bytes, fresh.render(*root, 0, 100, 61, 2)->bytes);
        }
    }
}


// Each frame changes one thing that moves pixels (a place, a turn, an
// opacity, a picture, a mask, a shadow, a gradient, the order, a layer
// hidden, added or removed, particles); drawn only where the tree changed
// over the frame before, every frame is the one drawn whole.
TEST_F(CompositorTests, FramesDrawnWhereTheTreeChangedAreTheWholeFrames)
{
    auto root = rootOf(60, 40);
    auto scene = rampScene(60, 40, 30, 20);
    root->addSublayer(scene);
    auto gradient = slantedGradient({ 4.3, 22.6 });
    root->addSublayer(gradient);
    auto shadowed = shadowedShape({ 30.4, 3.3 });
    root->addSublayer(shadowed);
    auto masked = ellipseMasked({ 8, 4, 20, 14 }, GraphicsColor { 0.2, 0.9, 0.4, 1 });
    root->addSublayer(masked);
    // The handle is taken here so that one of the changes can move the mask without touching the
    // layer that wears it. The move must still be noticed as a change to that layer's pixels.
    auto const mask = masked->mask();
    auto group = Layer::make();
    group->setFrame({ 0, 0, 60, 40 });
    // The opacity applies to the sparks as a group, so damage from the particles has to pass
    // through a translucent parent.
    group->setOpacity(0.7F);
    auto sparks = sparkEmitter(9);
    sparks->setTransform(Transform3D::scale(0.2, 0.2));
    sparks->setPosition({ 50, 30 });
    group->addSublayer(sparks);
    root->addSublayer(group);
    auto sprite = Layer::make();
    sprite->setBounds({ 0, 0, 6, 6 });
    sprite->setContents(dot(8));
    root->addSublayer(sprite);
    std::shared_ptr<Layer> added;
    // These run in order, each on the tree the earlier ones left: the sprite is placed before it
    // is turned, and the added layer must exist before it is removed. In the last one only the
    // particles move.
    std::vector<std::function<void()>> const changes {
        [&] { sprite->setPosition({ 12.3, 30.1 }); },
        [&] { sprite->setTransform(Transform3D::rotation(0.4)); },
        [&] { masked->setOpacity(0.6F); },
        [&] { scene->setContents(translucentRamp(31, 20)); },
        [&] { mask->setPosition({ 12, 9 }); },
        [&] { shadowed->setShadowRadius(1.5); },
        [&] { gradient->setColors({ { 0, 1, 0, 1 }, { 1, 1, 1, 0.2 } }); },
        [&] { root->insertSublayer(sprite, 1); },
        [&] { masked->setHidden(true); },
        [&] {
            added = Layer::make();
            added->setFrame({ 40.5, 25.5, 7, 5 });
            added->setBackgroundColor(GraphicsColor { 1, 0, 1, 0.5 });
            root->addSublayer(added);
        },
        [&] { added->removeFromSuperlayer(); },
        [] {},
    };
    // The tree carries over from the first pass to the second, where a change may set a value that
    // already stands. The new compositor starts by drawing the whole frame, so the comparison
    // holds either way.
    for (int threads : { 1, 3 }) {
        Compositor damaged(threads);
        std::vector<std::uint8_t> kept(std::size_t { 240 } * 160 * 4), fresh(kept.size());
        std::vector<PixelBox> drawn;
        int partial = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << threads << " threads, change " << i);
            changes[i]();
            double const t = 0.5 + (i / 60.0);
            // The flag says whether the memory still holds this compositor's last frame. It is
            // false for the first frame, which has nothing to build on, and true afterwards, so
            // errors left behind in one frame remain for later comparisons to find.
            ASSERT_TRUE(damaged.render(*root, t, 240, 160, 4, kept.data(), i > 0, &drawn));
            // Counts the frames not drawn as one box over everything. The size is tested first, so
            // front() is not called on an empty list, and a frame with no boxes counts as partial.
            partial += drawn.size() != 1 || drawn.front() != PixelBox { 0, 0, 240, 160 };
            ASSERT_TRUE(Compositor(threads).render(*root, t, 240, 160, 4, fresh.data()));
            // Compared as one truth value, so a failure does not print the frames' 153,600 bytes
            // each.
            EXPECT_TRUE(kept == fresh);
        }
        // Drawing everything each time would also give equal frames, so at least a few must have
        // been drawn in part.
        EXPECT_GE(partial, 3);
    }
}

// Particles moving every frame over a still scene and over layers Cairo
// draws (a masked layer, a turned ring, a shadow, a gradient), which change
// now and then: away from Cairo's layers the boxes follow the damage's
// cells, and every frame has the whole frame's pixels.
TEST_F(CompositorTests, ParticlesOverCairoLayersDrawTheWholeFramesPixels)
{
    auto root = rootOf(160, 120);
    root->addSublayer(rampScene(160, 120, 40, 30));
    auto masked = ellipseMasked({ 45.5, 35.25, 30, 20 }, GraphicsColor { 0.2, 0.9, 0.4, 0.9 });
    root->addSublayer(masked);
    auto ring = ShapeLayer::make();
    ring->setFrame({ 92, 62, 22, 22 });
    ring->setPath(Path::ellipse({ 2, 2, 18, 18 }));
    ring->setStrokeColor(GraphicsColor { 1, 0.3, 0.3, 0.8 });
    ring->setLineWidth(2.5);
    ring->setTransform(Transform3D::rotation(0.3));
    root->addSublayer(ring);
    auto shadowed = shadowedShape({ 52.4, 72.3 });
    root->addSublayer(shadowed);
    auto gradient = slantedGradient({ 88.3, 40.6 });
    root->addSublayer(gradient);
    auto sparks = sparkEmitter(5);
    sparks->setFrame({ 0, 0, 160, 120 });
    sparks->setEmitterPosition({ 80, 60 });
    // This is a copy. The edits below reach the emitter only when setEmitterCells hands the list
    // back.
    auto cells = sparks->emitterCells();
    cells.front().spin = 3;
    EmitterCell tiny = cells.front();
    // A large picture drawn under two pixels across is left to Cairo.
    tiny.name = "tiny";
    tiny.contents = dot(72);
    tiny.scale = 0.005;
    tiny.spin = 2;
    cells.push_back(tiny);
    sparks->setEmitterCells(cells);
    root->addSublayer(sparks);
    for (int threads : { 1, 3 }) {
        Compositor damaged(threads);
        std::vector<std::uint8_t> kept(std::size_t { 480 } * 360 * 4), fresh(kept.size());
        std::vector<PixelBox> drawn;
        int partial = 0, fine = 0;
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(testing::Message() << threads << " threads, frame " << i);
            // Cairo's layers change now and then too.
            if (i % 6 == 1)
                shadowed->setShadowRadius(2 + ((i % 4) * 0.5));
            if (i % 6 == 3)
                gradient->setColors({ { 1, 0, 0, 0.8 }, { 0, 0.4, 1, 0.2 + ((i % 3) * 0.2) } });
            // Here i is 5, 11, 17 and so on, with remainders by 4 of 1 and 3 in turn, so the
            // opacity switches between 0.6 and 1 and each visit is a real change.
            if (i % 6 == 5)
                masked->setOpacity(i % 4 == 1 ? 0.6F : 1.0F);
            double const t = 1 + (i / 60.0);
            ASSERT_TRUE(damaged.render(*root, t, 480, 360, 3, kept.data(), i > 0, &drawn));
            partial += drawn.size() != 1 || drawn.front() != PixelBox { 0, 0, 480, 360 };
            // A box narrower or lower than the smallest of Cairo's layers
            // (16 × 12 points, 48 × 36 pixels) holds none of them: damage
            // drawn in cells.
            fine += std::any_of(drawn.begin(), drawn.end(), [](PixelBox const& box) { return box.width < 48 || box.height < 36; });
            ASSERT_TRUE(Compositor(threads).render(*root, t, 480, 360, 3, fresh.data()));
            // Stops at the first difference, since each later frame is drawn over this one and
            // would carry the same wrong pixels along.
            ASSERT_TRUE(kept == fresh);
        }
        // Of 40 frames the first is drawn whole because its memory holds nothing yet. Most of the
        // others have to be partial even though Cairo's layers change in between.
        EXPECT_GE(partial, 30);
        EXPECT_GE(fine, 10);
    }
}

// Each frame has a new emitter with a new picture, after a frame without
// the last one, with the picture's opaque part somewhere else in its clear
// border: a compositor kept from frame to frame, with particles enough for
// several runs of placing, draws what a new one does.
TEST_F(CompositorTests, AParticlePictureMadeAnewIsDrawnAsItIs)
{
    // The opaque pixels run from x0 and y0 up to but not including x1 and y1. { 0, 0, 12, 12 }
    // therefore fills the picture and leaves no clear border, and { 5, 5, 6, 6 } is a single
    // pixel.
    struct Part {
        int x0, y0, x1, y1;
    };
    auto picture = [](Part part) {
        std::vector<std::uint8_t> bytes(std::size_t { 12 } * 12 * 4, 0);
        for (int y = part.y0; y < part.y1; ++y)
            for (int x = part.x0; x < part.x1; ++x)
                for (int c = 0; c < 4; ++c)
                    bytes[(static_cast<std::size_t>((y * 12) + x) * 4) + static_cast<std::size_t>(c)] = 255;
        return Image::make(12, 12, std::move(bytes));
    };
    Part const parts[] = { { 0, 0, 3, 3 }, { 8, 7, 12, 12 }, { 4, 0, 6, 12 }, { 0, 0, 12, 12 }, { 5, 5, 6, 6 } };
    auto root = rootOf(120, 90);
    Compositor kept(3);
    std::size_t most = 0;
    std::shared_ptr<EmitterLayer> sparks;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        double const t = 1 + (i / 60.0);
        // Taking the emitter out of the tree and clearing the pointer drops this test's hold on it
        // and on its picture. The frame in between is set half a step before t, so time still runs
        // forwards for the kept compositor.
        if (sparks) {
            sparks->removeFromSuperlayer();
            sparks = nullptr;
            // A frame without it lets its picture go.
            kept.render(*root, t - (0.5 / 60), 240, 180, 2);
        }
        // A new picture may be given the memory of one already freed. Anything the compositor
        // remembers by a picture's address, such as where its opaque part lies, must not outlive
        // that picture.
        auto const drawn = picture(parts[i % std::size(parts)]);
        sparks = sparkEmitter(13);
        sparks->setFrame({ 0, 0, 120, 90 });
        sparks->setEmitterPosition({ 60, 45 });
        auto cells = sparks->emitterCells();
        // By t = 1 this gives about 400 particles, none yet past its life of 1.5 seconds, which is
        // what the final check for more than 300 relies on.
        cells.front().birthRate = 400;
        cells.front().spin = 2;
        cells.front().contents = drawn;
        sparks->setEmitterCells(cells);
        root->addSublayer(sparks);
        auto const frame = kept.render(*root, t, 240, 180, 2);
        most = std::max(most, kept.particleCount());
        ASSERT_EQ(frame->bytes, Compositor().render(*root, t, 240, 180, 2)->bytes);
    }
    EXPECT_GT(most, std::size_t { 300 });
}

// A frame in which nothing moved draws nothing; a moved layer draws where it
// was and where it is, not the whole frame; a new size draws everything.
TEST_F(CompositorTests, OnlyWhatChangedIsDrawnAgain)
{
    auto root = rootOf(100, 60);
    auto scene = Layer::make();
    scene->setFrame({ 0, 0, 100, 60 });
    scene->setContents(translucentRamp(50, 30));
    root->addSublayer(scene);
    auto mover = Layer::make();
    mover->setFrame({ 10, 10, 4, 4 });
    mover->setBackgroundColor(GraphicsColor { 1, 1, 1, 1 });
    root->addSublayer(mover);
    Compositor drawing(2);
    std::vector<std::uint8_t> memory(std::size_t { 200 } * 120 * 4);
    std::vector<PixelBox> drawn;
    // The flag claims that the memory holds the last frame, but this compositor has not drawn one
    // yet, so it must draw everything regardless.
    ASSERT_TRUE(drawing.render(*root, 0, 100, 60, 1, memory.data(), true, &drawn));
    EXPECT_EQ(drawn, (std::vector<PixelBox> { { 0, 0, 100, 60 } }));
    ASSERT_TRUE(drawing.render(*root, 1, 100, 60, 1, memory.data(), true, &drawn));
    // Time has moved on, but nothing here depends on it. The list is also emptied by the call, so
    // it describes the latest frame and does not add up over several.
    EXPECT_TRUE(drawn.empty());

    mover->setPosition({ 40, 30 });
    ASSERT_TRUE(drawing.render(*root, 2, 100, 60, 1, memory.data(), true, &drawn));
    ASSERT_FALSE(drawn.empty());
    long area = 0;
    for (auto const& box : drawn)
        area += long { box.width } * box.height;
    // The old and the new place together are 2 * 4 * 4 = 32 pixels. The limit of 1,500, a quarter
    // of the frame, leaves room for boxes rounded outwards but not for one box around a large part
    // of the frame.
    EXPECT_LT(area, 100 * 60 / 4);

    // The memory was sized for this larger frame from the start. With a new size and scale the old
    // pixels no longer line up, so the claim that they can be kept has to be overruled.
    ASSERT_TRUE(drawing.render(*root, 2, 200, 120, 2, memory.data(), true, &drawn));
    EXPECT_EQ(drawn, (std::vector<PixelBox> { { 0, 0, 200, 120 } }));
    // Memory that does not hold the last frame is drawn whole too.
    ASSERT_TRUE(drawing.render(*root, 2, 200, 120, 2, memory.data(), false, &drawn));
    EXPECT_EQ(drawn, (std::vector<PixelBox> { { 0, 0, 200, 120 } }));
}
