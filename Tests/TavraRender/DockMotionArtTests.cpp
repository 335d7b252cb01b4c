/*
 * Checks the animated Dock scenes as layer trees: counts, order in the returned list, rest
 * positions, paths, timing and emitter settings. The art() helper builds each scene from a colour,
 * a strip size and a seeded random source, so a given seed repeats its result and random values
 * are tested as ranges. Fish, koi, hearts and snow come as lists whose indexes the tests rely on,
 * while gust() and flutter() take a start time and return one named layer holding the flyers.
 */
#include "TavraRender/DockMotionArt.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/EpisodicLoops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tavras;
using platform::Point;

namespace {

RGBAColor const pink { 255, 120, 170, 255 };

// A fresh random source is made on each call, so two calls with equal arguments draw the same
// sequence. The strip is w by h, with y growing upwards from the lower edge.
DockMotionArt art(double w, double h, double size = 1, std::uint64_t seed = 11)
{
    return { pink, w, h, size, DockArtRandom::seeded(seed) };
}

template<class T>
std::shared_ptr<T const> as(std::shared_ptr<platform::Animation const> const& animation)
{
    return std::dynamic_pointer_cast<T const>(animation);
}

// The movement inside a layer's resting loop.
std::shared_ptr<platform::KeyframeAnimation const> swimOf(platform::Layer const& layer, std::string const& key)
{
    // Gives null when the key holds something other than a group, or the group has more or less
    // than one member. Bubbles also end up here with null when asked for "swim".
    auto group = as<platform::AnimationGroup>(layer.animation(key));
    if (!group || group->animations.size() != 1)
        return nullptr;
    return std::dynamic_pointer_cast<platform::KeyframeAnimation const>(group->animations.front());
}

Point firstPoint(platform::KeyframeAnimation const& a) { return a.path->elements().front().points[0]; }
Point lastPoint(platform::KeyframeAnimation const& a) { return a.path->elements().back().end(); }

std::shared_ptr<platform::ShapeLayer> shape(std::shared_ptr<platform::Layer> const& layer) { return std::dynamic_pointer_cast<platform::ShapeLayer>(layer); }

}

TEST(DockMotionArt, FishCountsAndBubbleCounts)
{
    struct Case {
        double w;
        double h;
        std::size_t fish;
        std::size_t bubbles;
    };
    // The strip's size decides both counts. For fish, 240 and 600 wide both give 4, while 1200 and
    // 2000 both give 7. Bubbles come first in the list, so at 600 wide layers 0 to 4 rise and 5 to
    // 8 swim.
    Case const cases[] = { { 600, 60, 4, 5 }, { 2000, 60, 7, 18 }, { 240, 60, 4, 4 }, { 1200, 70, 7, 9 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.w);
        auto layers = art(c.w, c.h).fish();
        ASSERT_EQ(layers.size(), c.fish + c.bubbles);
        for (std::size_t i = 0; i < layers.size(); ++i)
            EXPECT_EQ(layers[i]->animationKeys(), std::vector<std::string> { i < c.bubbles ? "rise" : "swim" });
    }
}

TEST(DockMotionArt, FishTakeTurnsInDirectionAndColour)
{
    double const w = 2000, h = 60;
    auto layers = art(w, h).fish();
    std::array<RGBAColor, 5> const palette { pink, pink.mixed({ 0xFF, 0x96, 0x3C, 255 }, 0.55), pink.mixed({ 0x5A, 0xBE, 0xFF, 255 }, 0.6),
        pink.mixed(RGBAColor::white, 0.4), pink.mixed({ 0xFF, 0xDC, 0x50, 255 }, 0.6) };
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The 18 bubbles of this strip come first. Directions repeat after two fish and colours
        // after five, so fish 5 is pink like fish 0 but swims the other way.
        auto const& fish = layers[18 + i];
        bool const right = i % 2 == 0;
        double const L = fish->bounds().width;
        EXPECT_GE(L, 0.44 * h);
        EXPECT_LE(L, 0.54 * h);
        EXPECT_EQ(fish->transform(), right ? platform::Transform3D::identity() : platform::Transform3D::scale(-1, 1, 1));
        EXPECT_EQ(shape(fish->sublayers().at(2))->fillColor(), cgColor(palette[i % 5]));
        // The layer itself is parked at awayX; the swim path is what brings it across the strip,
        // at the y stored in its position.
        EXPECT_EQ(fish->position().x, DockMotionArt::awayX);
        auto swim = swimOf(*fish, "swim");
        ASSERT_TRUE(swim);
        EXPECT_EQ(swim->calculationMode, platform::CalculationMode::paced);
        EXPECT_EQ(firstPoint(*swim), (Point { right ? -L : w + L, fish->position().y }));
        double const lastX = lastPoint(*swim).x;
        // The path may end a little further out than a body length, by less than 6: with L = 30 a
        // right swimmer ends at 2030 or more but under 2036. Both ends are outside the strip, so
        // the jump back to the start is out of sight.
        EXPECT_TRUE(right ? lastX >= w + L && lastX < w + L + 6 : lastX <= -L && lastX > -L - 6);
        auto group = fish->animation("swim");
        EXPECT_TRUE(std::isinf(group->repeatCount));
        // The group outlasts the swim by 0.5 to 4 seconds, a pause before each repeat. The time
        // offset starts a fish somewhere within its cycle.
        EXPECT_GE(group->duration - swim->duration, 0.5);
        EXPECT_LE(group->duration - swim->duration, 4.0);
        EXPECT_GE(group->timeOffset, 0);
        EXPECT_LE(group->timeOffset, group->duration);
        // The tail wags endlessly about its root.
        auto wag = as<platform::KeyframeAnimation>(fish->sublayers().at(0)->animation("wag"));
        ASSERT_TRUE(wag);
        EXPECT_TRUE(std::isinf(wag->repeatCount));
        EXPECT_EQ(fish->sublayers().at(0)->position(), (Point { -0.26 * L, 0 }));
    }
}

TEST(DockMotionArt, BiggerFishSwimLongerButNotWider)
{
    // Equal seeds make the two scenes comparable fish by fish. A larger body has further to go,
    // since the path runs from L outside one edge to L outside the other: 660 for L = 30, 720 for
    // L = 60.
    auto small = art(600, 60, 1, 3).fish();
    auto large = art(600, 60, 2, 3).fish();
    // Index 5 skips the bubbles of a 600 wide strip.
    for (std::size_t i = 5; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(large[i]->bounds().width, 2 * small[i]->bounds().width, 1e-9);
        EXPECT_GT(swimOf(*large[i], "swim")->duration, swimOf(*small[i], "swim")->duration);
        EXPECT_EQ(large[i]->position().y, small[i]->position().y);
    }
}

TEST(DockMotionArt, HeartsRiseFromTheLowerEdge)
{
    auto layers = art(600, 60, 1.5).hearts();
    ASSERT_EQ(layers.size(), 1u);
    auto emitter = std::dynamic_pointer_cast<platform::EmitterLayer>(layers.front());
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->frame(), (platform::Rect { 0, 0, 600, 60 }));
    EXPECT_EQ(emitter->emitterPosition(), (Point { 300, 1 }));
    EXPECT_EQ(emitter->emitterSize(), (platform::Size { 600, 1 }));
    auto const cell = emitter->emitterCells().at(0);
    EXPECT_FLOAT_EQ(cell.birthRate, 6);
    EXPECT_FLOAT_EQ(cell.lifetime, 5);
    EXPECT_FLOAT_EQ(cell.alphaSpeed, -0.12f);
    EXPECT_DOUBLE_EQ(cell.velocity, 15);
    // The scale is relative to the 32 pixel picture: 36 / 32 * 1.5 = 1.6875, and 32 * 1.6875 = 54,
    // which is 0.6 of the height times the size.
    EXPECT_DOUBLE_EQ(cell.scale, 0.6 * 60 / 32 * 1.5);
    EXPECT_DOUBLE_EQ(cell.emissionLongitude, std::numbers::pi / 2);
    EXPECT_EQ(cell.color, cgColor(pink));
    EXPECT_EQ(cell.contents, DockMotionArt::heartPicture());
}

TEST(DockMotionArt, PicturesAreDrawnOnceAndLookLikeThemselves)
{
    auto const& heart = DockMotionArt::heartPicture();
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->width, 32);
    // Rows run from the top: the point is at the bottom, the notch at the top middle.
    EXPECT_EQ(heart->pixel(16, 32 - 6)[3], 255);
    EXPECT_EQ(heart->pixel(16, 32 - 27)[3], 0);
    EXPECT_EQ(heart->pixel(9, 32 - 24)[3], 255);
    // Equal addresses show that the call returns a reference to one kept picture, so drawing
    // happens once and cells can share it.
    EXPECT_EQ(&DockMotionArt::heartPicture(), &heart);

    auto const& crystal = DockMotionArt::crystalPicture();
    ASSERT_TRUE(crystal);
    EXPECT_EQ(crystal->width, 64);
    EXPECT_EQ(crystal->pixel(32, 32 - 20)[3], 255);
    EXPECT_EQ(crystal->pixel(2, 2)[3], 0);

    auto flake = DockMotionArt::flakePicture();
    ASSERT_TRUE(flake);
    EXPECT_GT(flake->pixel(16, 16)[3], 230);
    EXPECT_EQ(flake->pixel(0, 0)[3], 0);
}

TEST(DockMotionArt, KoiCountsPatternsAndDirections)
{
    struct Case {
        double w;
        std::vector<RGBAColor> bases;
    };
    RGBAColor const white { 0xFA, 0xF6, 0xEE, 255 }, gold { 0xEC, 0xB4, 0x3C, 255 }, ink { 0x1E, 0x1C, 0x20, 255 };
    Case const cases[] = {
        { 600, { white, gold, white } },
        { 1000, { white, gold, white, ink, white } },
        { 200, { white, gold, white } },
    };
    double const h = 60;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.w);
        auto layers = art(c.w, h).koiPond();
        std::size_t const n = c.bases.size();
        // The order is a gradient, n koi, one caustics layer, five ripples and eight pads. The
        // next test's fixed indexes follow from this: with three koi the caustics are at 4,
        // ripples start at 5 and pads run from 10 to 17.
        ASSERT_EQ(layers.size(), 1 + n + 1 + 5 + 8);
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::GradientLayer>(layers[0]));
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            auto const& koi = layers[1 + i];
            auto inner = koi->sublayers().at(0);
            auto painted = inner->sublayers().at(3);
            ASSERT_TRUE(painted->mask());
            EXPECT_EQ(shape(painted->sublayers().at(0))->fillColor(), cgColor(c.bases[i]));
            auto swim = swimOf(*koi, "swim");
            ASSERT_TRUE(swim);
            EXPECT_EQ(swim->rotationMode, platform::RotationMode::rotateAuto);
            EXPECT_EQ(firstPoint(*swim).x < 0, i % 2 == 0);
            // The tail sways six times further, a quarter beat ahead.
            auto body = as<platform::KeyframeAnimation>(inner->animation("beat"));
            auto tail = as<platform::KeyframeAnimation>(inner->sublayers().at(2)->animation("beat"));
            ASSERT_TRUE(body && tail);
            EXPECT_DOUBLE_EQ(std::get<double>(body->values[1]), 0.06);
            EXPECT_DOUBLE_EQ(std::get<double>(tail->values[1]), 0.38);
            EXPECT_DOUBLE_EQ(tail->timeOffset, 0.25 * body->duration);
            EXPECT_EQ(body->duration, tail->duration);
        }
    }
}

TEST(DockMotionArt, PondLightRipplesAndPads)
{
    double const w = 600, h = 60;
    auto layers = art(w, h).koiPond();
    auto const& caustics = layers[4];
    EXPECT_EQ(caustics->bounds(), (platform::Rect { 0, 0, 780, 60 }));
    ASSERT_TRUE(caustics->contents());
    EXPECT_EQ(caustics->contents()->width, 1560);
    EXPECT_EQ(caustics->contents()->height, 120);
    auto drift = as<platform::BasicAnimation>(caustics->animation("drift"));
    // Centred on 228, the 780 wide layer spans -162 to 618, so the 600 wide pond stays covered at
    // this end. Reversing doubles the 15 second leg into a 30 second cycle.
    EXPECT_DOUBLE_EQ(std::get<double>(*drift->toValue), 300 - 72);
    EXPECT_TRUE(drift->autoreverses);
    EXPECT_DOUBLE_EQ(drift->duration * 2, 30);
    auto const& light = *caustics->contents();
    std::size_t bright = 0;
    for (std::size_t i = 0; i < light.bytes.size(); i += 4) {
        EXPECT_TRUE(light.bytes[i] == light.bytes[i + 3] && light.bytes[i + 1] == light.bytes[i + 3]);
        bright += light.bytes[i + 3] > 60 ? 1 : 0;
    }
    // Of 1560 * 120 = 187200 pixels, more than 3744 and fewer than 93600 must be bright: a net of
    // light, neither a blank sheet nor a flooded one.
    EXPECT_GT(bright, light.bytes.size() / 4 / 50);
    EXPECT_LT(bright, light.bytes.size() / 4 / 2);

    double const lines[] = { 0.13, 0.87, 0.5, 0.13, 0.87 };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto const& ripple = layers[5 + static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(ripple->position().y, lines[i] * h);
        // The ripple is invisible at rest, so it takes an animation to reveal it. Spread and fade
        // share one offset to stay in step; for the last ripple that is 5.2 seconds.
        EXPECT_EQ(ripple->opacity(), 0);
        EXPECT_DOUBLE_EQ(ripple->animation("spread")->timeOffset, 1.3 * i);
        EXPECT_DOUBLE_EQ(ripple->animation("fade")->timeOffset, 1.3 * i);
    }
    for (std::size_t i = 14; i < 18; ++i) {
        double const y = layers[i]->position().y;
        EXPECT_TRUE(std::abs(y - (0.06 * h)) < 1e-9 || std::abs(y - (0.94 * h)) < 1e-9) << y;
    }
    // Two big pads, each with a lotus.
    EXPECT_EQ(layers[10]->position(), (Point { 18, 0.42 * h }));
    EXPECT_EQ(layers[11]->sublayers().size(), 17u);
    EXPECT_EQ(layers[12]->position(), (Point { w - 18, 0.42 * h }));
}

TEST(DockMotionArt, AGustBlowsEveryLeafOneWayFromOutsideToOutside)
{
    double const w = 600, h = 60;
    std::set<bool> directions;
    for (int g = 0; g < 8; ++g) {
        SCOPED_TRACE(g);
        auto gust = art(w, h, 1, 100 + g).gust(50);
        EXPECT_EQ(gust->name(), "leaves");
        auto const& holders = gust->sublayers();
        ASSERT_GE(holders.size(), 14u);
        ASSERT_LE(holders.size(), 19u);
        std::set<bool> rightward, spinsDown;
        for (auto const& holder : holders) {
            auto blow = as<platform::KeyframeAnimation>(holder->animation("blow"));
            auto spin = as<platform::BasicAnimation>(holder->animation("spin"));
            auto flip = as<platform::KeyframeAnimation>(holder->sublayers().at(0)->animation("flip"));
            ASSERT_TRUE(blow && spin && flip);
            // The leaf hangs half its length back in its holder, so the holder spins it about the
            // middle; doubling that offset recovers the length.
            double const L = -2 * holder->sublayers().at(0)->position().x;
            EXPECT_GE(L, 13.2 - 1e-9);
            EXPECT_LE(L, 18 + 1e-9);
            double const x0 = firstPoint(*blow).x, x1 = lastPoint(*blow).x;
            bool const right = x0 < x1;
            rightward.insert(right);
            // Measuring from the right edge for leftward leaves lets one check serve both ways.
            // With L = 15 a rightward leaf goes from -30 to 630 or beyond, a leftward one from 630
            // to -30 or beyond.
            EXPECT_NEAR(right ? x0 : w - x0, -2 * L, 1e-9);
            EXPECT_GE(right ? x1 : w - x1, w + (2 * L));
            spinsDown.insert(std::get<double>(*spin->toValue) < std::get<double>(*spin->fromValue));
            EXPECT_GE(blow->beginTime, 50.05);
            EXPECT_LE(blow->beginTime, 52.55);
            // Blow, spin and flip must start at the same instant. Filling backwards holds their
            // first values until then, so a leaf waiting for its turn stands at the start of its
            // path, outside the strip.
            for (auto const* a : { static_cast<platform::Animation const*>(blow.get()), static_cast<platform::Animation const*>(spin.get()),
                     static_cast<platform::Animation const*>(flip.get()) }) {
                EXPECT_EQ(a->beginTime, blow->beginTime);
                EXPECT_EQ(a->fillMode, platform::FillMode::backwards);
                EXPECT_EQ(a->preferredFrameRateRange, EpisodicLoops::frameRate);
            }
            // Rounding up keeps the flip going until the leaf is gone: a 5 second blow with a 0.8
            // second flip gives 6.25, so 7 rounds.
            EXPECT_DOUBLE_EQ(flip->repeatCount, std::ceil(blow->duration / flip->duration));
            EXPECT_EQ(holder->position().x, DockMotionArt::visitorAwayX);
        }
        EXPECT_EQ(rightward.size(), 1u);
        // Rightward leaves turn through falling angles and leftward ones through rising angles, so
        // each rolls the way it travels.
        EXPECT_EQ(spinsDown, rightward);
        directions.insert(*rightward.begin());
    }
    // Both directions must turn up among these eight fixed seeds, so a change in the order or
    // number of random draws can upset this check even when the motion is right.
    EXPECT_EQ(directions.size(), 2u);
}

TEST(DockMotionArt, CrystalSnowGlintsOnTheDriftUnderFallingSnow)
{
    struct Case {
        double w;
        std::size_t glints;
        float flakes;
        float crystals;
    };
    // Both rates grow with width: 600 / 30 = 20 flakes and 0.7 * 600 / 60 = 7 crystals; at 400
    // they are about 13.3 and 4.67.
    Case const cases[] = { { 600, 8, 20, 7 }, { 400, 6, 400.0f / 30, 0.7f * 400 / 60 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.w);
        double const h = 60;
        auto layers = art(c.w, h).crystalSnow();
        ASSERT_EQ(layers.size(), 3 + c.glints);
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::GradientLayer>(layers[0]));
        auto drift = layers[1];
        EXPECT_EQ(drift->frame(), (platform::Rect { 0, -1, c.w, 12 }));
        EXPECT_EQ(shape(drift->mask())->path()->elements().front().points[0], (Point { 0, 0 }));
        for (std::size_t i = 2; i < 2 + c.glints; ++i) {
            auto const& glint = layers[i];
            double const x = glint->position().x;
            // Glints follow a sine wave between 0.09 and 0.17 of the height, 5.4 to 10.2 here.
            // That stays below the top of the drift's frame at -1 + 12 = 11.
            EXPECT_NEAR(glint->position().y, h * (0.13 + (0.04 * std::sin(x / (0.8 * h)))), 1e-9);
            EXPECT_TRUE(std::isinf(glint->animation("glint")->repeatCount));
        }
        auto snow = std::dynamic_pointer_cast<platform::EmitterLayer>(layers.back());
        ASSERT_TRUE(snow);
        auto cells = snow->emitterCells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_FLOAT_EQ(cells[0].birthRate, c.flakes);
        EXPECT_FLOAT_EQ(cells[1].birthRate, c.crystals);
        EXPECT_EQ(cells[0].color, cgColor(pink.mixed(RGBAColor::white, 0.85)));
        EXPECT_EQ(snow->emitterPosition(), (Point { c.w / 2, h - 1 }));
    }
}

TEST(DockMotionArt, ButterfliesFlyOneWayTiltedAndFlapAllTheWay)
{
    double const w = 600, h = 60;
    std::set<int> counts;
    for (int v = 0; v < 12; ++v) {
        SCOPED_TRACE(v);
        auto flight = art(w, h, 1, 200 + v).flutter(10);
        EXPECT_EQ(flight->name(), "butterflies");
        auto const& flyers = flight->sublayers();
        counts.insert(static_cast<int>(flyers.size()));
        std::set<bool> rightward;
        for (std::size_t i = 0; i < flyers.size(); ++i) {
            auto const& butterfly = flyers[i];
            auto move = as<platform::KeyframeAnimation>(butterfly->animation("flutter"));
            auto wings = butterfly->sublayers().at(0);
            auto flap = as<platform::KeyframeAnimation>(wings->animation("flap"));
            ASSERT_TRUE(move && flap);
            bool const right = firstPoint(*move).x < lastPoint(*move).x;
            rightward.insert(right);
            EXPECT_NEAR(platform::Transform2DParts::of(butterfly->transform()).rotation, right ? -0.25 : 0.25, 1e-9);
            EXPECT_DOUBLE_EQ(flap->repeatCount, std::ceil(move->duration / flap->duration));
            // The fore wing of the left side shows the butterfly's colour.
            auto const expected = std::array { pink, pink.mixed({ 0xFF, 0xC8, 0x46, 255 }, 0.6), pink.mixed({ 0x78, 0xAA, 0xFF, 255 }, 0.6),
                pink.mixed(RGBAColor::white, 0.35) }[i % 4];
            EXPECT_EQ(shape(wings->sublayers().at(1))->fillColor(), cgColor(expected));
            // The fore wings reach 0.95 of the half-span out on each side.
            double const reach = shape(wings->sublayers().at(5))->path()->boundingBox().maxX();
            EXPECT_GE(reach, 0.95 * 36 / 2 - 1e-9);
            EXPECT_LE(reach, 1.1 * 43.2 / 2 + 1e-9);
            EXPECT_GE(move->beginTime, 10.05);
            EXPECT_LE(move->beginTime, 13.05);
        }
        EXPECT_EQ(rightward.size(), 1u);
    }
    // Each count from 3 to 5 must turn up among the twelve seeds and no other may, so this too
    // hangs on the order of random draws.
    EXPECT_EQ(counts, (std::set<int> { 3, 4, 5 }));
}

TEST(DockMotionArt, TheSameSeedBuildsTheSameArt)
{
    auto a = art(600, 60, 1, 5).fish();
    auto b = art(600, 60, 1, 5).fish();
    auto c = art(600, 60, 1, 6).fish();
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->position(), b[i]->position());
        // Bubbles have no swim, so both sides become nullopt and compare equal; for fish the whole
        // paths are compared.
        EXPECT_EQ(swimOf(*a[i], "swim") ? swimOf(*a[i], "swim")->path : std::nullopt, swimOf(*b[i], "swim") ? swimOf(*b[i], "swim")->path : std::nullopt);
        differs = differs || a[i]->position() != c[i]->position();
    }
    EXPECT_TRUE(differs);
}
