/*
 * Checks how a scene description becomes a picture and its moving parts at a given pixel size.
 * Composing paints a backdrop and returns lists of placements for stars, clouds, aurora, rays,
 * shimmer, drifters and props. The placements come from seeded draws, so the number and order of
 * draws are part of the result; two cases replay them by hand with SeededRandom. Other cases call
 * the helper for one layer directly and check its ranges, defaults and empty inputs.
 */
#include "TavraKit/SkyComposer.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace tavras;

namespace {

PixelArtScene scene(char const* json)
{
    return platform::decodeJson<PixelArtScene>(json);
}

// A black to white sky with no stars, to which the cases add one layer at a time so that what they
// see comes from that layer.
PixelArtScene plainSky()
{
    return scene(R"({"pixelScale": 4, "sky": {"gradient": ["#000000", "#FFFFFF"], "steps": 18},
        "stars": {"density": 0, "twinkleFraction": 0, "colors": [], "concentration": 1, "seed": 1}})");
}

// Hashes the pixels in storage order, each as r, g, b, a, with 64-bit FNV-1a. The xor comes before
// the multiplication, and the product wraps at 64 bits. Swapping the channels or the two steps
// would change every pinned value.
std::uint64_t fnv1a(PixelCanvas const& canvas)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (auto const& pixel : canvas.pixels) {
        for (std::uint8_t byte : { pixel.r, pixel.g, pixel.b, pixel.a }) {
            hash ^= byte;
            hash *= 0x100000001B3ULL;
        }
    }
    return hash;
}

// Collects the distinct alpha values, which shows whether a fade is made of a few fixed levels or
// is smooth.
std::set<std::uint8_t> alphasOf(PixelCanvas const& canvas)
{
    std::set<std::uint8_t> alphas;
    for (auto const& pixel : canvas.pixels)
        alphas.insert(pixel.a);
    return alphas;
}

// Turns on every layer the cases look at, so that one composition exercises them together. The
// counts written here are the ones the reproducibility case expects back.
char const* const everythingScene = R"({
    "pixelScale": 4,
    "sky": {"gradient": ["#0A0F24", "#121B38", "#1E2B50", "#2E3F68", "#45577E"], "steps": 18},
    "stars": {"density": 0.01, "twinkleFraction": 0.5, "colors": ["#FFFFFF", "#CFE3FF80"], "sparkle": {"sprite": "sparkle", "frame": "sparkle"}, "concentration": 1.2, "seed": 201},
    "clouds": {"sprite": "clouds", "frames": ["wisp", "puff"], "count": 3, "secondsToCross": 520, "opacity": 0.5, "minY": 0.06, "maxY": 0.3},
    "aurora": {"colors": ["#3DFFA8", "#3FD9FF"], "bands": 2, "top": 0.12, "bottom": 0.45, "opacity": 0.22, "seconds": 28, "seed": 622},
    "water": {"top": 0.7, "bottom": 0.95, "minX": 0.3, "seed": 582, "reflection": {"x": 0.865, "width": 0.035}, "shimmer": {"color": "#FFF8C0", "count": 26, "length": 6, "nearReflection": 0.6}},
    "props": [{"x": 0.5, "y": 0.5, "glow": {"color": "#FFC86A38", "radius": 9, "flicker": 2.2}, "beam": {"color": "#FFFFFF", "length": 0.25, "spread": 2, "seconds": 6}, "smoke": {"color": "#C8D0E266", "dx": 1, "puffs": 5, "rise": 36, "seconds": 9}}],
    "drifters": [{"sprite": "birds", "frames": ["flock-1", "flock-2"], "fps": 3, "count": 3, "secondsToCross": 90, "direction": "left", "minLane": 0.1, "maxLane": 0.28}],
    "lightRays": {"color": "#FFF4C0B0", "count": 3}
})";

}

TEST(SkyComposer, PixelRoundsHalfAwayFromZero)
{
    struct Case {
        double value;
        std::int64_t pixel;
    };
    // Results are held within a million either way, so 1e9 and -1e300 stop at the limits. Infinity
    // does not: like NaN, it gives 0.
    for (auto const& c : std::vector<Case> { { 0.5, 1 }, { -0.5, -1 }, { 2.49, 2 }, { -2.5, -3 }, { 1e9, 1'000'000 }, { -1e300, -1'000'000 }, { std::nan(""), 0 },
             { std::numeric_limits<double>::infinity(), 0 } }) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SkyComposer::pixel(c.value), c.pixel);
    }
}

TEST(SkyComposer, GradientIsQuantised)
{
    PixelArtScene::Sky sky { { { 0, 0, 0, 255 }, { 200, 100, 0, 255 } }, 1 };
    // With steps at 1 there are still two levels, and the position is rounded to the nearer one,
    // so the change comes at 0.5.
    EXPECT_EQ(SkyComposer::gradientColor(sky, 0.49), (RGBAColor { 0, 0, 0, 255 }));
    EXPECT_EQ(SkyComposer::gradientColor(sky, 0.5), (RGBAColor { 200, 100, 0, 255 }));
    sky.steps = 3;
    // Three steps mean levels at 0, 0.5 and 1: 0.3 × 2 = 0.6 rounds to 1, and 1 / 2 is halfway,
    // giving 100, 50, 0.
    EXPECT_EQ(SkyComposer::gradientColor(sky, 0.3), (RGBAColor { 100, 50, 0, 255 }));
    // Positions outside 0 to 1 are held to the ends of the gradient.
    EXPECT_EQ(SkyComposer::gradientColor(sky, -4), (RGBAColor { 0, 0, 0, 255 }));
    EXPECT_EQ(SkyComposer::gradientColor(sky, 7), (RGBAColor { 200, 100, 0, 255 }));
    // A single colour is returned as it is, alpha included, and an empty gradient gives clear.
    sky.gradient = { { 9, 9, 9, 9 } };
    EXPECT_EQ(SkyComposer::gradientColor(sky, 0.7), (RGBAColor { 9, 9, 9, 9 }));
    sky.gradient.clear();
    EXPECT_EQ(SkyComposer::gradientColor(sky, 0.7), RGBAColor::clear);
}

TEST(SkyComposer, EmptySizesGiveNothing)
{
    auto const busy = scene(everythingScene);
    // A zero or negative side gives an empty picture with nothing moving, even for a scene full of
    // moving layers.
    for (auto [w, h] : { std::pair { 0, 10 }, std::pair { 10, 0 }, std::pair { -5, 3 } }) {
        auto const composition = SkyComposer::compose(busy, w, h);
        EXPECT_TRUE(composition.backdrop.pixels.empty());
        EXPECT_FALSE(composition.moves());
    }
}

TEST(SkyComposer, SkyRowsFollowTheGradient)
{
    auto sky = plainSky();
    // With one row there is no last row to divide by, as y / (height - 1) would be 0 / 0; the row
    // takes position 0.
    auto const one = SkyComposer::compose(sky, 3, 1);
    EXPECT_EQ(one.backdrop, PixelCanvas(3, 1, SkyComposer::gradientColor(sky.sky, 0)));

    sky.sky.steps = 1;
    auto const tall = SkyComposer::compose(sky, 2, 5);
    // The five rows sit at 0, 0.25, 0.5, 0.75 and 1. With two levels the middle row already rounds
    // up, so white starts at y = 2.
    for (std::int64_t y = 0; y < 5; ++y)
        EXPECT_EQ(tall.backdrop(1, y), (y < 2 ? RGBAColor { 0, 0, 0, 255 } : RGBAColor::white)) << y;

    // A sky colour with alpha 0 leaves plain clear pixels, not its hidden red, green and blue.
    sky.sky.gradient = { { 10, 20, 30, 0 } };
    EXPECT_EQ(SkyComposer::compose(sky, 2, 2).backdrop, PixelCanvas(2, 2, RGBAColor::clear));
}

TEST(SkyComposer, TwinklingStarsAreCappedWithoutShiftingTheOthers)
{
    // 100 × 11 rows: the star area is 10 rows of 100, so density 1 makes 1,000 stars.
    auto twinkling = plainSky();
    twinkling.stars = { 1, 1, {}, std::nullopt, 1, 5, std::nullopt };
    auto const composition = SkyComposer::compose(twinkling, 100, 12);
    // At most 160 stars are handed out as twinkling, however many the density asks for.
    ASSERT_EQ(composition.twinklingStars.size(), 160u);

    // The same draws by hand: every star twinkles and makes x, y, twinkle, period, phase.
    SeededRandom random(5);
    for (std::size_t i = 0; i < 160; ++i) {
        auto const x = random.intIn(0, 100);
        // Stars keep to the upper 92 % of their area: 10 × 0.92 = 9.2, which truncates to row 9 at
        // most.
        auto const y = std::min<std::int64_t>(9, static_cast<std::int64_t>(random.unit() * (10 * 0.92)));
        // This draw decides whether the star twinkles. It must be used up even though its value
        // does not matter here, or the period and phase would come from the wrong draws. No colour
        // is drawn because the list is empty, which makes the stars white.
        random.unit();
        double const period = random.unit() * 3.5 + 2.5;
        double const phase = random.unit();
        EXPECT_EQ(composition.twinklingStars[i], (TwinklingStar { x, y, RGBAColor::white, false, period, phase })) << i;
    }
    for (auto const& star : composition.twinklingStars) {
        EXPECT_GE(star.period, 2.5);
        EXPECT_LT(star.period, 6);
    }
    int painted = 0;
    for (std::int64_t y = 0; y < 12; ++y) {
        for (std::int64_t x = 0; x < 100; ++x)
            painted += composition.backdrop(x, y) == RGBAColor::white;
    }
    EXPECT_GT(painted, 0) << "stars past the cap are painted";
}

TEST(SkyComposer, StarArea)
{
    struct Case {
        char const* name;
        std::optional<double> maxY;
        std::optional<double> waterTop;
        std::int64_t lowestRow;
    };
    // The whole picture leaves out the last two rows: 38 × 0.92 = 34.96, so row 34. In the last
    // case a maxY of 0.25 gives 10 rows and ends above the water at row 20, so it sets the limit:
    // 9.2, so row 9.
    for (auto const& c : std::vector<Case> {
             { "whole picture", std::nullopt, std::nullopt, static_cast<std::int64_t>((40 - 2) * 0.92) },
             { "maxY 0 keeps row 0", 0.0, std::nullopt, 0 },
             { "water near the top", std::nullopt, 0.075, 0 },
             { "maxY below the water", 0.25, 0.5, static_cast<std::int64_t>(10 * 0.92) },
         }) {
        SCOPED_TRACE(c.name);
        auto sky = plainSky();
        sky.stars = { 0.5, 0, {}, std::nullopt, 0.01, 3, c.maxY };
        if (c.waterTop) {
            sky.water = PixelArtScene::Water {};
            sky.water->top = *c.waterTop;
        }
        auto const backdrop = SkyComposer::compose(sky, 40, 40).backdrop;
        // Stays at -1 when no star is found, which the lower check turns into a failure.
        std::int64_t lowest = -1;
        for (std::int64_t y = 0; y < 40; ++y) {
            for (std::int64_t x = 0; x < 40; ++x) {
                // The sky itself reaches white at the bottom, so a white pixel counts as a star
                // only where the gradient at that row is another colour. The divisor is 39 because
                // the last of 40 rows sits at position 1.
                if (backdrop(x, y) == RGBAColor::white && SkyComposer::gradientColor(sky.sky, y / 39.0) != RGBAColor::white)
                    lowest = std::max(lowest, y);
            }
        }
        EXPECT_LE(lowest, c.lowestRow);
        EXPECT_GE(lowest, 0);
    }
}

TEST(SkyComposer, CloudsContinueTheStarSequence)
{
    auto sky = plainSky();
    sky.stars.colors = { { 1, 2, 3, 255 } };
    sky.stars.density = 0.01;
    // The lowest and highest position are equal, so all three clouds must land on row 0.25 × 20 =
    // 5.
    sky.clouds = PixelArtScene::Clouds { "clouds", { "wisp", "puff" }, 3, 520, 0.5, 0.25, 0.25 };
    auto const composition = SkyComposer::compose(sky, 20, 20);
    ASSERT_EQ(composition.clouds.size(), 3u);

    SeededRandom random(1);
    // The star area is 18 rows of 20, and 360 × 0.01 = 3.6 gives three stars. Each uses four
    // draws: x, y, colour and twinkle. The colour draw happens even with one colour to choose
    // from, and no period or phase follows because no star twinkles.
    for (int star = 0; star < 3; ++star) {
        random.intIn(0, 20);
        random.unit();
        random.intIn(0, 1);
        random.unit();
    }
    for (std::int64_t i = 0; i < 3; ++i) {
        // The range holds one row but is not empty, so it still uses a draw before the start is
        // drawn.
        auto const y = random.intIn(5, 6);
        // Each cloud starts within the first 60 % of its own third of the crossing, which keeps
        // the starts apart: cloud 1 lies between 0.333 and 0.533.
        double const start = (random.unit() * 0.6 + i) / 3;
        EXPECT_EQ(composition.clouds[i], (CloudPlacement { i % 2 ? "puff" : "wisp", y, start }));
    }

    // Without frames there is nothing to show, so the count of 3 is ignored.
    sky.clouds->frames.clear();
    EXPECT_TRUE(SkyComposer::compose(sky, 20, 20).clouds.empty());
}

TEST(SkyComposer, PropsBecomePlacements)
{
    auto sky = plainSky();
    // The first glow has no flicker time and so gives no pulse. Where a beam or smoke leaves out
    // an offset, 0 is used.
    sky.props = std::vector<PixelArtScene::Prop> {
        { 0.5, 0.5, PixelArtScene::Glow { { 1, 1, 1, 255 }, 4, 2, -1, std::nullopt }, PixelArtScene::Beam { { 2, 2, 2, 255 }, 0, 1, std::nullopt, std::nullopt, 6 }, std::nullopt },
        { 0.25, 0.1, PixelArtScene::Glow { { 3, 3, 3, 255 }, 4, 2, -1, 3.5 }, PixelArtScene::Beam { { 4, 4, 4, 255 }, 0.25, 1, 1, 1, 6 },
            PixelArtScene::Smoke { { 5, 5, 5, 255 }, std::nullopt, 2, 4, -3, 9 } },
    };
    auto const composition = SkyComposer::compose(sky, 320, 100);
    // x: pixel(80 − 0.5) + 0.5 = 80.5; y: pixel(10) + 0.5 = 10.5.
    EXPECT_EQ(composition.glows, (std::vector<GlowPulse> { { 82.5, 9.5, 4, { 3, 3, 3, 255 }, 3.5 } }));
    // The length is a share of the width, 0.25 × 320 = 80, and a length of 0 is raised to 1. The
    // first prop sits at pixel(160 - 0.5) + 0.5 = 160.5.
    EXPECT_EQ(composition.beams, (std::vector<BeamPlacement> { { 160.5, 50.5, { 2, 2, 2, 255 }, 1, 1, 6 }, { 81.5, 11.5, { 4, 4, 4, 255 }, 80, 1, 6 } }));
    // Only the downward offset is given: 10.5 + 2 = 12.5. The negative rise is passed on
    // unchanged.
    EXPECT_EQ(composition.smoke, (std::vector<SmokePlacement> { { 80.5, 12.5, { 5, 5, 5, 255 }, 4, -3, 9 } }));
    EXPECT_TRUE(composition.moves());
}

TEST(SkyComposer, CompositionIsReproducible)
{
    auto const busy = scene(everythingScene);
    auto const a = SkyComposer::compose(busy, 96, 54);
    auto const b = SkyComposer::compose(busy, 96, 54);
    EXPECT_EQ(a.backdrop, b.backdrop);
    EXPECT_EQ(a.twinklingStars, b.twinklingStars);
    EXPECT_EQ(a.clouds, b.clouds);
    EXPECT_EQ(a.auroraBands, b.auroraBands);
    EXPECT_EQ(a.lightRays, b.lightRays);
    EXPECT_EQ(a.shimmers, b.shimmers);
    EXPECT_EQ(a.drifters, b.drifters);
    // The counts guard the comparisons above, since two empty lists would be equal as well.
    EXPECT_EQ(a.glows.size(), 1u);
    EXPECT_EQ(a.beams.size(), 1u);
    EXPECT_EQ(a.smoke.size(), 1u);
    EXPECT_EQ(a.auroraBands.size(), 2u);
    EXPECT_EQ(a.lightRays.size(), 3u);
    EXPECT_EQ(a.shimmers.size(), 26u);
    EXPECT_EQ(a.drifters.size(), 3u);
    EXPECT_EQ(a.clouds.size(), 3u);

    // Pinned so that any change to the arithmetic or the draw order shows.
    EXPECT_EQ(fnv1a(a.backdrop), 0x7554B250C3FD88E6ULL);
    EXPECT_EQ(fnv1a(a.auroraBands[0].canvas), 0x03DDE5F5D487936DULL);
    EXPECT_EQ(fnv1a(a.lightRays[2].canvas), 0xA8930EBEFF5A496BULL);
}

TEST(SkyComposer, AuroraBands)
{
    PixelArtScene::Aurora aurora { { { 61, 255, 168, 255 }, { 63, 217, 255, 255 } }, 3, 0.12, 0.45, 0.22, 28, std::nullopt };
    auto const bands = SkyComposer::auroraBands(aurora, 200, 100);
    ASSERT_EQ(bands.size(), 3u);
    for (auto const& band : bands) {
        // The height is the span between top and bottom: 0.33 × 100 = 33 rows.
        EXPECT_EQ(band.canvas.height, 33);
        // The period varies by up to 30 % around the 28 seconds given, so from 19.6 to 36.4.
        EXPECT_GE(band.period, 28 * 0.7);
        EXPECT_LE(band.period, 28 * 1.3);
        EXPECT_GE(band.sway, 6);
        EXPECT_LE(band.sway, 14);
        // Alpha comes in quarters of 255 with the fraction cut off, as in 63.75 to 63.
        for (auto alpha : alphasOf(band.canvas))
            EXPECT_TRUE(alpha == 0 || alpha == 63 || alpha == 127 || alpha == 191 || alpha == 255) << int(alpha);
    }
    // There are two colours for three bands, so the third goes back to the first colour.
    auto const thirdColour = bands[2].canvas.pixels;
    EXPECT_TRUE(std::any_of(thirdColour.begin(), thirdColour.end(), [](RGBAColor c) { return c.r == 61 && c.g == 255; })) << "colours repeat";

    // Leaving the seed out is the same as giving 1.
    aurora.seed = 1;
    EXPECT_EQ(SkyComposer::auroraBands(aurora, 200, 100), bands);

    // A span of zero still gets a canvas of 4 rows.
    aurora.bottom = aurora.top;
    EXPECT_EQ(SkyComposer::auroraBands(aurora, 200, 100)[0].canvas.height, 4);
    // At a width of 1 the bands are still returned, but their canvases have no columns, so code
    // using them must accept a width of 0.
    auto const narrow = SkyComposer::auroraBands(aurora, 1, 100);
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(narrow[0].canvas.width, 0);

    aurora.bands = 0;
    EXPECT_TRUE(SkyComposer::auroraBands(aurora, 200, 100).empty());
    aurora.bands = 2;
    aurora.colors.clear();
    EXPECT_TRUE(SkyComposer::auroraBands(aurora, 200, 100).empty());
}

TEST(SkyComposer, LightRays)
{
    PixelArtScene::LightRays rays;
    rays.color = { 255, 240, 200, 255 };
    rays.count = 4;
    auto const overlays = SkyComposer::lightRayOverlays(rays, 160, 90);
    ASSERT_EQ(overlays.size(), 4u);
    for (auto const& ray : overlays) {
        EXPECT_EQ(ray.canvas.height, 72) << "80 % of the height";
        EXPECT_EQ(ray.y, 0);
        EXPECT_EQ(ray.sway, 0);
        // Base width 4…12: canvas = whole part of (d × 2.2 + 0.35 × 72) + 2.
        EXPECT_GE(ray.canvas.width, 35);
        EXPECT_LE(ray.canvas.width, 53);
        // Rays fade in thirds of 255, where the aurora uses quarters.
        for (auto alpha : alphasOf(ray.canvas))
            EXPECT_TRUE(alpha == 0 || alpha == 85 || alpha == 170 || alpha == 255) << int(alpha);
    }
    // The default seed is 1 here too.
    rays.seed = 1;
    EXPECT_EQ(SkyComposer::lightRayOverlays(rays, 160, 90), overlays);

    // A minimum above the default maximum of 12 wins, so all rays are equally wide: 44 + 25.2 =
    // 69.2, cut to 69, plus 2 gives 71.
    rays.minWidth = 20;
    for (auto const& ray : SkyComposer::lightRayOverlays(rays, 160, 90))
        EXPECT_EQ(ray.canvas.width, static_cast<std::int64_t>(20 * 2.2 + 0.35 * 72) + 2);

    // Leaning left: the top row starts `run` pixels in, the foot ends near the left edge.
    rays = {};
    rays.color = RGBAColor::white;
    rays.count = 1;
    rays.minWidth = 3;
    rays.maxWidth = 3;
    rays.slant = -0.5;
    auto const left = SkyComposer::lightRayOverlays(rays, 100, 100)[0].canvas;
    // Finds the leftmost pixel of a row that is not fully transparent, or -1 when the row has
    // none. The -1 is spelled as a 64-bit value because both returns of the lambda must have the
    // same type.
    auto firstInk = [&](std::int64_t row) {
        for (std::int64_t x = 0; x < left.width; ++x) {
            if (left(x, row).a != 0)
                return x;
        }
        return std::int64_t(-1);
    };
    // The ray is 80 rows high, so its run is 0.5 × 80 = 40 pixels, with one pixel allowed for
    // rounding. By row 60 the lean has used up 30 of them, which leaves the edge near 10.
    EXPECT_GE(firstInk(0), 40 - 1);
    EXPECT_LE(firstInk(60), 12);

    rays.count = 0;
    EXPECT_TRUE(SkyComposer::lightRayOverlays(rays, 100, 100).empty());
    // A negative count is treated as zero.
    rays.count = -3;
    EXPECT_TRUE(SkyComposer::lightRayOverlays(rays, 100, 100).empty());
}

TEST(SkyComposer, Shimmer)
{
    PixelArtScene::Water water;
    water.top = 0.5;
    water.shimmer = PixelArtScene::Shimmer { { 255, 248, 192, 255 }, 40, std::nullopt, std::nullopt };
    auto const streaks = SkyComposer::shimmerPlacements(water, 100, 100);
    ASSERT_EQ(streaks.size(), 40u);
    for (auto const& s : streaks) {
        // Row 50 is the first row of water, and streaks start below it.
        EXPECT_GT(s.y, 50);
        EXPECT_LT(s.y, 100);
        EXPECT_GE(s.x, 0);
        EXPECT_LT(s.x, 100);
        EXPECT_GE(s.length, 1);
        EXPECT_LE(s.length, 8);
        EXPECT_GE(s.period, 2);
        EXPECT_LE(s.period, 5);
    }
    water.seed = 9;
    EXPECT_EQ(SkyComposer::shimmerPlacements(water, 100, 100), streaks) << "seed 9 + 11 equals the default 20";

    // With nearReflection at 1, every streak stays within one reflection width of its centre: 80 ±
    // 5.
    water.reflection = PixelArtScene::Reflection { 0.8, 0.05 };
    water.shimmer->nearReflection = 1;
    for (auto const& s : SkyComposer::shimmerPlacements(water, 100, 100)) {
        EXPECT_GE(s.x, 75);
        EXPECT_LE(s.x, 85);
    }
    // With nearReflection at 0 the reflection no longer matters, and x is spread over minX up to
    // but not including maxX.
    water.minX = 0.1;
    water.maxX = 0.3;
    water.shimmer->nearReflection = 0;
    for (auto const& s : SkyComposer::shimmerPlacements(water, 100, 100)) {
        EXPECT_GE(s.x, 10);
        EXPECT_LT(s.x, 30);
    }

    // Water from 50 to 51 is just its first row, which streaks leave out, so no place remains.
    water.bottom = 0.51;
    EXPECT_TRUE(SkyComposer::shimmerPlacements(water, 100, 100).empty()) << "one row of water";
    // Puts the full depth of water back, so that the count of 0 alone explains the empty result.
    water.bottom = std::nullopt;
    water.shimmer->count = 0;
    EXPECT_TRUE(SkyComposer::shimmerPlacements(water, 100, 100).empty());
}

TEST(SkyComposer, Drifters)
{
    PixelArtScene::Drifters entry;
    entry.sprite = "birds";
    entry.frames = { "a", "b", "c" };
    entry.count = 5;
    entry.secondsToCross = 90;
    entry.minLane = 0.1;
    entry.maxLane = 0.2;
    auto const placements = SkyComposer::drifterPlacements(entry, 0, 400, 100);
    ASSERT_EQ(placements.size(), 5u);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        auto const& p = placements[i];
        EXPECT_EQ(p.group, 0);
        EXPECT_EQ(p.frameIndex, static_cast<std::int64_t>(i % 3));
        // Lanes are shares of the height for sideways movement: 0.1 and 0.2 of 100, with the upper
        // end excluded.
        EXPECT_GE(p.lane, 10);
        EXPECT_LT(p.lane, 20);
        // Each drifter starts in the first 60 % of its own fifth of the way, so the five never
        // start bunched together.
        EXPECT_GE(p.startProgress, i / 5.0);
        EXPECT_LE(p.startProgress, (i + 0.6) / 5.0);
        // With no variation given, speeds stay within 15 % of 1.
        EXPECT_GE(p.speed, 0.85);
        EXPECT_LE(p.speed, 1.15);
    }
    entry.seed = 1;
    EXPECT_EQ(SkyComposer::drifterPlacements(entry, 0, 400, 100), placements);

    // Moving down turns the lanes to the other axis: 0.1 to 0.2 of the width of 400 is 40 to 80.
    entry.direction = PixelArtScene::Direction::down;
    for (auto const& p : SkyComposer::drifterPlacements(entry, 0, 400, 100)) {
        EXPECT_GE(p.lane, 40) << "lanes run across the width";
        EXPECT_LT(p.lane, 80);
    }
    // A variation of 2 is held to 0.9, so speeds stay above zero; uncapped, it would allow
    // negative ones. The flag shows that the wider range is really used.
    entry.speedVariation = 2;
    bool beyondHalf = false;
    for (auto const& p : SkyComposer::drifterPlacements(entry, 0, 400, 100)) {
        EXPECT_GE(p.speed, 0.1);
        EXPECT_LE(p.speed, 1.9);
        beyondHalf = beyondHalf || std::abs(p.speed - 1) > 0.5;
    }
    EXPECT_TRUE(beyondHalf);
    // A negative variation counts as none, so each speed is exactly 1. The group number is just
    // passed through to the placements.
    entry.speedVariation = -1;
    for (auto const& p : SkyComposer::drifterPlacements(entry, 3, 400, 100)) {
        EXPECT_EQ(p.speed, 1);
        EXPECT_EQ(p.group, 3);
    }
    entry.count = 0;
    EXPECT_TRUE(SkyComposer::drifterPlacements(entry, 0, 400, 100).empty());
}

TEST(SkyComposition, Moves)
{
    SkyComposition still;
    still.backdrop = PixelCanvas(4, 4, RGBAColor::white);
    EXPECT_FALSE(still.moves());
    // One shimmer or one glow is enough to make a composition move; the backdrop alone does not.
    auto glint = still;
    glint.shimmers.push_back({});
    EXPECT_TRUE(glint.moves());
    auto glow = still;
    glow.glows.push_back({});
    EXPECT_TRUE(glow.moves());

    // NaN is unequal to everything, itself included, so a pulse holding one never compares equal.
    EXPECT_NE((GlowPulse { 1, 1, 1, {}, 1 }), (GlowPulse { 1, 1, 1, {}, std::nan("") }));
    PixelOverlay a { PixelCanvas(2, 2, RGBAColor::clear), 0, 0, 1, 0.5, 0 };
    auto b = a;
    // Changing a single canvas pixel must make overlays differ, since the equality checks on bands
    // and rays above rely on it.
    b.canvas.paint(RGBAColor::white, 1, 1);
    EXPECT_NE(a, b);
    b = a;
    b.phase = 0.25;
    EXPECT_NE(a, b);
}
