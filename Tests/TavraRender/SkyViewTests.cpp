/*
 * Tests the animated sky view through the layers and images it leaves behind. A view is created
 * from a scene, content and a fixed clock; layout then composes the scene and fills an effects
 * layer with layers for its families, such as stars, clouds or drifters. Some tests run that whole
 * path; others empty the effects layer and call one builder with placements made by hand, so
 * positions and timings can be worked out exactly. Tests with timers or pausing set up a virtual
 * clock before the view and put it in a window, since outside one the effects are paused.
 */
#include "TavraRender/SkyView.hpp"

#include "Platform/Json.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraKit/SkyComposer.hpp"
#include "TavraRender/DebugLog.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using platform::AnimationValue;
using platform::Layer;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace tavras {

// Reaches the family builders with placements made by hand.
struct SkyViewTestAccess {
    // Returns a reference into the view, so a test can swap a family's settings after creation.
    // The builders read the scene again when they are called, which the tests that set the aurora,
    // sparkle, clouds or drifters depend on.
    static PixelArtScene& art(SkyView& view) { return view.m_art; }
    // Empties the effects layer and leaves the backdrop alone. Tests call it between cases so that
    // the next builder's layers start at index 0 again.
    static void clear(SkyView& view) { view.m_effectsLayer->setSublayers({}); }
    static void overlays(SkyView& view, std::vector<PixelOverlay> const& o, bool swaying) { view.addOverlays(o, swaying); }
    // This builder takes its parent as an argument. The stars go into a container layer that is
    // added there, not straight into the parent.
    static void stars(SkyView& view, std::vector<TwinklingStar> const& s) { view.addTwinklingStars(s, *view.m_effectsLayer); }
    static void shimmer(SkyView& view, std::vector<ShimmerPlacement> const& s) { view.addShimmer(s); }
    static void glows(SkyView& view, std::vector<GlowPulse> const& g) { view.addGlows(g); }
    static void beams(SkyView& view, std::vector<BeamPlacement> const& b) { view.addBeams(b); }
    static void smoke(SkyView& view, std::vector<SmokePlacement> const& s) { view.addSmoke(s); }
    static void clouds(SkyView& view, std::vector<CloudPlacement> const& c) { view.addClouds(c); }
    static void drifters(SkyView& view, std::vector<DrifterPlacement> const& d) { view.addDrifters(d); }
};

}

namespace {

using Access = SkyViewTestAccess;
constexpr double forever = std::numeric_limits<double>::infinity();

// The tests rely on how these sprites differ. One sparkle is 5 pixels wide and the other 4, which
// matters for centring. The birds are lopsided, so mirroring shows, and the three flock frames
// differ only in the column of the top bird.
char const* const spritesJson = R"([
  {"name": "sparkle", "width": 5, "height": 5, "palette": {"w": "#FFFFFF"},
   "frames": {"five": ["..w..", "..w..", "wwwww", "..w..", "..w.."]}, "animations": {}},
  {"name": "small-sparkle", "width": 4, "height": 4, "palette": {"w": "#FFFFFF"}, "frames": {"four": [".w..", "wwww", ".w..", ".w.."]}, "animations": {}},
  {"name": "clouds", "width": 30, "height": 6, "palette": {"c": "#E0E8F0"},
   "frames": {"wisp": ["cccccccccccccccccccccccccccccc", "..............................", "..............................", "..............................", "..............................", "cccccccccccccccccccccccccccccc"],
              "puff": ["..............................", "......cccccccccccccccccc......", "....cccccccccccccccccccccc....", "....cccccccccccccccccccccc....", "......cccccccccccccccccc......", ".............................."]}, "animations": {}},
  {"name": "birds", "width": 16, "height": 8, "palette": {"b": "#202020"},
   "frames": {"flock-1": ["b...............", "................", "................", "................", "................", "................", "................", "..............bb"],
              "flock-2": [".b..............", "................", "................", "................", "................", "................", "................", "..............bb"],
              "flock-3": ["..b.............", "................", "................", "................", "................", "................", "................", "..............bb"]}, "animations": {}}
])";

// Equal minInterval and maxInterval make the wait between shooting stars exactly 5 s. The alpha 80
// of their colour is 128 of 255 and turns up again in the star's gradient.
char const* const everythingScene = R"({
    "pixelScale": 4,
    "sky": {"gradient": ["#0A0F24", "#45577E"], "steps": 18},
    "stars": {"density": 0.01, "twinkleFraction": 0.5, "colors": ["#FFFFFF"], "sparkle": {"sprite": "sparkle", "frame": "five"}, "concentration": 1.2, "seed": 201},
    "clouds": {"sprite": "clouds", "frames": ["wisp", "puff"], "count": 3, "secondsToCross": 520, "opacity": 0.5, "minY": 0.06, "maxY": 0.3},
    "shootingStars": {"minInterval": 5, "maxInterval": 5, "color": "#FFFFFF80"},
    "aurora": {"colors": ["#3DFFA8", "#3FD9FF"], "bands": 2, "top": 0.12, "bottom": 0.45, "opacity": 0.22, "seconds": 28, "seed": 622},
    "water": {"top": 0.7, "bottom": 0.95, "seed": 582, "shimmer": {"color": "#FFF8C0", "count": 6, "length": 6}},
    "props": [{"x": 0.5, "y": 0.5, "glow": {"color": "#FFC86A", "radius": 3, "flicker": 2.2}, "beam": {"color": "#FFFFFF", "length": 0.25, "spread": 2, "seconds": 6}, "smoke": {"color": "#C8D0E266", "puffs": 3, "rise": 20, "seconds": 9}}],
    "drifters": [{"sprite": "birds", "frames": ["flock-1", "flock-2"], "fps": 3, "count": 2, "secondsToCross": 90, "direction": "left", "minLane": 0.1, "maxLane": 0.28}],
    "lightRays": {"color": "#FFF4C0B0", "count": 2}
})";

// Nothing moves here: the star density is 0 and no other family is listed. Tests add the one
// family they want, and StillPicture relies on the scene being still.
char const* const plainScene = R"({"pixelScale": 4, "sky": {"gradient": ["#102030", "#FFFFFF"], "steps": 4},
    "stars": {"density": 0, "twinkleFraction": 0, "colors": [], "concentration": 1, "seed": 1}})";

PixelArtScene scene(char const* json)
{
    return platform::decodeJson<PixelArtScene>(json);
}

SceneContent content(std::optional<std::filesystem::path> folder = std::nullopt)
{
    return SceneContent { {}, std::make_shared<SpriteImages>(SpriteLibrary::fromJson(spritesJson)),
        std::make_shared<ScenePictures>(std::move(folder)) };
}

// The view seeds its random choices from this function, so a fixed second makes them repeatable.
SkyView::Seams clockAt(std::int64_t seconds)
{
    return { [seconds] { return seconds; } };
}

// Lays the view out with no window around it: the scene is composed, but the effects stay paused.
// Without a pixelScale argument the scene's own value applies, 4 in both scenes above.
std::shared_ptr<SkyView> laidOut(PixelArtScene art, Size size, std::optional<double> pixelScale = std::nullopt, bool motionOnly = false,
    std::int64_t seed = 1)
{
    auto view = SkyView::make({ 0, 0, size.width, size.height }, content(), std::move(art), pixelScale, motionOnly, clockAt(seed));
    view->layoutSubtreeIfNeeded();
    return view;
}

std::shared_ptr<platform::Window> windowFor(std::shared_ptr<SkyView> const& view, double scale = 1)
{
    auto window = platform::Window::make(std::make_shared<platform::Screen>(platform::ScreenDescription { Rect { 0, 0, 1440, 900 }, scale, 60, 1 }));
    // Entering the window is what starts the effects and arms the first shooting star, so a test
    // has to set its clock before calling this.
    window->setContentView(view);
    return window;
}

// Gives null for a missing key as well as for an animation of another type, so a test can check
// presence and type in one step.
template<class A = platform::Animation>
std::shared_ptr<A const> animation(Layer const& layer, std::string const& key)
{
    return std::dynamic_pointer_cast<A const>(layer.animation(key));
}

// An absent value becomes NaN, which equals nothing, so the comparison fails without an empty
// optional being read. A value of another kind makes std::get throw.
double number(std::optional<AnimationValue> const& value)
{
    return value ? std::get<double>(*value) : std::nan("");
}

std::vector<double> numbers(std::vector<AnimationValue> const& values)
{
    std::vector<double> out;
    for (auto const& v : values)
        out.push_back(std::get<double>(v));
    return out;
}

// The shape the frame rate helpers produce, from half the rate up to the rate: range(15) is 7.5 to
// 15.
platform::FrameRateRange range(float preferred)
{
    return { preferred / 2, preferred, preferred };
}

// A plain view whose effects layer is 400 × 300 points at 2 points a pixel
// (150 rows), emptied so that one family can be built by hand.
std::shared_ptr<SkyView> workbench(PixelArtScene art = scene(plainScene))
{
    // Layer y runs upward while canvas rows run down. Something h rows high that starts at row r
    // therefore has its lower edge at 300 − 2 × (r + h): 4 rows from row 2 give 288. The frames
    // expected in the builder tests follow from this.
    auto view = laidOut(std::move(art), { 400, 300 }, 2.0);
    Access::clear(*view);
    return view;
}

}

TEST(SkyView, CreationBuildsTheMainLayersAndComposesOnlyOnLayout)
{
    // Width 0 keeps layout from composing anything, which separates what creation builds from what
    // the first real layout adds.
    auto view = SkyView::make({ 0, 0, 0, 90 }, content(), scene(everythingScene), std::nullopt, false, clockAt(1));
    auto backing = view->layer();
    ASSERT_EQ(backing->sublayers().size(), 2u);
    EXPECT_EQ(backing->sublayers()[0], view->backdropLayer());
    EXPECT_EQ(backing->sublayers()[1], view->effectsLayer());
    // The first gradient colour, #0A0F24, is 10, 15 and 36 of 255. It is set at creation, before
    // anything is composed.
    EXPECT_EQ(backing->backgroundColor(), (platform::GraphicsColor { 10 / 255.0, 15 / 255.0, 36 / 255.0, 1 }));
    EXPECT_TRUE(backing->masksToBounds());
    for (auto const& main : { view->backdropLayer(), view->effectsLayer() }) {
        EXPECT_EQ(main->anchorPoint(), (Point { 0, 0 }));
        EXPECT_EQ(main->actions(), SkyView::noImplicitAnimations());
    }
    EXPECT_EQ(SkyView::noImplicitAnimations().size(), 9u);
    EXPECT_EQ(view->backdropLayer()->magnificationFilter(), platform::ScalingFilter::nearest);
    EXPECT_FALSE(view->backdropLayer()->isHidden());
    EXPECT_EQ(view->pixelScale(), 4);

    std::vector<int> ran;
    // Callbacks given before the first rebuild are kept and later run in the order given. The
    // layout at width 0 must not use them up.
    view->whenReady([&] { ran.push_back(1); });
    view->whenReady([&] { ran.push_back(2); });
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->renderedSize(), (Size {}));
    EXPECT_TRUE(ran.empty()) << "no width, nothing composed";
    EXPECT_TRUE(view->effectsLayer()->sublayers().empty());

    view->setFrame({ 0, 0, 160, 90 });
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(ran, (std::vector<int> { 1, 2 }));
    EXPECT_NE(view->backdropLayer()->contents(), nullptr);
    view->whenReady([&] { ran.push_back(3); });
    EXPECT_EQ(ran.back(), 3) << "after the first rebuild it runs at once";

    // With motionOnly the backdrop is hidden and gets no image, and there is no background colour,
    // so the effects alone are shown.
    auto motion = laidOut(scene(everythingScene), { 160, 90 }, std::nullopt, true);
    EXPECT_EQ(motion->layer()->backgroundColor(), std::nullopt);
    EXPECT_TRUE(motion->backdropLayer()->isHidden());
    EXPECT_EQ(motion->backdropLayer()->contents(), nullptr);
    EXPECT_FALSE(motion->effectsLayer()->sublayers().empty());
}

TEST(SkyView, CanvasCoversTheViewFromItsTopLeftCorner)
{
    struct Case {
        char const* name;
        Size size;
        std::int64_t rows;
        Rect frame;
        Size backdrop;
    };
    // The canvas is rounded up to whole pixels and laid from the top-left corner. 1442 × 902 at
    // scale 4 needs 361 × 226 pixels, or 1444 × 904 points. The 2 extra points hang out on the
    // right and, as y runs upward, at the bottom: y = 902 − 904 = −2.
    for (auto const& c : {
             Case { "exact", { 1440, 900 }, 225, { 0, 0, 1440, 900 }, { 360, 225 } },
             Case { "hangs out", { 1442, 902 }, 226, { 0, -2, 1444, 904 }, { 361, 226 } },
             Case { "tiny", { 1, 1 }, 1, { 0, -3, 4, 4 }, { 1, 1 } },
         }) {
        SCOPED_TRACE(c.name);
        auto view = laidOut(scene(plainScene), c.size, 4.0);
        EXPECT_EQ(view->canvasRows(), c.rows);
        EXPECT_EQ(view->backdropLayer()->frame(), c.frame);
        EXPECT_EQ(view->effectsLayer()->frame(), c.frame);
        auto contents = view->backdropLayer()->contents();
        ASSERT_NE(contents, nullptr);
        // The image holds one pixel for each canvas pixel; the larger frame of the layer does the
        // enlarging.
        EXPECT_EQ((Size { double(contents->width), double(contents->height) }), c.backdrop);
    }
}

TEST(SkyView, RebuildsOnlyWhenTheSizeChanges)
{
    auto view = laidOut(scene(everythingScene), { 160, 90 });
    // Holding the old layers keeps them alive, so a new layer can't turn up at an old address and
    // spoil the comparison further down.
    auto before = view->effectsLayer()->sublayers();
    view->setNeedsLayout();
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->effectsLayer()->sublayers(), before);

    // From 160 to 161 points the canvas goes from 40 to 41 columns. The rebuild makes new layers
    // and doesn't move the old ones.
    view->setFrame({ 0, 0, 161, 90 });
    view->layoutSubtreeIfNeeded();
    auto after = view->effectsLayer()->sublayers();
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after.front(), before.front());
    EXPECT_EQ(view->renderedSize(), (Size { 161, 90 }));
}

TEST(SkyView, FamiliesFollowTheCompositionInOrder)
{
    auto art = scene(everythingScene);
    auto view = laidOut(art, { 320, 180 });
    // 320 × 180 points at scale 4 are 80 × 45 canvas pixels. Composing the same art at that size
    // has to give the counts the view worked from.
    auto const composition = SkyComposer::compose(art, 80, 45);
    ASSERT_FALSE(composition.twinklingStars.empty());
    auto layers = view->effectsLayer()->sublayers();

    std::vector<std::string> expected;
    auto push = [&](std::size_t n, std::string const& key) { expected.insert(expected.end(), n, key); };
    // A family is recognised by the animation key its builder adds last. Aurora bands and light
    // rays share a builder, but bands add sway after breathe; drifters add frames after drift.
    // Changing the order in which a builder adds its animations would break this test.
    push(composition.auroraBands.size(), "sway");
    push(1, "container");
    push(composition.shimmers.size(), "shimmer");
    push(composition.glows.size(), "flicker");
    push(composition.beams.size(), "sweep");
    // One smoke column with 3 puffs makes three layers, so the number of columns can't be used
    // here.
    push(3, "puff");
    push(composition.clouds.size(), "drift");
    push(composition.drifters.size(), "frames");
    push(composition.lightRays.size(), "breathe");

    std::vector<std::string> seen;
    for (auto const& layer : layers) {
        auto keys = layer->animationKeys();
        seen.push_back(keys.empty() ? "container" : keys.back());
    }
    EXPECT_EQ(seen, expected);
    // The star container follows the aurora bands directly and has no animation of its own. Its
    // frame equals the parent's bounds, so stars inside it use the same coordinates as the layers
    // beside it.
    auto container = layers[composition.auroraBands.size()];
    EXPECT_EQ(container->sublayers().size(), composition.twinklingStars.size());
    EXPECT_EQ(container->frame(), view->effectsLayer()->bounds());
    for (auto const& layer : layers) {
        EXPECT_EQ(layer->actions(), SkyView::noImplicitAnimations());
        EXPECT_EQ(layer->magnificationFilter(), platform::ScalingFilter::nearest);
    }
}

TEST(SkyView, OverlaysBreatheAndAuroraBandsSway)
{
    auto view = workbench();
    PixelOverlay overlay { PixelCanvas(10, 4, RGBAColor::white), 3, 2, 0.2, 0.5, 2 };
    Access::overlays(*view, { overlay, PixelOverlay { PixelCanvas(0, 4, RGBAColor::white) } }, true);
    ASSERT_EQ(view->effectsLayer()->sublayers().size(), 1u) << "an empty canvas gets no layer";
    auto band = view->effectsLayer()->sublayers()[0];
    EXPECT_EQ(band->frame(), (Rect { 6, 300 - 12, 20, 8 }));
    EXPECT_EQ(band->opacity(), 1) << "no aurora: full peak";

    auto breathe = animation<platform::KeyframeAnimation>(*band, "breathe");
    ASSERT_TRUE(breathe);
    // The values pass through float, so a plain 0.55 would compare unequal. First and last are the
    // same, which lets the loop repeat without a jump.
    EXPECT_EQ(numbers(breathe->values), (std::vector<double> { 0.55f, 1, 0.7f, 0.95f, 0.55f }));
    EXPECT_EQ(breathe->keyTimes, (std::vector<double> { 0, 0.3, 0.5, 0.75, 1 }));
    EXPECT_DOUBLE_EQ(breathe->duration, 0.4);
    // Breathe and sway share the offset 0.25 s although their durations differ, 0.4 and 0.25 s.
    EXPECT_DOUBLE_EQ(breathe->timeOffset, 0.25);
    EXPECT_EQ(breathe->repeatCount, forever);
    EXPECT_EQ(breathe->preferredFrameRateRange, range(15));

    auto sway = animation<platform::BasicAnimation>(*band, "sway");
    ASSERT_TRUE(sway);
    EXPECT_EQ(sway->keyPath, "position.x");
    // position is the layer's centre, 6 + 20 / 2 = 16, and a sway of 2 pixels is 4 points to
    // either side. The values are absolute, so they hold for this one place on the canvas.
    EXPECT_EQ(number(sway->fromValue), 16 - 4);
    EXPECT_EQ(number(sway->toValue), 16 + 4);
    EXPECT_DOUBLE_EQ(sway->duration, 0.25);
    EXPECT_TRUE(sway->autoreverses);
    EXPECT_DOUBLE_EQ(sway->timeOffset, 0.25);
    EXPECT_EQ(sway->timingFunction, platform::TimingFunction::easeInEaseOut());
    EXPECT_EQ(sway->preferredFrameRateRange, range(30)) << "12 points in 0.25 s wants 48, held to 24, aligned to 30";

    struct Case {
        char const* name;
        std::optional<double> auroraOpacity;
        bool swaying;
        float peak;
        bool sways;
    };
    // For swaying bands the peak is the aurora's opacity, capped at 1. The same builder ignores
    // that opacity when asked not to sway. A peak of 0 still gets a layer with both animations.
    for (auto const& c : {
             Case { "invisible aurora", 0.0, true, 0, true },
             Case { "aurora above 1", 1.5, true, 1, true },
             Case { "faint aurora", 0.22, true, 0.22f, true },
             Case { "light rays ignore the aurora and never sway", 0.22, false, 1, false },
         }) {
        SCOPED_TRACE(c.name);
        Access::clear(*view);
        Access::art(*view).aurora = PixelArtScene::Aurora { { RGBAColor::white }, 1, 0, 1, *c.auroraOpacity, 10, std::nullopt };
        Access::overlays(*view, { overlay }, c.swaying);
        auto layer = view->effectsLayer()->sublayers().at(0);
        EXPECT_EQ(layer->opacity(), c.peak);
        // Key value 1 is where the breath is at its full strength, so it equals the peak itself.
        EXPECT_EQ(numbers(animation<platform::KeyframeAnimation>(*layer, "breathe")->values)[1], c.peak);
        EXPECT_EQ(layer->animation("sway") != nullptr, c.sways);
    }
    Access::clear(*view);
    overlay.sway = 0;
    Access::overlays(*view, { overlay }, true);
    EXPECT_EQ(view->effectsLayer()->sublayers().at(0)->animation("sway"), nullptr);
}

TEST(SkyView, StarsTwinkleInTheirContainer)
{
    test::VirtualClock clock(100);
    auto art = scene(plainScene);
    art.stars.sparkle = SpriteReference { "sparkle", "five" };
    auto view = workbench(art);
    Access::stars(*view, {
                             { 10, 0, RGBAColor::white, false, 4, 0.25 },
                             { 10, 10, RGBAColor::white, true, 2, 0 },
                         });
    auto container = view->effectsLayer()->sublayers().at(0);
    auto pixel = container->sublayers().at(0);
    EXPECT_EQ(pixel->frame(), (Rect { 20, 298, 2, 2 }));
    EXPECT_EQ(pixel->backgroundColor(), (platform::GraphicsColor { 1, 1, 1, 1 }));
    EXPECT_EQ(pixel->opacity(), 1);
    auto twinkle = animation<platform::BasicAnimation>(*pixel, "twinkle");
    EXPECT_EQ(number(twinkle->fromValue), 1);
    EXPECT_EQ(number(twinkle->toValue), 0.15);
    // The fade one way takes half the period, 4 / 2 = 2 s, and autoreversing supplies the rest.
    // Phase 0.25 of the whole period puts the star 1 s in, halfway from 1 down to 0.15, which is
    // 0.575.
    EXPECT_EQ(twinkle->duration, 2);
    EXPECT_TRUE(twinkle->autoreverses);
    EXPECT_EQ(twinkle->timeOffset, 1);
    EXPECT_EQ(twinkle->preferredFrameRateRange, range(15));
    EXPECT_NEAR(number(pixel->presentationValue("opacity", 100)), 0.575, 1e-6) << "halfway down its fade";

    auto sparkle = container->sublayers().at(1);
    ASSERT_NE(sparkle->contents(), nullptr);
    // The sprite is centred on the star's pixel: its first column is 10 − 2 = 8 for a width of 5
    // and also for a width of 4. The even sprite therefore has two pixels before the star's and
    // one after.
    EXPECT_EQ(sparkle->frame(), (Rect { 16, 300 - (13 * 2), 10, 10 })) << "pixels 8 to 12 each way";
    EXPECT_EQ(sparkle->backgroundColor(), std::nullopt);

    Access::clear(*view);
    Access::art(*view).stars.sparkle = SpriteReference { "small-sparkle", "four" };
    Access::stars(*view, { { 10, 10, RGBAColor::white, true, 2, 0 } });
    EXPECT_EQ(view->effectsLayer()->sublayers().at(0)->sublayers().at(0)->frame(), (Rect { 16, 300 - (12 * 2), 8, 8 }))
        << "pixels 8 to 11 each way";

    Access::clear(*view);
    // A star marked as a sparkle falls back to a single pixel when the scene names no sparkle
    // sprite.
    Access::art(*view).stars.sparkle = std::nullopt;
    Access::stars(*view, { { 10, 10, RGBAColor::white, true, 2, 0 } });
    EXPECT_EQ(view->effectsLayer()->sublayers().at(0)->sublayers().at(0)->frame(), (Rect { 20, 278, 2, 2 })) << "no sparkle: a pixel";

    Access::clear(*view);
    Access::stars(*view, {});
    EXPECT_EQ(view->effectsLayer()->sublayers().size(), 1u) << "the empty container stays";
}

TEST(SkyView, ShimmerGlintsFromNothing)
{
    auto view = workbench();
    // 6 pixels from column 5 in row 100 give x = 10, width 12 and y = 300 − 2 × 101 = 98. Period 3
    // splits into 1.5 s up and 1.5 s back, and phase 0.5 of 3 s is the offset 1.5.
    Access::shimmer(*view, { { 5, 100, 6, RGBAColor { 255, 248, 192, 255 }, 3, 0.5 }, { 1, 1, 0, RGBAColor::white, 3, 0 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->frame(), (Rect { 10, 98, 12, 2 }));
    // The layer's own opacity is 0, so a glint can be seen only through its animation.
    EXPECT_EQ(layers[0]->opacity(), 0);
    auto glint = animation<platform::BasicAnimation>(*layers[0], "shimmer");
    EXPECT_EQ(number(glint->fromValue), 0);
    EXPECT_EQ(number(glint->toValue), 0.9);
    EXPECT_EQ(glint->duration, 1.5);
    EXPECT_EQ(glint->timeOffset, 1.5);
    EXPECT_TRUE(glint->autoreverses);
    EXPECT_EQ(glint->preferredFrameRateRange, range(15));
    EXPECT_EQ(layers[1]->bounds().width, 0) << "length 0 draws nothing";
}

TEST(SkyView, GlowsFlickerAsThreeDiscs)
{
    auto view = workbench();
    Access::glows(*view, { { 10.5, 20, 2.5, RGBAColor { 255, 200, 100, 255 }, 0.1 }, { 3, 3, 0.4, RGBAColor::white, 2 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 2u);
    auto const& image = *layers[0]->contents();
    // The image is made in whole canvas pixels, 8 wide for radius 2.5, and the layer shows it at 2
    // points a pixel, 16 wide.
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.pixel(3, 3)[3], 255) << "the inner disc";
    EXPECT_EQ(image.pixel(2, 2)[3], 115) << "the outer disc alone";
    EXPECT_EQ(image.pixel(1, 1)[3], 0);
    EXPECT_EQ(layers[0]->bounds().size(), (Size { 16, 16 }));
    // The placement gives the centre and not a corner, in fractions of a pixel if need be: 10.5 ×
    // 2 = 21 and 300 − 20 × 2 = 260.
    EXPECT_EQ(layers[0]->position(), (Point { 21, 260 }));
    EXPECT_EQ(layers[0]->opacity(), 0.5f);
    auto flicker = animation<platform::KeyframeAnimation>(*layers[0], "flicker");
    // There are seven values for seven key times, and the two lists have to stay the same length.
    // Starting and ending at 0.3 hides the point where the loop repeats.
    EXPECT_EQ(numbers(flicker->values), (std::vector<double> { 0.3, 0.8, 0.45, 0.7, 0.25, 0.65, 0.3 }));
    EXPECT_EQ(flicker->keyTimes, (std::vector<double> { 0, 0.15, 0.3, 0.5, 0.65, 0.85, 1 }));
    EXPECT_EQ(flicker->duration, 0.2);
    EXPECT_EQ(flicker->timeOffset, 0);
    EXPECT_EQ(flicker->repeatCount, forever);
    EXPECT_EQ(flicker->preferredFrameRateRange, range(15));
    EXPECT_EQ(layers[1]->contents()->width, 4) << "radius 0.4 still gets discs of radius 1";
}

TEST(SkyView, BeamsSweepAboutTheirOrigin)
{
    auto view = workbench();
    Access::beams(*view, { { 10, 20, RGBAColor { 255, 255, 255, 200 }, 10, 0, 0.5 }, { 0, 0, RGBAColor::white, 0, 2, 8 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 2u);
    auto const& image = *layers[0]->contents();
    EXPECT_EQ(image.width, 10);
    // Spread 0 gives 3 rows and the second beam's spread 2 gives 7, in both cases 2 × spread + 3.
    // The number is odd, so one middle row lies on the origin.
    EXPECT_EQ(image.height, 3) << "spread 0 is three pixels high";
    EXPECT_EQ(image.pixel(0, 1)[3], 200) << "column 0, middle row at full strength";
    EXPECT_EQ(image.pixel(0, 0)[3], 150);
    EXPECT_EQ(image.pixel(0, 2)[3], 150);
    // The anchor is the middle of the left edge, where the beam starts. Scaling x from 1 through 0
    // to −1 therefore turns the beam over about its origin; about the layer's middle, the origin
    // would wander.
    EXPECT_EQ(layers[0]->anchorPoint(), (Point { 0, 0.5 }));
    EXPECT_EQ(layers[0]->bounds().size(), (Size { 20, 6 }));
    EXPECT_EQ(layers[0]->position(), (Point { 20, 260 }));

    auto sweep = animation<platform::AnimationGroup>(*layers[0], "sweep");
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->duration, 1) << "a sweep lasts at least a second";
    EXPECT_EQ(sweep->repeatCount, forever);
    EXPECT_EQ(sweep->preferredFrameRateRange, range(30)) << "80 points a second, held to 24";
    ASSERT_EQ(sweep->animations.size(), 2u);
    auto turn = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(sweep->animations[0]);
    EXPECT_EQ(turn->keyPath, "transform.scale.x");
    // In one sweep the tip lies at 20, 0, −20, 0 and 20 points from the origin. That is 80 points
    // of travel in the 1 s the sweep lasts, where the rate below comes from.
    EXPECT_EQ(numbers(turn->values), (std::vector<double> { 1, 0, -1, 0, 1 }));
    EXPECT_EQ(turn->duration, 1);
    auto fade = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(sweep->animations[1]);
    // Dimmest, 0.5, where the turning beam has no width, and 0.9 where it is at full length on
    // either side.
    EXPECT_EQ(numbers(fade->values), (std::vector<double> { 0.9, 0.5, 0.9, 0.5, 0.9 }));

    EXPECT_EQ(layers[1]->contents()->width, 1) << "length 0 drawn as 1";
    EXPECT_EQ(layers[1]->contents()->height, 7);
}

TEST(SkyView, SmokePuffsLeaveEvenlySpaced)
{
    auto view = workbench();
    Access::smoke(*view, { { 10, 20, RGBAColor { 200, 200, 200, 255 }, 3, 2, 6 }, { 1, 1, RGBAColor::white, 0, 2, 6 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 3u) << "no puffs, no layers";
    std::vector<double> offsets;
    for (auto const& layer : layers) {
        EXPECT_EQ(layer->contents(), layers[0]->contents()) << "one image shared";
        EXPECT_EQ(layer->bounds().size(), (Size { 14, 14 }));
        EXPECT_EQ(layer->position(), (Point { 20, 260 }));
        // Hidden outside its animation, so a resting puff doesn't show at the foot of the column.
        EXPECT_EQ(layer->opacity(), 0);
        auto puff = animation<platform::AnimationGroup>(*layer, "puff");
        offsets.push_back(puff->timeOffset);
        EXPECT_EQ(puff->duration, 6);
        EXPECT_EQ(puff->timingFunction, std::nullopt);
        EXPECT_EQ(puff->preferredFrameRateRange, range(10)) << "6 pixels (not 2) of 2 points in 6 s, held to 10";
        auto drift = std::dynamic_pointer_cast<platform::BasicAnimation const>(puff->animations.at(0));
        // The target is (20, 260) plus 6 × 2 points to the right and 2 × 2 points up.
        EXPECT_EQ(std::get<Point>(*drift->toValue), (Point { 32, 264 })) << "six pixels right, rises 2";
    }
    // Puff i is i × 6 / 3 seconds into its flight, so one leaves every 2 s.
    EXPECT_EQ(offsets, (std::vector<double> { 0, 2, 4 }));
}

TEST(SkyView, CloudsDriftAcrossFromBeyondTheEdges)
{
    auto art = scene(plainScene);
    art.clouds = PixelArtScene::Clouds { "clouds", { "wisp" }, 1, 600, 0.5, 0, 1 };
    auto view = workbench(art);
    // A frame name the sheet doesn't have is skipped without stopping the rest. Rows 30 and 40
    // give y = 300 − 60 = 240 and 300 − 80 = 220.
    Access::clouds(*view, { { "wisp", 30, 0.25 }, { "missing", 3, 0 }, { "puff", 40, 0 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->bounds().size(), (Size { 60, 12 }));
    EXPECT_EQ(layers[0]->position(), (Point { -60, 240 }));
    EXPECT_EQ(layers[0]->opacity(), 0.5f);
    auto drift = animation<platform::BasicAnimation>(*layers[0], "drift");
    EXPECT_EQ(drift->keyPath, "position.x");
    // The centre travels, so half the width, 30, is added beyond both edges. At −30 the cloud
    // touches the left edge from outside, and at 430 the right one, so the jump from end to start
    // happens out of sight.
    EXPECT_EQ(number(drift->fromValue), -30);
    EXPECT_EQ(number(drift->toValue), 430);
    EXPECT_EQ(drift->duration, 600);
    // Phase 0.25 of 600 s. The trip is 460 points in 600 s, under one point a second, so the rate
    // rests on its lower bound of 10.
    EXPECT_EQ(drift->timeOffset, 150);
    EXPECT_EQ(drift->timingFunction, platform::TimingFunction::linear());
    EXPECT_EQ(drift->preferredFrameRateRange, range(10));
    EXPECT_EQ(layers[1]->position().y, 220) << "the others keep their order";

    Access::clear(*view);
    // Without a clouds entry in the scene the placements draw nothing, since the sprite, opacity
    // and crossing time come from that entry.
    Access::art(*view).clouds = std::nullopt;
    Access::clouds(*view, { { "wisp", 30, 0.25 } });
    EXPECT_TRUE(view->effectsLayer()->sublayers().empty());
}

TEST(SkyView, DriftersCrossInFourDirections)
{
    auto view = workbench();
    PixelArtScene::Drifters entry;
    entry.sprite = "birds";
    entry.frames = { "flock-1" };
    entry.secondsToCross = 90;
    entry.scale = 1;

    struct Case {
        char const* name;
        PixelArtScene::Direction direction;
        std::int64_t lane;
        std::string keyPath;
        double from;
        double to;
        Point position;
    };
    using D = PixelArtScene::Direction;
    // A trip runs from half a sprite outside one edge to half a sprite outside the other: 32 / 2 =
    // 16 sideways, 16 / 2 = 8 upright. The lane is a row for right and left (y = 300 − 40 = 260)
    // and a column for up and down (x = 50 × 2 = 100). As y runs upward, up means a growing y.
    for (auto const& c : {
             Case { "right", D::right, 20, "position.x", -16, 416, { -16, 260 } },
             Case { "left", D::left, 20, "position.x", 416, -16, { 416, 260 } },
             Case { "up", D::up, 50, "position.y", -8, 308, { 100, -8 } },
             Case { "down", D::down, 50, "position.y", 308, -8, { 100, 308 } },
         }) {
        SCOPED_TRACE(c.name);
        Access::clear(*view);
        entry.direction = c.direction;
        Access::art(*view).drifters = std::vector { entry };
        Access::drifters(*view, { { 0, 0, c.lane, 0.5, 1.2, 0 } });
        auto layer = view->effectsLayer()->sublayers().at(0);
        EXPECT_EQ(layer->bounds().size(), (Size { 32, 16 }));
        EXPECT_EQ(layer->position(), c.position);
        auto drift = animation<platform::AnimationGroup>(*layer, "drift");
        // 90 s at speed 1.2 take 75 s, and phase 0.5 of that is 37.5.
        EXPECT_EQ(drift->duration, 75);
        EXPECT_EQ(drift->timeOffset, 37.5);
        EXPECT_EQ(drift->timingFunction, platform::TimingFunction::linear());
        EXPECT_EQ(drift->animations.size(), 1u) << "no fade";
        auto travel = std::dynamic_pointer_cast<platform::BasicAnimation const>(drift->animations[0]);
        EXPECT_EQ(travel->keyPath, c.keyPath);
        EXPECT_EQ(number(travel->fromValue), c.from);
        EXPECT_EQ(number(travel->toValue), c.to);
        EXPECT_EQ(drift->preferredFrameRateRange, range(10));
    }
}

TEST(SkyView, DrifterOptions)
{
    auto view = workbench();
    PixelArtScene::Drifters entry;
    entry.sprite = "birds";
    entry.frames = { "flock-1", "flock-2", "flock-3" };
    entry.secondsToCross = 90;
    entry.fps = 3;
    entry.fade = true;
    entry.opacity = 0.6;
    // Scales are capped at 8. The sprite is 16 pixels wide, so it comes out at 16 × 8 × 2 = 256
    // points.
    entry.scale = 12;
    entry.sway = 2;
    // A start inside the view replaces the edge: the drifter begins at 0.25 × 400 = 100, with no
    // half sprite added.
    entry.start = 0.25;
    entry.end = 0.75;
    Access::art(*view).drifters = std::vector { entry };
    Access::drifters(*view, { { 0, 5, 10, 0, 0, 0.5 }, { 1, 0, 10, 0, 1, 0 } });
    auto layers = view->effectsLayer()->sublayers();
    ASSERT_EQ(layers.size(), 1u) << "a group outside the list is skipped";
    auto layer = layers[0];
    EXPECT_EQ(layer->bounds().size(), (Size { 256, 128 })) << "scale 12 draws at 8";
    EXPECT_EQ(layer->opacity(), 0.6f);
    EXPECT_EQ(layer->position(), (Point { 100, 280 }));

    auto drift = animation<platform::AnimationGroup>(*layer, "drift");
    // The lower bound on speed keeps 90 s from being divided by zero: 90 / 0.1 = 900.
    EXPECT_EQ(drift->duration, 900) << "speed 0 counts as 0.1";
    ASSERT_EQ(drift->animations.size(), 2u);
    auto fade = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(drift->animations[1]);
    // The fade rises to the entry's opacity, 0.6, not to 1. It is 0 at both ends, which hides the
    // jump back to the start inside the view.
    EXPECT_EQ(numbers(fade->values), (std::vector<double> { 0, 0.6f, 0.6f, 0 }));
    EXPECT_EQ(fade->keyTimes, (std::vector<double> { 0, 0.12, 0.85, 1 }));
    EXPECT_EQ(fade->duration, 900);

    auto sway = animation<platform::BasicAnimation>(*layer, "sway");
    ASSERT_TRUE(sway);
    // The sway works on the transform's translation, which leaves position to the drift, so the
    // two add up. 2 pixels are 4 points.
    EXPECT_EQ(sway->keyPath, "transform.translation.y");
    EXPECT_EQ(number(sway->fromValue), -4);
    EXPECT_EQ(number(sway->toValue), 4);
    EXPECT_EQ(sway->duration, 1.5);
    // The placement's last number, 0.5, is the phase for both the sway, half of its 3 s there and
    // back, and the flip book, half of its 1 s.
    EXPECT_EQ(sway->timeOffset, 1.5);
    EXPECT_TRUE(sway->autoreverses);

    auto book = animation<platform::KeyframeAnimation>(*layer, "frames");
    ASSERT_TRUE(book);
    // Discrete mode holds a picture until the next one is due and doesn't blend them.
    EXPECT_EQ(book->calculationMode, platform::CalculationMode::discrete);
    EXPECT_EQ(book->duration, 1);
    EXPECT_EQ(book->timeOffset, 0.5);
    EXPECT_EQ(book->preferredFrameRateRange, range(10)) << "twice 3, held to 10";
    // Asking again for the same sprite, frame and scale has to return the same handle. The scale
    // here must be the capped 8, not the entry's 12.
    auto frame = [&](char const* name) { return view->content().images->image("birds", name, 8); };
    ASSERT_EQ(book->values.size(), 3u);
    // The list is turned, not cut short: 5 mod 3 = 2, so it starts at flock-3, wraps to flock-1
    // and still holds three pictures.
    EXPECT_EQ(std::get<platform::ImageHandle>(book->values[0]), frame("flock-3")) << "frameIndex 5 of 3 starts on frame 2";
    EXPECT_EQ(std::get<platform::ImageHandle>(book->values[1]), frame("flock-1"));
    EXPECT_EQ(layer->contents(), frame("flock-3"));

    Access::clear(*view);
    entry.frames = { "flock-1", "nowhere" };
    Access::art(*view).drifters = std::vector { entry };
    Access::drifters(*view, { { 0, 0, 10, 0, 1, 0 } });
    EXPECT_TRUE(view->effectsLayer()->sublayers().empty()) << "a missing frame draws none of the group";

    EXPECT_FALSE(flipBook({ frame("flock-1") }, 3, 0)) << "one frame";
    EXPECT_FALSE(flipBook({ frame("flock-1"), frame("flock-2") }, 0, 0));
    // Duration is the number of frames over the rate, 2 / 3 s. With a single frame, or at rate 0,
    // there is no flip book at all.
    auto two = flipBook({ frame("flock-1"), frame("flock-2") }, 3, 0);
    ASSERT_TRUE(two);
    EXPECT_DOUBLE_EQ(two->duration, 2.0 / 3);
    EXPECT_EQ(two->repeatCount, forever);
}

TEST(SkyView, LeftDriftersAreMirroredOnceForTheViewsLife)
{
    auto art = scene(plainScene);
    PixelArtScene::Drifters entry;
    entry.sprite = "birds";
    entry.frames = { "flock-1" };
    entry.count = 1;
    entry.secondsToCross = 90;
    entry.direction = PixelArtScene::Direction::left;
    entry.minLane = 0.1;
    entry.maxLane = 0.2;
    art.drifters = std::vector { entry };
    auto view = laidOut(art, { 400, 300 }, 2.0);
    // The drifter is the last layer: the star container comes before it, and this scene has no
    // light rays to follow it.
    auto first = view->effectsLayer()->sublayers().back()->contents();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixel(15, 0)[3], 255) << "the top-left bird is now top-right";
    EXPECT_EQ(first->pixel(0, 0)[3], 0);
    // The bottom row has birds in columns 14 and 15, which mirroring moves to 1 and 0. They stay
    // in row 7, so the picture is turned left to right and not upside down.
    EXPECT_EQ(first->pixel(0, 7)[3], 255);

    // 402 points need 201 columns where 400 needed 200, so the layers are built anew. Getting the
    // same handle shows that the mirrored picture outlives a rebuild.
    view->setFrame({ 0, 0, 402, 300 });
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->effectsLayer()->sublayers().back()->contents(), first) << "taken from the mirror cache";
}

TEST(SkyView, ShootingStarsAreArmedOnlyWhileTheEffectsRun)
{
    test::VirtualClock clock(10);
    auto withStars = scene(everythingScene);
    auto view = laidOut(withStars, { 1000, 600 }, 4.0);
    EXPECT_FALSE(view->shootingStarTimer()) << "outside a window";
    EXPECT_TRUE(view->effectsPaused());

    auto window = windowFor(view);
    ASSERT_TRUE(view->shootingStarTimer());
    EXPECT_FALSE(view->effectsPaused());
    // Armed at 10, when the window took the view, plus the fixed wait of 5.
    EXPECT_EQ(view->shootingStarTimer()->fireDate, 15) << "min and max 5";
    EXPECT_EQ(view->shootingStarTimer()->tolerance, 2);

    // Firing does two things: it launches a star and arms the timer for the next, here from 15 to
    // 20.
    platform::RunLoop::main().runUntil(15);
    auto stars = [&] {
        std::vector<std::shared_ptr<Layer>> found;
        for (auto const& layer : view->effectsLayer()->sublayers()) {
            if (layer->name() == "shooting-star")
                found.push_back(layer);
        }
        return found;
    };
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_EQ(view->effectsLayer()->sublayers().back(), stars()[0]) << "above every other layer";
    EXPECT_EQ(view->shootingStarTimer()->fireDate, 20) << "the same wait every time";
    platform::RunLoop::main().runUntil(20);
    EXPECT_EQ(stars().size(), 1u) << "two launches leave one star";

    // Slowing down leaves the timer for 25 in place, and it still launches its star. At pace 0.5
    // no further one is armed, and going back to 1 doesn't arm one either; switching the effects
    // off and on again does.
    view->setPace(0.5f);
    platform::RunLoop::main().runUntil(25);
    EXPECT_EQ(stars().size(), 1u);
    EXPECT_FALSE(view->shootingStarTimer()) << "the armed star launched; none after it";
    view->setPace(1);
    EXPECT_FALSE(view->shootingStarTimer()) << "raising the pace arms nothing by itself";

    // The first argument is whether the effects are shown, the second whether they run. Hiding
    // them pauses them even though running is asked for.
    view->setEffects(false, true);
    EXPECT_TRUE(view->effectsLayer()->isHidden());
    EXPECT_TRUE(view->effectsPaused());
    view->setEffects(true, true);
    EXPECT_TRUE(view->shootingStarTimer());
    window->setContentView(nullptr);
    EXPECT_FALSE(view->shootingStarTimer()) << "leaving the window unarms it";
    EXPECT_TRUE(view->effectsPaused());

    auto without = laidOut(scene(plainScene), { 100, 100 });
    auto other = windowFor(without);
    EXPECT_FALSE(without->shootingStarTimer());
}

TEST(SkyView, ShootingStarPathAndLook)
{
    test::VirtualClock clock(0);
    auto view = laidOut(scene(everythingScene), { 1000, 600 }, 4.0);
    // The start point is random, so it is checked against bounds, while the length and direction
    // of the path are fixed and checked exactly.
    for (int i = 0; i < 20; ++i)
        view->launchShootingStar();
    auto star = std::dynamic_pointer_cast<platform::GradientLayer>(view->effectsLayer()->sublayers().back());
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name(), "shooting-star");
    EXPECT_EQ(star->actions(), SkyView::noImplicitAnimations());
    // From clear at the left end, the tail, to the scene's #FFFFFF80 at the right end, the head:
    // 128 / 255.
    EXPECT_EQ(star->colors(), (std::vector<platform::GraphicsColor> { { 1, 1, 1, 0 }, { 1, 1, 1, 128 / 255.0 } }));
    EXPECT_EQ(star->startPoint(), (Point { 0, 0.5 }));
    EXPECT_EQ(star->endPoint(), (Point { 1, 0.5 }));
    EXPECT_EQ(star->bounds().size(), (Size { 56, 4 }));
    // The anchor is the right end, so position means the star's head, and the tail trails behind
    // it after the rotation.
    EXPECT_EQ(star->anchorPoint(), (Point { 1, 0.5 }));
    EXPECT_EQ(star->opacity(), 0);
    // The path goes 70 pixels right and 30 down, and the layer is turned by the same angle so that
    // the tail lies along it. At 4 points a pixel that is (280, −120).
    EXPECT_NEAR(platform::Transform2DParts::of(star->transform()).rotation, std::atan2(-30.0, 70.0), 1e-12);

    auto shoot = animation<platform::AnimationGroup>(*star, "shoot");
    EXPECT_EQ(shoot->duration, 0.9);
    EXPECT_EQ(shoot->repeatCount, 0);
    EXPECT_EQ(shoot->timingFunction, platform::TimingFunction::easeIn());
    EXPECT_EQ(shoot->preferredFrameRateRange, range(60));
    auto path = std::dynamic_pointer_cast<platform::BasicAnimation const>(shoot->animations.at(0));
    auto from = std::get<Point>(*path->fromValue);
    auto to = std::get<Point>(*path->toValue);
    // The layer itself rests at the end point with opacity 0, so no star is left showing once its
    // single flight is over.
    EXPECT_EQ(star->position(), to);
    // The start lies between 0.1 and 0.7 of the width, 1000, and between 0.7 and 0.95 of the
    // height, 600. That leaves room to fall 120 points inside the view.
    EXPECT_GE(from.x, 100);
    EXPECT_LE(from.x, 700);
    EXPECT_GE(from.y, 420);
    EXPECT_LE(from.y, 570);
    EXPECT_EQ((Point { to.x - from.x, to.y - from.y }), (Point { 280, -120 }));
    auto fade = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(shoot->animations.at(1));
    EXPECT_EQ(numbers(fade->values), (std::vector<double> { 0, 1, 1, 0 }));
    EXPECT_EQ(fade->keyTimes, (std::vector<double> { 0, 0.15, 0.6, 1 }));

    auto early = SkyView::make({ 0, 0, 100, 100 }, content(), scene(everythingScene), std::nullopt, false, clockAt(1));
    early->launchShootingStar();
    EXPECT_TRUE(early->effectsLayer()->sublayers().empty()) << "nothing composed yet";
}

TEST(SkyView, ShootingStarsDependOnTheSecondOfCreation)
{
    test::VirtualClock clock(0);
    auto art = scene(everythingScene);
    // The scene's 5 to 5 would give the same wait for any second, so the range is widened to let
    // the seeds show.
    art.shootingStars->maxInterval = 50;
    auto waitsOf = [&](std::int64_t second) {
        auto view = laidOut(art, { 200, 100 }, std::nullopt, false, second);
        auto window = windowFor(view);
        // The clock stands at 0, so the fire date is the wait itself.
        double wait = view->shootingStarTimer()->fireDate;
        view->setEffects(false, false);
        return wait;
    };
    EXPECT_EQ(waitsOf(1'700'000'000), waitsOf(1'700'000'000));
    EXPECT_NE(waitsOf(1'700'000'000), waitsOf(1'700'000'001));
    // The wait has to be the first number drawn from a generator seeded with the creation second.
    // Drawing anything before it would change the result.
    SeededRandom expected(1'700'000'000);
    EXPECT_EQ(waitsOf(1'700'000'000), expected.doubleIn(5, 50));
}

TEST(SkyView, PacePausesAndResumesWithoutAJump)
{
    test::VirtualClock clock(100);
    auto view = laidOut(scene(plainScene), { 100, 100 });
    auto window = windowFor(view);
    auto effects = view->effectsLayer();
    EXPECT_EQ(effects->speed(), 1);

    platform::MediaClock::setVirtualTime(110);
    double const before = effects->localTime(110);
    // A new pace must keep the local time of the moment it is set; changing the speed alone would
    // make the animations jump. From there, 4 s at 0.25 add 1 by 114, and 10 s add 2.5 by 120.
    view->setPace(0.25f);
    EXPECT_EQ(effects->speed(), 0.25f);
    EXPECT_NEAR(effects->localTime(110), before, 1e-9);
    EXPECT_NEAR(effects->localTime(114), before + 1, 1e-9);

    view->setPace(0.25f);
    EXPECT_EQ(effects->speed(), 0.25f) << "the same pace does nothing";

    platform::MediaClock::setVirtualTime(120);
    view->setEffects(true, false);
    EXPECT_EQ(effects->speed(), 0);
    double const frozen = effects->localTime(120);
    EXPECT_NEAR(frozen, before + 2.5, 1e-9);
    EXPECT_FALSE(effects->isHidden());
    // The new pace is remembered while the speed stays 0. Resuming goes on from the frozen time at
    // that pace, so one second later the layer is 2 s further.
    view->setPace(2);
    EXPECT_EQ(effects->speed(), 0) << "paused: the new pace waits for the resume";
    platform::MediaClock::setVirtualTime(130);
    EXPECT_NEAR(effects->localTime(130), frozen, 1e-9);
    view->setEffects(true, true);
    EXPECT_EQ(effects->speed(), 2);
    EXPECT_NEAR(effects->localTime(130), frozen, 1e-9);
    EXPECT_NEAR(effects->localTime(131), frozen + 2, 1e-9);
}

TEST(SkyView, PictureBackdropFollowsTheFillAndTheBackingScale)
{
    test::VirtualClock clock(0);
    auto folder = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes";
    auto art = scene(plainScene);
    art.picture = "polar-night.png";
    auto view = SkyView::make({ 0, 0, 1440, 900 }, content(folder), art, std::nullopt, false, clockAt(1));
    ASSERT_NE(view->picture(), nullptr);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->backdropLayer()->contents(), view->picture());
    EXPECT_EQ(view->canvasRows(), view->picture()->height);
    // Covering 1440 × 900 with a 480 × 270 picture needs the larger of 3 and 3.33. The next whole
    // scale, 4, is 20 % more than that, so the exact fill is kept.
    EXPECT_DOUBLE_EQ(view->pixelScale(), 900.0 / 270) << "4 would enlarge it by more than 10 %";
    EXPECT_EQ(view->backdropLayer()->frame(), view->effectsLayer()->frame());

    auto window = windowFor(view, 1);
    bool ready = false;
    // A new backing scale clears renderedSize, so the next layout rebuilds even though the view's
    // size is unchanged. Until then whenReady waits as it did before the first rebuild.
    window->setScreen(std::make_shared<platform::Screen>(platform::ScreenDescription { Rect { 0, 0, 1440, 900 }, 2, 60, 2 }));
    EXPECT_EQ(view->renderedSize(), (Size {})) << "the next layout rebuilds";
    view->whenReady([&] { ready = true; });
    EXPECT_FALSE(ready);
    view->layoutSubtreeIfNeeded();
    EXPECT_TRUE(ready);
    // At backing scale 2 the exact fill is 6.67 device pixels. 7 is 5 % more, within the limit of
    // 10 %, and 7 / 2 = 3.5 points.
    EXPECT_EQ(view->pixelScale(), 3.5) << "7 device pixels a picture pixel at scale 2";

    auto plain = laidOut(scene(plainScene), { 100, 100 });
    auto plainWindow = windowFor(plain, 2);
    plainWindow->setScreen(std::make_shared<platform::Screen>(platform::ScreenDescription { Rect { 0, 0, 1440, 900 }, 1, 60, 2 }));
    EXPECT_EQ(plain->renderedSize(), (Size { 100, 100 })) << "without a picture nothing depends on the scale";
}

TEST(SkyView, MissingPictureIsNotedOnceAtCreation)
{
    auto art = scene(plainScene);
    art.picture = "nowhere.png";
    // The log may already hold such lines, so they are counted before and after. ends_with leaves
    // room for whatever the log puts in front of the message.
    auto count = [] {
        auto lines = DebugLog::recentLines();
        return std::count_if(lines.begin(), lines.end(),
            [](std::string const& line) { return line.ends_with("a pixel scene's picture is missing; drawing its sky only"); });
    };
    auto before = count();
    auto view = laidOut(art, { 100, 100 });
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(view->picture(), nullptr);
    EXPECT_EQ(view->backdropLayer()->contents()->width, 25) << "the sky at the composed scale";
    // 120 points cause a rebuild, which must not note the missing picture again.
    view->setFrame({ 0, 0, 120, 100 });
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(count(), before + 1);
}

TEST(SkyView, StillPicture)
{
    auto art = scene(plainScene);
    // An empty size has nothing to draw, and 10 × 0.04 = 0.4 rounds to no pixels; both give no
    // picture.
    EXPECT_FALSE(SkyView::stillPicture(content(), art, { 0, 0 }, 2));
    EXPECT_FALSE(SkyView::stillPicture(content(), art, { 10, 10 }, 0.04)) << "rounds to 0 pixels";

    auto still = SkyView::stillPicture(content(), art, { 10, 6 }, 2);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->moves);
    ASSERT_EQ(still->image->width, 20);
    ASSERT_EQ(still->image->height, 12);
    // The sky is composed at 3 × 2 canvas pixels of 4 points; its last row
    // hangs out below, so the top of the picture holds its first row.
    auto const composed = SkyComposer::compose(art, 3, 2);
    auto const top = composed.backdrop(0, 0);
    // A canvas pixel is 4 points at scale 2, so 8 image pixels. Image rows 0 to 7 show canvas row
    // 0, and rows 8 to 11 show the upper half of row 1; its lower half is cut off.
    EXPECT_EQ(still->image->pixel(0, 0)[0], top.r);
    // Column 19 falls in canvas column 2 but is compared with column 0, which works because this
    // sky has one colour across a row.
    EXPECT_EQ(still->image->pixel(19, 7)[2], top.b);
    auto const second = composed.backdrop(0, 1);
    EXPECT_EQ(still->image->pixel(0, 8)[0], second.r) << "rows from 8 down are the second canvas row";
    EXPECT_EQ(still->image->pixel(5, 11)[3], 255) << "opaque";

    EXPECT_TRUE(SkyView::stillPicture(content(), scene(everythingScene), { 40, 30 }, 1)->moves);
}
