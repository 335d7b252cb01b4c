/*
 * Checks how particle effects are set up from an effect kind and a view size. The width gives a
 * density that scales birth rates, the cell builders turn density and height into cells, and
 * makeEmitter places them on a layer that reaches 40 points beyond the view on each side.
 * Positions here are in that larger layer, so view coordinates are shifted by 40. A time offset
 * starts an effect as if it had already been running.
 */
#include "TavraRender/EffectEmitters.hpp"

#include "TavraRender/EffectParticleImages.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using platform::EmitterCell;

namespace {

float birthTotal(std::vector<EmitterCell> const& cells)
{
    float total = 0;
    for (auto const& cell : cells)
        total += cell.birthRate;
    return total;
}

}

TEST(EffectEmitters, DensityFollowsWidthFromFourHundredPoints)
{
    // Density is the width divided by 1500, with widths below 400 treated as 400. A 100-point view
    // thus gets 0.267, the same as a 400-point one.
    EXPECT_FLOAT_EQ(EffectEmitters::density(100), 400.0F / 1500);
    EXPECT_FLOAT_EQ(EffectEmitters::density(400), 0.26666667F);
    EXPECT_FLOAT_EQ(EffectEmitters::density(1500), 1);
    // The same floor seen from outside: views 200 and 400 points wide must give equally many
    // particles in total.
    auto narrow = EffectEmitters::makeEmitter(EffectKind::bubbles, { 200, 600 });
    auto four = EffectEmitters::makeEmitter(EffectKind::bubbles, { 400, 600 });
    EXPECT_FLOAT_EQ(birthTotal(narrow->emitterCells()), birthTotal(four->emitterCells()));
}

TEST(EffectEmitters, SnowFillsTheScreenFromItsLongestLifetime)
{
    auto cells = EffectEmitters::snowCells(1, 1000);
    ASSERT_EQ(cells.size(), 12U);
    // The slowest flake covers the height plus 60 points at 20 points a second, with 15 percent to
    // spare: 1.15 × 1060 ÷ 20 = 60.95 seconds. A shorter life would let flakes vanish before the
    // bottom.
    EXPECT_FLOAT_EQ(cells[0].lifetime, static_cast<float>(1.15 * 1060 / 20));
    EXPECT_FLOAT_EQ(cells[0].birthRate, 7.0F / 3);
    EXPECT_EQ(cells[0].xAcceleration, -0.15);
    EXPECT_EQ(cells[2].xAcceleration, 0.15);
    EXPECT_EQ(cells[6].xAcceleration, -0.3);
    EXPECT_EQ(cells[11].emissionRange, 0.35);
    for (auto const& cell : cells) {
        EXPECT_EQ(cell.emissionLongitude, EffectParticleImages::down);
        EXPECT_TRUE(cell.contents);
        EXPECT_EQ(cell.minificationFilter, platform::ScalingFilter::trilinear);
        EXPECT_FLOAT_EQ(cell.minificationFilterBias, -0.5F);
    }

    auto snow = EffectEmitters::makeEmitter(EffectKind::snow, { 1440, 1000 });
    // The offset equals the longest lifetime, so the first frame already has snow from top to
    // bottom.
    EXPECT_NEAR(snow->timeOffset(), 60.95, 1e-3);
    EXPECT_EQ(snow->frame(), (platform::Rect { -40, -40, 1520, 1080 }));
    // 760 is the view's middle, 720, plus the 40-point shift. 1060 lies 20 points above the view's
    // top edge, which is at 1040 in the layer, so flakes are born out of sight.
    EXPECT_EQ(snow->emitterPosition(), (platform::Point { 760, 1060 }));
    EXPECT_EQ(snow->emitterSize(), (platform::Size { 1.1 * 1440, 2 }));
    EXPECT_EQ(snow->emitterShape(), platform::EmitterShape::rectangle);
    EXPECT_EQ(snow->actions(), (std::set<std::string> { "birthRate", "hidden" }));
    auto sway = std::dynamic_pointer_cast<platform::BasicAnimation const>(snow->animation("sway"));
    ASSERT_TRUE(sway);
    // Being additive, the sway is added to the layer's position instead of replacing it. Reversing
    // on its own, it returns without a jump.
    EXPECT_TRUE(sway->additive);
    EXPECT_TRUE(sway->autoreverses);
    EXPECT_EQ(sway->fromValue, platform::AnimationValue(-14.0));

    // A height of 3000 would need 1.15 × 3060 ÷ 20, about 176 seconds, so the offset stops at its
    // limit of 90.
    EXPECT_DOUBLE_EQ(EffectEmitters::makeEmitter(EffectKind::snow, { 1440, 3000 })->timeOffset(), 90);
}

TEST(EffectEmitters, EachKindIsPlacedAsItMoves)
{
    struct Case {
        EffectKind kind;
        platform::Point position;
        platform::Size size;
        std::size_t cells;
        bool sways;
    };
    double const w = 1000;
    double const h = 600;
    // With the 40-point shift, falling kinds start at 660, 20 points above a 600-point view, and
    // rising kinds at 20, the same distance below it. Dandelions and sand start 20 points left of
    // the view, from a source 2 points wide and 480 or 300 high.
    for (auto const& c : std::vector<Case> {
             { EffectKind::rain, { 540, 660 }, { 1100, 2 }, 2, false },
             { EffectKind::petals, { 540, 660 }, { 1100, 2 }, 6, true },
             { EffectKind::leaves, { 540, 660 }, { 1100, 2 }, 18, true },
             { EffectKind::bubbles, { 540, 20 }, { 1000, 2 }, 3, true },
             { EffectKind::hearts, { 540, 20 }, { 1000, 2 }, 3, false },
             { EffectKind::embers, { 540, 20 }, { 1000, 2 }, 1, false },
             { EffectKind::shootingStars, { 460, 520 }, { 840, 204 }, 1, false },
             { EffectKind::dandelions, { 20, 400 }, { 2, 480 }, 1, false },
             { EffectKind::sand, { 20, 196 }, { 2, 300 }, 2, false },
         }) {
        SCOPED_TRACE(std::string(platform::rawValue(c.kind)));
        auto layer = EffectEmitters::makeEmitter(c.kind, { w, h });
        EXPECT_NEAR(layer->emitterPosition().x, c.position.x, 1e-9);
        EXPECT_NEAR(layer->emitterPosition().y, c.position.y, 1e-9);
        EXPECT_NEAR(layer->emitterSize().width, c.size.width, 1e-9);
        EXPECT_NEAR(layer->emitterSize().height, c.size.height, 1e-9);
        EXPECT_EQ(layer->emitterCells().size(), c.cells);
        EXPECT_EQ(layer->animation("sway") != nullptr, c.sways);
        EXPECT_LE(layer->timeOffset(), 90);
    }
    auto stars = EffectEmitters::makeEmitter(EffectKind::shootingStars, { w, h });
    EXPECT_EQ(stars->emitterMode(), platform::EmitterMode::surface);
    EXPECT_EQ(stars->renderMode(), platform::EmitterRenderMode::additive);
    // The float literal is deliberate: 0.85F widened to double is not the double 0.85, and the gap
    // is larger than this comparison allows.
    EXPECT_DOUBLE_EQ(stars->timeOffset(), 0.85F);
}

TEST(EffectEmitters, ShortViewsGetMoreStreaksAndEmbers)
{
    EXPECT_FLOAT_EQ(EffectEmitters::streakCell(EffectEmitters::density(1000), { 1000, 250 }).birthRate, 0.6F);
    EXPECT_FLOAT_EQ(EffectEmitters::streakCell(1, { 1500, 900 }).birthRate, 0.3F);
    // Below 600 points the ember rate grows as the height shrinks, doubling at 300. Above 600 it
    // stays level, as the 900-point case shows.
    EXPECT_FLOAT_EQ(EffectEmitters::emberCell(1, 300).birthRate, 2 * EffectEmitters::emberCell(1, 600).birthRate);
    EXPECT_FLOAT_EQ(EffectEmitters::emberCell(1, 900).birthRate, EffectEmitters::emberCell(1, 600).birthRate);
    EXPECT_EQ(EffectEmitters::emberCell(1, 600).emitterCells.size(), 1U);
}

TEST(EffectEmitters, SandGustsSwingItsTwoNamedCells)
{
    auto sand = EffectEmitters::makeEmitter(EffectKind::sand, { 1500, 800 });
    auto cells = sand->emitterCells();
    ASSERT_EQ(cells.size(), 2U);
    // The names matter: the gust animations reach a cell through a key path that contains its
    // name, so renaming a cell alone would leave its animation without a target.
    EXPECT_EQ(cells[0].name, "grain");
    EXPECT_EQ(cells[1].name, "haze");
    for (auto const& cell : cells) {
        auto gusts = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(sand->animation("gusts-" + cell.name));
        ASSERT_TRUE(gusts) << cell.name;
        EXPECT_EQ(gusts->keyPath, "emitterCells." + cell.name + ".birthRate");
        EXPECT_EQ(gusts->duration, 11);
        ASSERT_EQ(gusts->values.size(), 6U);
        EXPECT_NEAR(std::get<double>(gusts->values[3]), 1.4 * cell.birthRate, 1e-5);
        EXPECT_EQ(gusts->keyTimes, (std::vector<double> { 0, 0.18, 0.35, 0.55, 0.8, 1 }));
    }
    auto const begin = sand->resolvedBeginTime("gusts-grain");
    ASSERT_TRUE(begin);
    // The fourth keyframe sits at 0.55 of 11 seconds, 6.05 seconds after the start. The grain rate
    // of 60 must then read 1.4 × 60 = 84. Going through mediaTime puts the moment on the layer's
    // own time, which the offset has moved.
    auto atStart = sand->presentationValue("emitterCells.grain.birthRate", sand->mediaTime(*begin + 11 * 0.55));
    ASSERT_TRUE(atStart);
    EXPECT_NEAR(std::get<double>(*atStart), 1.4 * 60, 1e-3);
}

TEST(EffectEmitters, FoliageRowsSpreadOverTheirSprites)
{
    auto leaves = EffectEmitters::foliageCells(EffectEmitters::Foliage::leaves, 1, 600);
    // Eighteen cells are two rows of nine sprites. Each row's share of the rate is divided among
    // its sprites: 0.45 × 4 ÷ 9 = 0.2 in the first and 0.55 × 4 ÷ 9 ≈ 0.244 in the second. Adding
    // a sprite therefore does not make more leaves.
    ASSERT_EQ(leaves.size(), 18U);
    EXPECT_FLOAT_EQ(leaves[0].birthRate, 0.45F * 4 / 9);
    EXPECT_FLOAT_EQ(leaves[9].birthRate, 0.55F * 4 / 9);
    EXPECT_DOUBLE_EQ(leaves[0].xAcceleration, -0.6 * 38 / 50);
    EXPECT_DOUBLE_EQ(leaves[11].xAcceleration, 0.6 * 62 / 50);
    EXPECT_EQ(leaves[1].spin, -0.7);
    EXPECT_FLOAT_EQ(leaves[0].greenRange, 0.16F);
    auto petals = EffectEmitters::foliageCells(EffectEmitters::Foliage::petals, 1, 600);
    // Petals have three sprites a row, so a cell in the first row gets 0.45 × 7 ÷ 3 = 1.05.
    ASSERT_EQ(petals.size(), 6U);
    EXPECT_FLOAT_EQ(petals[0].birthRate, 0.45F * 7 / 3);
}
