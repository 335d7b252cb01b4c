/*
 * Tests the small particle pictures: their size and scale, the alpha and colour at chosen pixels,
 * the outlines behind crystals and leaves, pictures written as rows of letters, and seeded shapes
 * that must repeat. A Sprite pairs an image with its scale in pixels per point. The helper at()
 * counts pixels from the lower left, while alphaAt() takes fractions of width and height, so one
 * probe fits pictures of different sizes. The last test draws the pictures from everyPicture() on
 * one sheet and saves it to be looked at, checking little more than that each image exists.
 */
#include "TavraRender/EffectParticleImages.hpp"
#include "TavraRender/ParticleArt.hpp"
#include "TavraRender/ParticleArtDrawing.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

using namespace tavras;
using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

// Green and blue are zero, so a pixel's green value shows how much white went into it.
GraphicsColor const red { 1, 0, 0, 1 };

// A pixel at (x, y) counted from the lower-left corner, as the art is drawn.
std::array<int, 4> at(Sprite const& sprite, int x, int y)
{
    auto const& image = *sprite.image;
    // Image rows run from the top, so y is turned over: in a picture 36 pixels high, y = 0 reads
    // row 35.
    auto const* p = image.pixel(x, image.height - 1 - y);
    return { p[0], p[1], p[2], p[3] };
}

int alphaAt(Sprite const& sprite, double fx, double fy)
{
    auto const& image = *sprite.image;
    // The fraction is cut down to a whole pixel, so 0.5 of 64 reads pixel 32 and 0.999 of 12 reads
    // pixel 11. The minimum keeps a fraction of 1 on the last pixel.
    return at(sprite, std::min(image.width - 1, static_cast<int>(fx * image.width)), std::min(image.height - 1, static_cast<int>(fy * image.height)))[3];
}

struct Named {
    std::string name;
    Sprite sprite;
};

std::vector<Named> everyPicture()
{
    std::vector<Named> all {
        { "snowDust", ParticleArt::snowDust() },
        { "softFlake", ParticleArt::softFlake() },
        { "circlingFlake", ParticleArt::circlingFlake() },
        { "bokeh", ParticleArt::bokeh() },
        { "bubble", ParticleArt::bubble() },
        { "heart", ParticleArt::heart() },
        { "spark", ParticleArt::spark() },
        { "glowDot", ParticleArt::glowDot() },
        { "star", ParticleArt::star() },
        { "burstSpark red", ParticleArt::burstSpark(red) },
        { "burstSpark blue", ParticleArt::burstSpark({ 0.3, 0.5, 1, 1 }) },
        { "petal", ParticleArt::petal(1, false) },
        { "petal back", ParticleArt::petal(0.5, true) },
        { "fleck", ParticleArt::fleck() },
        { "twinkle", ParticleArt::twinkle() },
        { "inkDrop", ParticleArt::inkDrop() },
        { "inkDab", ParticleArt::inkDab(7) },
        { "glowPuff", ParticleArt::glowPuff({ 1, 0.5, 0.1, 1 }) },
        { "inkSplat", ParticleArt::inkSplat({ 0.2, 0.4, 0.9, 1 }, 3) },
        { "bolts", ParticleArt::bolts({ 1, 0.9, 0.2, 1 }, 5) },
        { "pixelHeart", ParticleArt::pixelHeart() },
        { "pixelHeartSmall", ParticleArt::pixelHeartSmall() },
        { "pixelHeartOutline", ParticleArt::pixelHeartOutline() },
        { "pixelSparkleSmall", ParticleArt::pixelSparkleSmall() },
        { "pixelShard", ParticleArt::pixelShard() },
        { "tinted heart", ParticleArt::tinted(ParticleArt::pixelHeart(), { 1, 0.3, 0.5, 1 }) },
        { "grain", EffectParticleImages::grain() },
        { "seed", EffectParticleImages::seed() },
        { "streak", EffectParticleImages::streak() },
        { "raindrop small", EffectParticleImages::raindrop(EffectParticleImages::Raindrop::small) },
        { "raindrop large", EffectParticleImages::raindrop(EffectParticleImages::Raindrop::large) },
        { "softDot", { EffectParticleImages::softDot(), 1 } },
    };
    // Going through allCases puts whatever designs and leaf kinds are listed there on the contact
    // sheet. The names repeat, so they serve as messages and not as keys.
    for (auto design : CrystalDesigns::allCases)
        all.push_back({ "crystal", ParticleArt::crystal(design, 24, 3) });
    for (auto kind : LeafKinds::allCases) {
        all.push_back({ "leaf", ParticleArt::leaf(kind, 24, 1, false) });
        all.push_back({ "leaf turned back", ParticleArt::leaf(kind, 24, 0.45, true) });
    }
    for (auto const& piece : ParticleArt::confetti())
        all.push_back({ "confetti", piece });
    for (auto const& frame : ParticleArt::pixelRingFrames())
        all.push_back({ "ring", frame });
    return all;
}

}

TEST(ParticleArt, PictureSizesAndScales)
{
    struct Case {
        char const* name;
        Sprite sprite;
        int width, height;
        double scale;
    };
    // Pixels are points times scale, rounded up: 10.1 × 2 = 20.2 gives 21, and 10 × 2.5 gives 25.
    // The pixel pictures have scale 0.5, so one of their pixels covers two points.
    Case const cases[] = {
        { "snowDust", ParticleArt::snowDust(), 12, 12, 2 },
        { "softFlake", ParticleArt::softFlake(), 30, 30, 3 },
        { "circlingFlake", ParticleArt::circlingFlake(), 72, 72, 3 },
        { "bokeh", ParticleArt::bokeh(), 56, 56, 2 },
        { "crystal 10.1 at 2", ParticleArt::crystal(CrystalDesign::fern, 10.1, 2), 21, 21, 2 },
        { "crystal 10 at 2.5", ParticleArt::crystal(CrystalDesign::star, 10, 2.5), 25, 25, 2.5 },
        { "bubble", ParticleArt::bubble(), 64, 64, 2 },
        { "heart", ParticleArt::heart(), 60, 60, 2 },
        { "spark", ParticleArt::spark(), 30, 30, 3 },
        { "glowDot", ParticleArt::glowDot(), 36, 36, 1.5 },
        { "star", ParticleArt::star(), 64, 64, 2 },
        { "confetti 1", ParticleArt::confetti()[0], 33, 21, 3 },
        { "confetti 2", ParticleArt::confetti()[1], 24, 24, 3 },
        { "confetti 3", ParticleArt::confetti()[2], 33, 14, 3 },
        { "confetti 4", ParticleArt::confetti()[3], 33, 8, 3 },
        { "ribbon", ParticleArt::confetti()[4], 39, 18, 3 },
        { "burstSpark", ParticleArt::burstSpark({ 0, 1, 0, 1 }), 48, 48, 3 },
        { "petal", ParticleArt::petal(0.4, true), 36, 42, 3 },
        { "oak 20", ParticleArt::leaf(LeafKind::oak, 20, 1, false), 60, 60, 3 },
        { "pixelHeart", ParticleArt::pixelHeart(), 9, 8, 0.5 },
        { "pixelShard", ParticleArt::pixelShard(), 2, 2, 0.5 },
        { "ring frame", ParticleArt::pixelRingFrames()[2], 19, 19, 0.5 },
        { "glowPuff", ParticleArt::glowPuff(red), 64, 64, 2 },
        { "inkSplat", ParticleArt::inkSplat(red, 1), 256, 256, 4 },
        { "bolts", ParticleArt::bolts(red, 1), 256, 256, 4 },
        { "fleck", ParticleArt::fleck(), 24, 24, 4 },
        { "twinkle", ParticleArt::twinkle(), 48, 48, 3 },
        { "inkDrop", ParticleArt::inkDrop(), 24, 24, 4 },
        { "inkDab", ParticleArt::inkDab(9), 48, 48, 3 },
        { "grain", EffectParticleImages::grain(), 12, 12, 2 },
        { "seed", EffectParticleImages::seed(), 64, 72, 2 },
        { "streak", EffectParticleImages::streak(), 420, 174, 3 },
        { "small raindrop", EffectParticleImages::raindrop(EffectParticleImages::Raindrop::small), 18, 78, 3 },
        { "large raindrop", EffectParticleImages::raindrop(EffectParticleImages::Raindrop::large), 31, 168, 3 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.sprite.image);
        EXPECT_EQ(c.sprite.image->width, c.width);
        EXPECT_EQ(c.sprite.image->height, c.height);
        EXPECT_DOUBLE_EQ(c.sprite.scale, c.scale);
        // The scale is held twice, in the sprite and in its image, and the two must agree.
        EXPECT_DOUBLE_EQ(c.sprite.image->scale, c.scale);
    }
    EXPECT_EQ(EffectParticleImages::softDot()->width, 24);
    // A bitmap that cannot be made gives a sprite without image that keeps its scale.
    bool drawn = false;
    // A width of 0 makes the bitmap fail, and then the drawing callback must not run, since there
    // is no context to hand it.
    EXPECT_EQ(particleart::draw({ 0, 6 }, 2, [&](DrawingContext&) { drawn = true; }), (Sprite { nullptr, 2 }));
    EXPECT_FALSE(drawn);
    // bubble() returns a reference to one lasting object, and snowDust() hands out the same image
    // each time, so repeated calls do not draw again.
    EXPECT_EQ(&ParticleArt::bubble(), &ParticleArt::bubble());
    EXPECT_EQ(ParticleArt::snowDust().image, ParticleArt::snowDust().image);
}

TEST(ParticleArt, CentresOpaqueCornersClear)
{
    struct Case {
        char const* name;
        Sprite sprite;
        // Out of 255. Pictures with a hard middle must reach 255; those with a soft glow get a
        // lower bound.
        int minimumCentreAlpha;
    };
    Case const cases[] = {
        { "snowDust", ParticleArt::snowDust(), 215 },
        { "softFlake", ParticleArt::softFlake(), 240 },
        { "bokeh", ParticleArt::bokeh(), 220 },
        { "heart", ParticleArt::heart(), 255 },
        { "spark", ParticleArt::spark(), 250 },
        { "glowDot", ParticleArt::glowDot(), 250 },
        { "star", ParticleArt::star(), 255 },
        { "burstSpark", ParticleArt::burstSpark(red), 250 },
        { "crystal", ParticleArt::crystal(CrystalDesign::dendrite, 24, 3), 240 },
        { "maple", ParticleArt::leaf(LeafKind::maple, 24, 1, false), 255 },
        { "oak", ParticleArt::leaf(LeafKind::oak, 24, 1, false), 255 },
        { "birch", ParticleArt::leaf(LeafKind::birch, 24, 1, false), 255 },
        { "petal", ParticleArt::petal(1, false), 255 },
        { "glowPuff", ParticleArt::glowPuff(red), 240 },
        { "inkSplat", ParticleArt::inkSplat(red, 4), 255 },
        { "bolts", ParticleArt::bolts(red, 4), 240 },
        { "twinkle", ParticleArt::twinkle(), 250 },
        { "inkDrop", ParticleArt::inkDrop(), 255 },
        { "inkDab", ParticleArt::inkDab(4), 255 },
        { "softDot", { EffectParticleImages::softDot(), 1 }, 215 },
        { "grain", EffectParticleImages::grain(), 240 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.sprite.image);
        EXPECT_GE(alphaAt(c.sprite, 0.5, 0.5), c.minimumCentreAlpha);
        // These are the four corner pixels. They must be fully clear, or the square edge of the
        // picture would show around the particle.
        for (auto [fx, fy] : { std::pair { 0.0, 0.0 }, { 0.999, 0.0 }, { 0.0, 0.999 }, { 0.999, 0.999 } })
            EXPECT_EQ(alphaAt(c.sprite, fx, fy), 0) << fx << "," << fy;
    }
    // The circling flake sits 7 points right of the centre.
    auto const& circling = ParticleArt::circlingFlake();
    // The picture is 72 pixels wide at scale 3, so its centre is pixel 36 and 7 points to the
    // right is 36 + 21 = 57.
    EXPECT_GE(at(circling, 57, 36)[3], 240);
    EXPECT_EQ(at(circling, 36, 36)[3], 0);
}

TEST(ParticleArt, ColoursWhereTheyBelong)
{
    // burstSpark: white middle, the colour a fifth of the way out, clear at the edge.
    auto const burst = ParticleArt::burstSpark(red);
    auto const middle = at(burst, 24, 24);
    EXPECT_GT(middle[1], 200);
    // The radius is 24 pixels, and a fifth of it is about 5. Low green here, after high green in
    // the middle, shows that white has given way to red.
    auto const fifth = at(burst, 24 + 5, 24);
    EXPECT_GT(fifth[0], 200);
    EXPECT_LT(fifth[1], 80);
    EXPECT_LE(at(burst, 47, 24)[3], 3);

    // Fleck: the left facet white, the right one gray, meeting at x = 3 points.
    auto const& fleck = ParticleArt::fleck();
    // At scale 4 the facets meet at pixel 12, so pixel 10 lies on the left one and pixel 15 on the
    // right one, both clear of the blended edge.
    EXPECT_EQ(at(fleck, 10, 12), (std::array { 255, 255, 255, 255 }));
    auto const right = at(fleck, 15, 12);
    EXPECT_NEAR(right[0], 158, 3);
    EXPECT_EQ(right[3], 255);

    // Leaves: orange-red maple, lighter when seen from the back.
    auto const maple = at(ParticleArt::leaf(LeafKind::maple, 24, 1, false), 36, 30);
    auto const mapleBack = at(ParticleArt::leaf(LeafKind::maple, 24, 1, true), 36, 30);
    EXPECT_GT(maple[0], maple[1] + 60);
    // More blue in an orange-red means a paler colour, which is how the back is told from the
    // front.
    EXPECT_GT(mapleBack[2], maple[2]);

    // Streak: clear at the tail, brightest at the head.
    auto const& streak = EffectParticleImages::streak();
    EXPECT_LT(at(streak, 12, 159)[3], 10);
    EXPECT_EQ(at(streak, 401, 18)[3], 255);
    // Tail and head lie 131 points across and 47 down from each other. From the tail probe at (12,
    // 159) that step at scale 3 leads to (405, 18), right by the head probe. The angle is negative
    // because y counts upwards.
    EXPECT_NEAR(EffectParticleImages::streakAngle, std::atan2(-47.0, 131.0), 1e-15);

    // Raindrop: a clear tail inside its faint outline, about half at two
    // thirds down, an opaque rounded head.
    auto const drop = EffectParticleImages::raindrop(EffectParticleImages::Raindrop::large);
    EXPECT_LE(at(drop, 24, 162)[3], 50);
    EXPECT_GE(at(drop, 5, 4)[3], 230);
    // Rows count from the bottom, so row 56 of 168 is two thirds of the way down.
    int const third = static_cast<int>(std::round(168 / 3.0));
    int best = 0;
    // The strongest alpha of the row is taken, so the test need not know in which column the body
    // of the drop lies.
    for (int x = 0; x < 31; ++x)
        best = std::max(best, at(drop, x, third)[3]);
    EXPECT_NEAR(best, 170, 45);
}

TEST(ParticleArt, CrystalGeometry)
{
    auto const arm = CrystalDesigns::arm(CrystalDesign::dendrite, 8.4);
    // An arm points along x and ends exactly at the given length, so its largest x is the radius
    // of the crystal.
    EXPECT_NEAR(arm.boundingBox().maxX(), 8.4, 1e-12);
    // The plate design starts its arms at 3 tenths of the length, while the star's arms start at
    // the centre and run under its smaller plate.
    EXPECT_NEAR(CrystalDesigns::arm(CrystalDesign::plate, 10).boundingBox().minX(), 3, 1e-12);
    EXPECT_NEAR(CrystalDesigns::arm(CrystalDesign::star, 10).boundingBox().minX(), 0, 1e-12);
    auto const plate = CrystalDesigns::plate(CrystalDesign::plate, 10);
    ASSERT_TRUE(plate);
    EXPECT_NEAR(plate->boundingBox().maxY(), 3.4, 1e-12);
    EXPECT_NEAR(CrystalDesigns::plate(CrystalDesign::star, 10)->boundingBox().maxY(), 1.8, 1e-12);
    // Designs without a plate give an empty result, so callers must test it before use.
    EXPECT_FALSE(CrystalDesigns::plate(CrystalDesign::dendrite, 10));
    EXPECT_FALSE(CrystalDesigns::plate(CrystalDesign::fern, 10));
    // The plate design leaves the middle of its spokes to the translucent hexagon.
    auto const platePicture = ParticleArt::crystal(CrystalDesign::plate, 40, 2);
    auto const dendrite = ParticleArt::crystal(CrystalDesign::dendrite, 40, 2);
    // Pixel 48 lies 8 pixels, or 4 points, right of the centre of this 80-pixel picture. That is
    // still inside the stretch where the plate design has no arm, while the dendrite has one
    // there.
    EXPECT_LT(at(platePicture, 40 + 8, 40)[3], at(dendrite, 40 + 8, 40)[3]);
}

TEST(ParticleArt, LeafOutlinesAndTurns)
{
    struct Tip {
        double x, y;
    };
    auto expectTips = [](LeafKind kind, std::vector<Tip> const& expected) {
        auto const outline = particleart::leafOutline(kind);
        // The assertion leaves only the lambda, but that is enough to keep the loop from indexing
        // past a shorter list.
        ASSERT_EQ(outline.tips.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(outline.tips[i].x, expected[i].x, 1e-4) << i;
            EXPECT_NEAR(outline.tips[i].y, expected[i].y, 1e-4) << i;
        }
    };
    // Outlines live in a unit square with y upwards. Side tips come in mirrored pairs whose x
    // values add up to 1, such as 0.9185 and 0.0815. The order counts, as tips are compared by
    // index.
    expectTips(LeafKind::maple, { { 0.5, 0.36 }, { 0.5, 0.8936 }, { 0.9185, 0.653 }, { 0.0815, 0.653 }, { 0.8338, 0.2705 }, { 0.1662, 0.2705 } });
    expectTips(LeafKind::oak,
        { { 0.5, 0.06 }, { 0.7187, 0.3424 }, { 0.2813, 0.3424 }, { 0.7527, 0.4988 }, { 0.2473, 0.4988 }, { 0.6637, 0.6552 }, { 0.3363, 0.6552 },
            { 0.6606, 0.8116 }, { 0.3394, 0.8116 }, { 0.5, 0.98 } });
    EXPECT_NEAR(particleart::leafOutline(LeafKind::birch).tips[1].x, 0.8475, 1e-4);

    auto const maple = particleart::leafOutline(LeafKind::maple).path;
    auto const box = maple.boundingBox();
    EXPECT_NEAR(box.minX(), 0.027, 0.001);
    EXPECT_NEAR(box.maxX(), 0.973, 0.001);
    EXPECT_NEAR(box.minY(), 0.193, 0.001);
    EXPECT_NEAR(box.maxY(), 0.948, 0.001);
    EXPECT_NEAR(maple.elements().front().points[0].x, 0.5, 1e-12);
    EXPECT_NEAR(maple.elements().front().points[0].y, 0.23, 1e-4);

    // Turned to 0.3 the leaf keeps its height and narrows about the middle;
    // a negative turn mirrors it; a zero turn draws nothing.
    auto extent = [](Sprite const& sprite) {
        // Starting with left at the width and right at −1 makes a picture with no painted pixel
        // return −1 as its right edge, which the zero turn below relies on.
        int left = sprite.image->width, right = -1;
        for (int y = 0; y < sprite.image->height; ++y)
            for (int x = 0; x < sprite.image->width; ++x)
                if (at(sprite, x, y)[3] > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair { left, right };
    };
    auto const full = extent(ParticleArt::leaf(LeafKind::oak, 30, 1, false));
    auto const narrow = extent(ParticleArt::leaf(LeafKind::oak, 30, 0.3, false));
    // Both edges are blended and may each gain or lose a pixel or so, hence the tolerance of 3.
    EXPECT_NEAR(narrow.second - narrow.first, 0.3 * (full.second - full.first), 3);
    // The sum of both edges is twice the middle, so a tolerance of 2 lets the middle move by one
    // pixel.
    EXPECT_NEAR(narrow.first + narrow.second, full.first + full.second, 2);
    auto const front = ParticleArt::petal(1, false), mirrored = ParticleArt::petal(-1, false);
    // The petal is 36 pixels wide, so column 8 has its mirror image in column 35 − 8 = 27.
    EXPECT_EQ(at(front, 8, 30), at(mirrored, 35 - 8, 30));
    auto const flat = ParticleArt::leaf(LeafKind::birch, 10, 0, false);
    ASSERT_TRUE(flat.image);
    // The image itself must exist even with nothing painted on it; only its pixels are all clear.
    EXPECT_EQ(extent(flat).second, -1);
}

TEST(ParticleArt, PixelPictures)
{
    // Each letter is one pixel and the first string is the top row, so "W." is read at y = 1. W, L
    // and S are three grays from light to dark, and a dot is clear. The second argument is the
    // size of a pixel in points, which makes the scale 1 / 3.
    auto const small = ParticleArt::pixels({ "W.", "LS" }, 3);
    ASSERT_TRUE(small.image);
    EXPECT_EQ(small.image->width, 2);
    EXPECT_DOUBLE_EQ(small.scale, 1.0 / 3);
    EXPECT_EQ(at(small, 0, 1), (std::array { 255, 255, 255, 255 }));
    EXPECT_EQ(at(small, 1, 1), (std::array { 0, 0, 0, 0 }));
    EXPECT_EQ(at(small, 0, 0), (std::array { 215, 215, 215, 255 }));
    EXPECT_EQ(at(small, 1, 0), (std::array { 163, 163, 163, 255 }));

    // The widest row sets the width, and a shorter row is filled up with clear pixels on its
    // right.
    auto const ragged = ParticleArt::pixels({ "r", "gby" }, 1);
    EXPECT_EQ(ragged.image->width, 3);
    EXPECT_EQ(at(ragged, 2, 1)[3], 0);
    EXPECT_EQ(at(ParticleArt::pixelHeart(), 1, 7), (std::array { 15, 15, 15, 128 })); // "K" at half alpha
    // No rows and rows without letters both leave nothing to draw; the scale must still be 1 / 2.
    for (auto const& empty : { std::vector<std::string> {}, std::vector<std::string> { "", "" } }) {
        auto const none = ParticleArt::pixels(empty, 2);
        EXPECT_FALSE(none.image);
        EXPECT_DOUBLE_EQ(none.scale, 0.5);
    }

    // Reads by column and by row from the top, as the letters are written. Ring frames are 19
    // pixels high, so row 0 is y = 18.
    auto letter = [](Sprite const& frame, int column, int row) { return at(frame, column, 18 - row); };
    auto const& rings = ParticleArt::pixelRingFrames();
    ASSERT_EQ(rings.size(), 5u);
    std::array const white { 255, 255, 255, 255 }, light { 215, 215, 215, 255 }, mid { 163, 163, 163, 255 };
    // The first frame has white at the centre and two cells away from it, with the lighter gray in
    // the four cells between.
    for (auto [x, y] : { std::pair { 9, 7 }, { 11, 9 }, { 9, 11 }, { 7, 9 }, { 9, 9 } })
        EXPECT_EQ(letter(rings[0], x, y), white) << x << "," << y;
    for (auto [x, y] : { std::pair { 8, 9 }, { 10, 9 }, { 9, 8 }, { 9, 10 } })
        EXPECT_EQ(letter(rings[0], x, y), light) << x << "," << y;
    // Each entry holds a cell on the outer border and its neighbour one step inwards. By the last
    // frame the ring has reached the border, darker outside than inside.
    for (auto [x, y, ix, iy] : { std::array { 9, 0, 9, 1 }, { 18, 9, 17, 9 }, { 9, 18, 9, 17 }, { 0, 9, 1, 9 } }) {
        EXPECT_EQ(letter(rings[4], x, y), mid);
        EXPECT_EQ(letter(rings[4], ix, iy), light);
    }

    // Tinting keeps the alpha and colours what is opaque.
    EXPECT_EQ(ParticleArt::tinted(Sprite { nullptr, 0.5 }, red), (Sprite { nullptr, 0.5 }));
    auto const tinted = ParticleArt::tinted(ParticleArt::pixels({ "W.", "WW" }, 2), red);
    EXPECT_EQ(at(tinted, 0, 1), (std::array { 255, 0, 0, 255 }));
    EXPECT_EQ(at(tinted, 1, 1), (std::array { 0, 0, 0, 0 }));
    EXPECT_DOUBLE_EQ(tinted.scale, 0.5);
}

TEST(ParticleArt, SeededPicturesAndBlobs)
{
    // The images are compared by their contents, not by pointer: the same seed has to give the
    // same pixels, and another seed different ones.
    EXPECT_EQ(*ParticleArt::inkDab(5).image, *ParticleArt::inkDab(5).image);
    EXPECT_EQ(*ParticleArt::inkSplat(red, 1).image, *ParticleArt::inkSplat(red, 1).image);
    EXPECT_NE(*ParticleArt::inkSplat(red, 1).image, *ParticleArt::inkSplat(red, 2).image);
    EXPECT_EQ(*ParticleArt::bolts(red, 1).image, *ParticleArt::bolts(red, 1).image);
    EXPECT_NE(*ParticleArt::bolts(red, 1).image, *ParticleArt::bolts(red, 2).image);

    // A blob of 9 points must draw exactly 9 numbers. Drawing more or fewer would shift everything
    // made later from the same generator, and so change pictures whose seed stayed the same.
    SeededRandom random(42), reference(42);
    auto const first = ParticleArt::blob({ 0, 0 }, 6, 9, 0.16, random);
    for (int i = 0; i < 9; ++i)
        reference.next();
    EXPECT_EQ(random, reference);
    // The generator has moved on, so equal arguments now give another shape.
    auto const second = ParticleArt::blob({ 0, 0 }, 6, 9, 0.16, random);
    EXPECT_NE(first, second);

    SeededRandom any(1);
    // With no wobble the points lie on the circle itself. The path starts midway between two
    // neighbours, at a distance of 5 × cos 30°, about 4.33, from the centre (1, 2).
    auto const round = ParticleArt::blob({ 1, 2 }, 5, 6, 0, any);
    // Through the midpoints of a regular hexagon of radius 5.
    auto const start = round.elements().front().points[0];
    EXPECT_NEAR(std::hypot(start.x - 1, start.y - 2), 5 * std::cos(std::numbers::pi / 6), 1e-12);
    EXPECT_TRUE(ParticleArt::blob({ 0, 0 }, 5, 0, 0.2, any).isEmpty());

    // The last argument is the share of the second colour: green goes from 0 to 0.6 while red
    // stays at 1. Alpha is taken from the first colour, so below it stays 0.5 where mixing would
    // give 0.8.
    EXPECT_EQ(particleart::mix(red, { 1, 1, 1, 1 }, 0.6), (GraphicsColor { 1, 0.6, 0.6, 1 }));
    EXPECT_EQ(particleart::mix({ 1, 0, 0, 0.5 }, { 1, 1, 1, 1 }, 0.6).alpha, 0.5);
}

// Every picture on one dark sheet, each enlarged to fill its cell.
TEST(ParticleArt, ContactSheet)
{
    auto const all = everyPicture();
    int const columns = 8, cell = 150;
    // Rounds up so that a last row that is only partly filled gets its space: 41 pictures would
    // need (41 + 7) / 8 = 6 rows.
    int const rows = static_cast<int>((all.size() + columns - 1) / columns);
    auto sheet = DrawingContext::bitmap(columns * cell, rows * cell, true);
    ASSERT_TRUE(sheet);
    sheet->setFillColor({ 0.16, 0.2, 0.28, 1 });
    sheet->fill(Rect { 0, 0, static_cast<double>(columns * cell), static_cast<double>(rows * cell) });
    // Without interpolation the enlarged pixels keep sharp edges and can be judged one by one.
    sheet->setInterpolation(false);
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto const& image = all[i].sprite.image;
        ASSERT_TRUE(image) << all[i].name;
        // The longer side fills the cell less a margin of 3 pixels on either side: the streak, 420
        // wide, is shrunk by 144 / 420. Tiny pictures grow at most sixfold, so the 2-pixel shard
        // becomes 12 wide.
        double const zoom = std::min(6.0, (cell - 6.0) / std::max(image->width, image->height));
        double const w = image->width * zoom, h = image->height * zoom;
        double const x = static_cast<double>(i % columns) * cell + ((cell - w) / 2);
        // The context counts y upwards, so the row is turned over to put the first picture at the
        // top left.
        double const y = static_cast<double>(rows - 1 - static_cast<int>(i / columns)) * cell + ((cell - h) / 2);
        sheet->draw(*image, { x, y, w, h });
    }
    auto png = encodePNG(*sheet->makeImage());
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    writeAtomically(fs::path(TAVRAS_BUILD_DIR) / "particle-art.png", std::get<std::string>(png));
}
