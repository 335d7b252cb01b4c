/*
 * Checks the drawn decoration of a Dock and the view that plays it. The first half builds art
 * straight from a glass rectangle, radius and colour, and tests the layers by geometry, order and
 * count. To compare whole trees, it flattens them into text, so two pieces of art are equal when
 * their strings are. The second half drives a view on a virtual clock: showing a topper sets a
 * timer, the timer starts an episode and sets the next one, and pausing removes it. Random choices
 * come from a fixed seed, so runs repeat.
 */
#include "TavraRender/DockTopperView.hpp"

#include "ContactSheet.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockTopperArt.hpp"
#include "TavraRender/EpisodicLoops.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using namespace tavras;
using Topper = DockDecoration::Topper;
using Placement = DockDecoration::TopperPlacement;
using platform::MediaClock::now;

namespace {

// The toppers that have an event delay. The rainbow is left out because it never gets a timer, and
// the episode test dereferences the delay of each entry here.
constexpr Topper moving[] = { Topper::autumnBranch, Topper::blossomBranch, Topper::evergreen, Topper::snowDrift, Topper::pixelMeadow };
constexpr Topper all[] = { Topper::rainbow, Topper::autumnBranch, Topper::blossomBranch, Topper::evergreen, Topper::snowDrift, Topper::pixelMeadow };
RGBAColor const rose { 230, 120, 160, 255 };

// A glass of 600 × 60 with room above it for the art.
platform::Rect const glass { 20, 10, 600, 60 };

DockTopperArt art(platform::Rect on = glass, double radius = 20, RGBAColor base = rose) { return { on, radius, base }; }

// Everything a frame depends on, layer by layer, depth first.
void describe(platform::Layer const& layer, std::string& out)
{
    // Numbers are written with six decimals and a comma after each, so neighbours cannot run
    // together and differences smaller than that do not count.
    auto add = [&](auto const&... values) { ((out += std::to_string(values) + ","), ...); };
    auto const b = layer.bounds();
    auto const p = layer.position();
    auto const t = layer.transform();
    add(b.x, b.y, b.width, b.height, p.x, p.y, t.m11, t.m12, t.m21, t.m22, t.m41, t.m42, layer.opacity(), layer.contentsScale());
    // Picture bytes are hashed to keep the text short. The hash is compared only within one run,
    // so it need not be stable between builds.
    out += layer.contents() ? std::to_string(std::hash<std::string_view> {}(std::string_view(reinterpret_cast<char const*>(layer.contents()->bytes.data()), layer.contents()->bytes.size()))) : "-";
    if (auto const* shape = dynamic_cast<platform::ShapeLayer const*>(&layer)) {
        auto const path = shape->path().value_or(platform::Path {});
        // One loop serves lines and curves alike, since the point slots are read whatever the
        // element's kind. Four coordinates per element are enough to tell one random shape from
        // another.
        for (auto const& e : path.elements())
            add(e.points[0].x, e.points[0].y, e.points[1].x, e.points[2].y);
        if (auto c = shape->fillColor())
            add(c->red, c->green, c->blue, c->alpha);
        if (auto c = shape->strokeColor())
            add(c->red, c->green, c->blue, c->alpha);
    }
    if (auto const* gradient = dynamic_cast<platform::GradientLayer const*>(&layer))
        for (auto const& c : gradient->colors())
            add(c.red, c.green, c.blue, c.alpha);
    // Timing is part of the description too, so art that looks the same at rest but moves
    // differently does not compare equal. Of the keyframes, only plain numbers are written.
    for (auto const& key : layer.animationKeys()) {
        auto a = layer.animation(key);
        out += key;
        add(a->duration, a->timeOffset, a->repeatCount);
        if (auto const* k = dynamic_cast<platform::KeyframeAnimation const*>(a.get()))
            for (auto const& v : k->values)
                if (auto const* d = std::get_if<double>(&v))
                    add(*d);
    }
    // A mask is not among the sublayers, so it needs its own descent. The different brackets keep
    // a mask from reading like a child.
    if (auto mask = layer.mask()) {
        out += "mask{";
        describe(*mask, out);
        out += "}";
    }
    for (auto const& sub : layer.sublayers()) {
        out += "[";
        describe(*sub, out);
        out += "]";
    }
}

// Layers that carry an animation, at any depth.
std::size_t animated(platform::Layer const& layer)
{
    // A layer counts once however many animations it has. Masks are not visited.
    std::size_t n = layer.animationKeys().empty() ? 0 : 1;
    for (auto const& sub : layer.sublayers())
        n += animated(*sub);
    return n;
}

std::string described(std::vector<std::shared_ptr<platform::Layer>> const& layers)
{
    std::string out;
    for (auto const& layer : layers)
        describe(*layer, out);
    return out;
}

}

// The glass spans y 10 to 70, with y pointing up. With radius 20 the left corner's centre is at x
// = 40, so at x = 30 the edge is √(400 − 100) ≈ 17.32 above that centre, which gives y ≈ 67.32. At
// the very end it is 70 − 20 = 50. A radius of 90 is cut to 30, hence 40.
TEST(DockTopperArt, TheTopEdgeFollowsTheRoundedEnds)
{
    struct Case {
        double radius;
        double x;
        double y;
    };
    Case const cases[] = {
        { 20, 320, 70 }, { 20, 40, 70 }, { 20, 20, 50 }, { 20, 620, 50 }, { 20, 30, 70 - (20 - std::sqrt(400 - 100)) },
        // The radius never passes half the height.
        { 90, 20, 40 }, { 0, 20, 70 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " at " + std::to_string(c.x));
        EXPECT_NEAR(art(glass, c.radius).topEdge(c.x), c.y, 1e-9);
    }
}

// Each call builds a new art object, so equal strings show that the random choices depend on the
// inputs and not on what was drawn before. Widening the glass by 100 points must change them.
TEST(DockTopperArt, TheSameGlassWearsTheSameArtAndAnotherGlassOther)
{
    for (auto topper : all) {
        SCOPED_TRACE(static_cast<int>(topper));
        auto const first = described(art().layers(topper, Placement::top));
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(described(art().layers(topper, Placement::top)), first);
        EXPECT_NE(described(art({ 20, 10, 700, 60 }).layers(topper, Placement::top)), first);
    }
    EXPECT_TRUE(art().layers(Topper::none, Placement::top).empty());
}

TEST(DockTopperArt, OnlyThePilesTakeTheTopperColourAndOnlyTheRainbowThePlacement)
{
    RGBAColor const other { 40, 200, 90, 255 };
    for (auto topper : all) {
        SCOPED_TRACE(static_cast<int>(topper));
        bool const coloured = topper == Topper::autumnBranch || topper == Topper::blossomBranch;
        // Comparing "is different" with the expected flag tests both directions: the two branches
        // must change with the colour, and the other four must not.
        EXPECT_EQ(described(art(glass, 20, other).layers(topper, Placement::top)) != described(art().layers(topper, Placement::top)), coloured);
        for (auto placement : { Placement::wrapped, Placement::sides, Placement::bottom, Placement::corners, Placement::over }) {
            // Of the placements, only "over" changes anything, and only for the rainbow. The other
            // four must match "top" exactly, so a topper must not start reading the placement
            // unnoticed.
            bool const differs = topper == Topper::rainbow && placement == Placement::over;
            EXPECT_EQ(described(art().layers(topper, placement)) != described(art().layers(topper, Placement::top)), differs);
        }
    }
}

TEST(DockTopperArt, EveryLoopIsEndless)
{
    // The lambda calls itself, so it is held in a std::function that it captures by reference.
    std::function<void(platform::Layer const&)> check = [&](platform::Layer const& layer) {
        for (auto const& key : layer.animationKeys())
            EXPECT_TRUE(std::isinf(layer.animation(key)->repeatCount)) << key;
        for (auto const& sub : layer.sublayers())
            check(*sub);
    };
    for (auto topper : all)
        for (auto const& layer : art().layers(topper, Placement::top))
            check(*layer);
}

TEST(DockTopperArt, RainbowBandsStandOnTheGlass)
{
    struct Case {
        bool over;
        std::size_t layers;
        double leftEnd;
        double width;
    };
    // m is max(36, 25) = 36. The wide arch therefore starts at 20 + 7.2 = 27.2 and is 600 − 14.4 =
    // 585.6 wide, while the small one starts at 20 + 25.2 = 45.2 and is 144 wide.
    double const m = std::max(0.6 * 60, 1.25 * 20);
    Case const cases[] = { { true, 6 + 2 + 4, 20 + (0.2 * m), 600 - (0.4 * m) }, { false, 6 + 2 + 6, 20 + (0.7 * m), 144 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.over);
        auto layers = art().rainbow(c.over);
        ASSERT_EQ(layers.size(), c.layers);
        // Six bands come first, so index 6 is the first shape after them. Its box gives the outer
        // size of the rainbow, which stands 1.2 above the top edge at 70.
        auto outer = std::dynamic_pointer_cast<platform::ShapeLayer>(layers[6]);
        auto const box = outer->path()->boundingBox();
        EXPECT_NEAR(box.x, c.leftEnd, 1e-6);
        EXPECT_NEAR(box.width, c.width, 1e-6);
        EXPECT_NEAR(box.y, 70 + 1.2, 1e-6);
        EXPECT_EQ(layers[0]->name(), "band");
        EXPECT_NEAR(std::dynamic_pointer_cast<platform::ShapeLayer>(layers[0])->lineWidth(), 1.08 * 3, 1e-12);
    }
    // A long Dock gets the same small rainbow.
    auto const small = art({ 20, 10, 1200, 60 }).rainbow(false);
    // Only the width differs between the two glasses. Equal paths show that the small rainbow is
    // placed from the left end and sized without regard to the Dock's length.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::ShapeLayer>(small[0])->path(), std::dynamic_pointer_cast<platform::ShapeLayer>(art().rainbow(false)[0])->path());
}

TEST(DockTopperArt, ThePileHasAHeapThenLoosePiecesThatStir)
{
    struct Case {
        DockTopperArt::Fall fall;
        platform::Rect on;
        std::size_t loose;
    };
    // The count of loose pieces grows with the width but has a floor: 1200 points give 9, while
    // 600 and 130 both give 4. Blossom has one more than autumn on the same glass.
    Case const cases[] = {
        { DockTopperArt::Fall::autumn, glass, 4 },
        { DockTopperArt::Fall::blossom, glass, 5 },
        { DockTopperArt::Fall::autumn, { 0, 0, 1200, 60 }, 9 },
        { DockTopperArt::Fall::autumn, { 0, 0, 130, 60 }, 4 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.on.width);
        auto const a = art(c.on);
        auto layers = a.pile(c.fall);
        ASSERT_EQ(layers.size(), 1 + c.loose);
        auto const& heap = layers.front();
        ASSERT_TRUE(heap->contents());
        EXPECT_NEAR(heap->frame().x, c.on.x + 3, 1e-9);
        EXPECT_NEAR(heap->frame().maxX(), c.on.maxX() - 3, 1e-9);
        // On the 600-point glass the heap's frame starts at 70 − 27.2 = 42.8, far enough down to
        // cover the rounded corners, whose ends lie at 50.
        EXPECT_NEAR(heap->frame().y, c.on.maxY() - (20 + 7.2), 1e-9);
        for (std::size_t i = 1; i < layers.size(); ++i) {
            auto stir = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(layers[i]->animation("stir"));
            ASSERT_TRUE(stir);
            double const angle = std::get<double>(stir->values[0]);
            // The resting rotation must equal the first keyframe, or a piece would jump when its
            // stirring starts or is removed.
            EXPECT_NEAR(platform::Transform2DParts::of(layers[i]->transform()).rotation, angle, 1e-9);
            EXPECT_GE(angle, (std::numbers::pi / 2) - 0.8);
            EXPECT_LE(angle, (std::numbers::pi / 2) + 0.8);
            // Loose pieces rest on the edge, lifted by 0.45 of the lift range.
            double const x = layers[i]->position().x;
            // For a height of 60 the lift range is 7.2 for autumn and 4.5 for blossom. On the flat
            // part of the glass the pieces therefore sit at 70 + 3.24 and 70 + 2.025. Near the
            // ends topEdge lowers them along the corner.
            double const lift = c.fall == DockTopperArt::Fall::autumn ? 0.12 * 60 : 0.075 * 60;
            EXPECT_NEAR(layers[i]->position().y, a.topEdge(x) + (0.45 * lift), 1e-9);
        }
    }
}

TEST(DockTopperArt, TheMeadowTapersAndKeepsItsFlowersOffTheEnds)
{
    auto layers = art().pixelMeadow();
    ASSERT_GE(layers.size(), 3u);
    // u = round(1.5) = 2; x0 = round(20 + 16) = 36; (604 − 36) ÷ 2 = 284 columns.
    auto const& grass = layers.front();
    // With the anchor in the corner, the position is the picture's own origin, so it falls on
    // whole points and the pixels stay sharp. It lies 4 points below the top edge at 70.
    EXPECT_EQ(grass->anchorPoint(), (platform::Point { 0, 0 }));
    EXPECT_EQ(grass->position(), (platform::Point { 36, 66 }));
    ASSERT_TRUE(grass->contents());
    auto const& picture = *grass->contents();
    EXPECT_EQ(picture.width, 284);
    EXPECT_EQ(picture.height, 10);
    // A pixel counts as filled when its alpha is above zero. Rows run from the top of the picture,
    // so row 9 is the ground.
    auto filled = [&](int x, int y) { return picture.pixel(x, y)[3] > 0; };
    // The outermost columns are one pixel high, and the next two on each side may reach row 7,
    // three pixels at most. This is the taper towards the rounded ends.
    for (int x : { 0, 283 }) {
        EXPECT_TRUE(filled(x, 9));
        EXPECT_FALSE(filled(x, 8));
    }
    for (int y = 0; y < 10; ++y)
        for (int x : { 1, 2, 281, 282 })
            EXPECT_FALSE(filled(x, y) && y < 7) << x << "," << y;
    // The first layer is the grass and the last the butterfly, so the loop covers what lies
    // between. Dividing by the 2-point pixel turns a position into a column, which must lie from 3
    // up to but not including 278.
    for (std::size_t i = 1; i + 1 < layers.size(); ++i) {
        double const column = (layers[i]->position().x - 36) / 2;
        EXPECT_GE(column, 3);
        EXPECT_LT(column, 284 - 6);
    }
    auto const& butterfly = layers.back();
    // The butterfly's own opacity is 0, so it stays unseen whenever no animation raises it.
    EXPECT_EQ(butterfly->opacity(), 0);
    EXPECT_TRUE(butterfly->animation("flit"));
    EXPECT_TRUE(butterfly->animation("flap"));

    // Too few columns: no meadow at all.
    EXPECT_TRUE(art({ 0, 0, 28, 20 }, 10).pixelMeadow().empty());
    // Two more points of width than the case above are enough, so the pair brackets the smallest
    // meadow.
    EXPECT_FALSE(art({ 0, 0, 30, 20 }, 10).pixelMeadow().empty());
    // A low glass still draws with 1-point pixels.
    auto low = art({ 0, 0, 100, 10 }, 2).pixelMeadow();
    ASSERT_FALSE(low.empty());
    EXPECT_EQ(low.front()->bounds().height, 10);
}

TEST(DockTopperArt, TheSnowDriftCoversTheEdgeWithIciclesClearOfTheEnds)
{
    auto const a = art();
    auto layers = a.snowDrift();
    double const rho = 20;
    std::size_t icicles = 0;
    // The icicle count is random, so it is found by walking the leading shape layers. The layer
    // after them must not be a shape, or the walk would run on and shift the indices used below.
    while (icicles < layers.size() && std::dynamic_pointer_cast<platform::ShapeLayer>(layers[icicles]))
        ++icicles;
    ASSERT_EQ(layers.size(), icicles + 3 + 12 + 7);
    EXPECT_GT(icicles, 3u);
    for (std::size_t i = 0; i < icicles; ++i) {
        auto const box = std::dynamic_pointer_cast<platform::ShapeLayer>(layers[i])->path()->boundingBox();
        // The margin is 2 + 28 = 30 points from each end, with 3 points of slack for the shape
        // itself. Middles must therefore lie from 47 up to 593.
        EXPECT_GE(box.midX(), 20 + (0.1 * rho) + (1.4 * rho) - 3);
        EXPECT_LT(box.midX(), 620 - (0.1 * rho) - (1.4 * rho) + 3);
    }
    // The drift's lower edge runs 0.014 h below the glass's top edge, down its corners too.
    auto const outline = *std::dynamic_pointer_cast<platform::ShapeLayer>(layers[icicles + 1])->path();
    std::size_t under = 0;
    // 0.84 is 0.014 × 60. Only straight elements that start exactly on the lowered edge are
    // counted. Asking for more than 100 shows that the edge is followed in fine steps, not with
    // one long line.
    for (auto const& e : outline.elements())
        if (e.kind == platform::Path::Kind::line && std::abs(e.points[0].y - (a.topEdge(e.points[0].x) - 0.84)) < 1e-9)
            ++under;
    EXPECT_GT(under, 100u);
    // At x = 22 the rounded corner has fallen to about 58.72, so the picture must begin no higher
    // than about 55.88. Otherwise the snow would be cut off at the corners.
    EXPECT_LE(layers[icicles]->frame().y, a.topEdge(22) - 0.84 - 2 + 1e-9);
    // After the three layers of the drift come twelve that are shrunk to nothing and seven that
    // are transparent. They are the moving parts, and at rest they must leave no trace.
    for (std::size_t i = icicles + 3; i < icicles + 15; ++i)
        EXPECT_EQ(layers[i]->transform(), platform::Transform3D::scale(0, 0, 1));
    for (std::size_t i = icicles + 15; i < layers.size(); ++i)
        EXPECT_EQ(layers[i]->opacity(), 0);
}

TEST(DockTopperArt, TheGarlandHangsAlongTheTopWithABaubleForEverySwag)
{
    struct Case {
        platform::Rect on;
        std::size_t swags;
    };
    // The top stretch of a 600 × 60 glass: 560 + q; one swag per 138 points.
    Case const cases[] = { { glass, 4 }, { { 0, 0, 150, 60 }, 1 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.on.width);
        auto layers = art(c.on).evergreenGarland();
        // The expected curve comes from the same drape function with the same three shape numbers.
        // If those change in the garland, they have to change here too.
        auto const drape = DockGarland::drape(Placement::top, { c.on.x, c.on.y, c.on.width, c.on.height }, 20, { 0.28, 2.3, 0.17 });
        ASSERT_EQ(drape.runs.front().size(), c.swags);
        std::size_t swings = 0, twinkles = 0;
        for (auto const& layer : layers) {
            swings += layer->animation("swing") ? 1 : 0;
            twinkles += layer->animation("twinkle") ? 1 : 0;
        }
        EXPECT_EQ(swings, c.swags);
        // Each swag has 90 spots, numbered through the whole garland. Twinkles are counted as
        // every twelfth spot from index 2 and berries as every nineteenth from index 7, both
        // rounded up. Four swags give 360 spots, 30 twinkles and 19 berries, so 1 + 4 + 19 + 30 +
        // 4 + 4 + 1 = 63 layers.
        std::size_t const spots = 90 * c.swags;
        EXPECT_EQ(twinkles, (spots - 2 + 11) / 12);
        std::size_t const berries = (spots - 7 + 18) / 19;
        EXPECT_EQ(layers.size(), 1 + 4 + berries + twinkles + c.swags + c.swags + 1);
        auto rope = std::dynamic_pointer_cast<platform::ShapeLayer>(layers.front());
        EXPECT_EQ(rope->path(), DockTopperArt::path(drape));
        // A swag adds 16 elements and the rope has one to start with, so four swags make 65.
        EXPECT_EQ(rope->path()->elements().size(), (16 * c.swags) + 1);
    }
}

namespace {

// Owns the clock and the view. The view is closed in the destructor body, before the members go,
// so its timer ends while the virtual clock still exists.
class DockTopperViewTest : public testing::Test {
protected:
    std::shared_ptr<DockTopperView> makeView(platform::Rect frame = { 0, 0, 640, 120 })
    {
        view = DockTopperView::make(frame, DockArtRandom::seeded(4));
        return view;
    }
    void show(Topper topper, platform::Rect on = glass, DockOrientation orientation = DockOrientation::bottom)
    {
        view->show(topper, Placement::top, rose, on, 20, 2, orientation);
    }
    ~DockTopperViewTest() override
    {
        if (view)
            view->close();
    }

    test::VirtualClock clock { 100 };
    std::shared_ptr<DockTopperView> view;
};

}

TEST_F(DockTopperViewTest, OnlyMovingToppersOnAFittingGlassGetEvents)
{
    struct Case {
        Topper topper;
        platform::Rect on;
        bool events;
        bool art;
    };
    // A topper needs a finite glass with some height and enough width. When the glass fails, both
    // the art and the timer are absent. The rainbow has art but no timer, since it has no
    // episodes.
    Case const cases[] = {
        { Topper::none, glass, false, false },
        { Topper::rainbow, glass, false, true },
        { Topper::snowDrift, glass, true, true },
        { Topper::snowDrift, { 0, 0, 100, 60 }, false, false },
        { Topper::evergreen, { 0, 0, 600, 0 }, false, false },
        { Topper::pixelMeadow, { 0, 0, 600, std::numeric_limits<double>::quiet_NaN() }, false, false },
        { Topper::autumnBranch, { 0, 0, std::numeric_limits<double>::infinity(), 60 }, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.topper));
        makeView();
        show(c.topper, c.on);
        EXPECT_EQ(view->eventTimer() != nullptr, c.events);
        EXPECT_EQ(!view->art()->sublayers().empty(), c.art);
        if (c.events) {
            // The clock stands at 100 throughout this test, so subtracting it gives the wait
            // before the first event, which is much shorter than the later ones.
            EXPECT_GE(view->eventTimer()->fireDate - 100, 0.5);
            EXPECT_LE(view->eventTimer()->fireDate - 100, 1.5);
        }
        view->playMove();
        // This binds only the cases without events: asking them for a move must leave the art
        // still.
        EXPECT_FALSE(EpisodicLoops::isAnimating(*view->art()) && !c.events);
    }
}

TEST_F(DockTopperViewTest, EpisodesComeEveryFewSecondsAndEndOnTheirOwn)
{
    for (auto topper : moving) {
        SCOPED_TRACE(static_cast<int>(topper));
        makeView();
        show(topper);
        EXPECT_FALSE(EpisodicLoops::isAnimating(*view->art()));
        auto const range = *DockTopperView::eventDelay(topper);
        double at = view->eventTimer()->fireDate;
        for (int event = 0; event < 3; ++event) {
            // Running exactly to the fire date plays one episode and sets the next timer in the
            // same turn. The new fire date can therefore be read at once and measured from the old
            // one.
            platform::RunLoop::main().runUntil(at);
            EXPECT_TRUE(EpisodicLoops::isAnimating(*view->art()));
            double const next = view->eventTimer()->fireDate;
            EXPECT_GE(next - at, range.lower);
            EXPECT_LE(next - at, range.upper);
            // The tolerance is a quarter of the actual random delay, not of the range, so a
            // 20-second wait would allow 5 seconds.
            EXPECT_NEAR(view->eventTimer()->tolerance, 0.25 * (next - at), 1e-9);
            at = next;
        }
        // An episode of 4 to 9 seconds is over well before 16 more.
        view->close();
        platform::MediaClock::setVirtualTime(now() + 16);
        EXPECT_FALSE(EpisodicLoops::isAnimating(*view->art()));
    }
}

TEST_F(DockTopperViewTest, PausingKeepsTheFirstTimeAndRestSettlesOnlyWhenMoving)
{
    makeView();
    show(Topper::evergreen);
    platform::RunLoop::main().runUntil(view->eventTimer()->fireDate);
    EXPECT_TRUE(EpisodicLoops::isAnimating(*view->art()));
    platform::MediaClock::setVirtualTime(now() + 1);
    view->setPaused(true);
    // The art freezes at this offset. Pausing again five seconds later must not take a new
    // reading, or the picture would jump ahead.
    double const stopped = view->art()->timeOffset();
    EXPECT_FALSE(view->eventTimer());
    platform::MediaClock::setVirtualTime(now() + 5);
    view->setPaused(true);
    EXPECT_EQ(view->art()->timeOffset(), stopped);
    // Resting while paused does not settle: the episode stays where it stood.
    view->setHold(MotionHold::rest);
    EXPECT_TRUE(view->isPaused());
    // The frozen episode is still attached, which shows that rest did not strip it.
    EXPECT_GT(animated(*view->art()), 0u);
    // Resuming comes back soon.
    platform::MediaClock::setVirtualTime(now() + 30);
    view->setPaused(false);
    EXPECT_FALSE(view->isPaused());
    EXPECT_GE(view->eventTimer()->fireDate - now(), 0.5);
    EXPECT_LE(view->eventTimer()->fireDate - now(), 1.5);
    // Resuming a view that already moves must keep the same timer. A new one on each call would
    // push the event further away.
    auto const timer = view->eventTimer();
    view->setPaused(false);
    EXPECT_EQ(view->eventTimer(), timer);
    // Resting while moving settles at once.
    view->playMove();
    EXPECT_GT(animated(*view->art()), 0u);
    view->setHold(MotionHold::rest);
    EXPECT_TRUE(view->isPaused());
    EXPECT_EQ(animated(*view->art()), 0u);

    // A show while paused stays frozen, with no event until resumed.
    show(Topper::snowDrift);
    // The frozen state belongs to the view and not to the topper, so new art takes it over.
    // Setting the hold back to moving is what starts the timer.
    EXPECT_FALSE(view->eventTimer());
    EXPECT_EQ(view->art()->speed(), 0);
    view->setHold(MotionHold::moving);
    EXPECT_TRUE(view->eventTimer());
}

TEST_F(DockTopperViewTest, ASideDockTurnsTheBottomArt)
{
    // The frame is tall, but the art is laid out as 640 × 120 and then turned by a quarter.
    // Drawing code therefore only has to know a bottom Dock.
    makeView({ 0, 0, 120, 640 });
    show(Topper::snowDrift, glass, DockOrientation::left);
    EXPECT_EQ(view->art()->bounds(), (platform::Rect { 0, 0, 640, 120 }));
    EXPECT_NEAR(platform::Transform2DParts::of(view->art()->transform()).rotation, -std::numbers::pi / 2, 1e-12);
    // The same seed and glass in a bottom view give the reference. Only the first sublayer is
    // compared, because the turn sits on the art layer around it.
    auto bottom = DockTopperView::make({ 0, 0, 640, 120 }, DockArtRandom::seeded(4));
    bottom->show(Topper::snowDrift, Placement::top, rose, glass, 20, 2, DockOrientation::bottom);
    std::string a, b;
    describe(*view->art()->sublayers().front(), a);
    describe(*bottom->art()->sublayers().front(), b);
    EXPECT_EQ(a, b);
    bottom->close();
    // Contents scale reaches every layer and mask.
    std::function<void(platform::Layer const&)> check = [&](platform::Layer const& layer) {
        // Scale 2 is what show() passes in. Masks are followed separately, since they are not in
        // the sublayer list.
        EXPECT_EQ(layer.contentsScale(), 2);
        if (auto mask = layer.mask())
            check(*mask);
        for (auto const& sub : layer.sublayers())
            check(*sub);
    };
    for (auto const& layer : view->art()->sublayers())
        check(*layer);
}
