/*
 * Sets up particle emitters for the weather and seasonal effects: which pictures fly, how many,
 * how fast and from where. makeEmitter() takes a density from the view's width, gets the cells for
 * the kind, places the emitter, and then adds gusts or sway and a head start. Cells that must
 * cross the view derive their lifetime from the distance and a speed near the slow end of their
 * range, so that slow particles do not vanish halfway. Hearts, embers and streaks have fixed
 * lifetimes and fade out instead.
 */
#include "TavraRender/EffectEmitters.hpp"

#include "TavraRender/EffectParticleImages.hpp"
#include "TavraRender/EmitterCellSprite.hpp"
#include "TavraRender/ParticleArt.hpp"
#include "TavraRender/ParticleArtDrawing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavras {

namespace {

    using platform::EmitterCell;

    // Angles are in radians with y growing upwards and 0 pointing right, so a small negative angle
    // such as the seeds' −0.14 flies right and slightly down.
    constexpr double up = std::numbers::pi / 2;

    using particleart::gray;
    using particleart::rgb;

    // Long enough to cross the view and its margins a little slower than the cell flies.
    float crossingLifetime(double crossing, double speed) { return static_cast<float>(1.15 * (crossing + 60) / speed); }

    EmitterCell softDotCell()
    {
        EmitterCell cell;
        cell.contents = EffectParticleImages::softDot();
        cell.contentsScale = 1;
        return cell;
    }

    void append(std::vector<EmitterCell>& cells, std::vector<EmitterCell> const& more) { cells.insert(cells.end(), more.begin(), more.end()); }

    void addGusts(platform::EmitterLayer& layer, EmitterCell const& cell)
    {
        // The key path finds the cell by its name, so a cell with gusts needs a name that no other
        // cell in the layer has.
        platform::KeyframeAnimation gusts("emitterCells." + cell.name + ".birthRate");
        // Shares of the cell's own rate: a grain rate of 60 swings between 18 and 84. The first
        // and last are equal, so the loop restarts without a jump, and each value needs its key
        // time below.
        for (double factor : { 0.3, 1.0, 0.5, 1.4, 0.35, 0.3 })
            gusts.values.emplace_back(factor * cell.birthRate);
        gusts.keyTimes = { 0, 0.18, 0.35, 0.55, 0.8, 1 };
        gusts.duration = 11;
        gusts.repeatCount = std::numeric_limits<double>::infinity();
        layer.add(gusts, "gusts-" + cell.name);
    }

}

float EffectEmitters::density(double width)
{
    // 1 for a view 1500 wide. Views of 400 or less all get about 0.27, so narrow ones don't look
    // empty.
    return static_cast<float>(std::max(400.0, width)) / 1500.0F;
}

// Splits one cell into three streams pushed left, not at all and right. Each has a third of the
// rate, so the total stays the same. An xAcceleration set on the cell before is overwritten.
std::vector<EmitterCell> EffectEmitters::drifting(EmitterCell const& cell, double x)
{
    std::vector<EmitterCell> cells;
    for (double push : { -x, 0.0, x }) {
        EmitterCell copy = cell;
        copy.birthRate = cell.birthRate / 3;
        copy.xAcceleration = push;
        cells.push_back(std::move(copy));
    }
    return cells;
}

platform::BasicAnimation EffectEmitters::swaying(double x)
{
    platform::BasicAnimation sway("position.x");
    sway.fromValue = -x;
    sway.toValue = x;
    // Additive, so the values are offsets from the layer's own position; otherwise the layer would
    // jump to around x = 0.
    sway.additive = true;
    // One way only: with the way back a full sway takes 14 seconds.
    sway.duration = 7;
    sway.autoreverses = true;
    sway.repeatCount = std::numeric_limits<double>::infinity();
    sway.timingFunction = platform::TimingFunction::easeInEaseOut();
    return sway;
}

std::vector<EmitterCell> EffectEmitters::snowCells(float rate, double crossing)
{
    // Settings shared by all the snow. Some cells below overwrite alphaRange or emissionRange,
    // which works only after this call.
    auto snow = [](Sprite const& sprite, double alpha) {
        EmitterCell cell = cellShowing(sprite);
        cell.emissionLongitude = EffectParticleImages::down;
        cell.emissionRange = 0.25;
        cell.alphaRange = 0.25F;
        cell.color = rgb(0.97, 0.98, 1.0, alpha);
        return cell;
    };

    EmitterCell dust = snow(ParticleArt::snowDust(), 0.65);
    dust.birthRate = 7 * rate;
    dust.velocity = 24;
    dust.velocityRange = 4;
    dust.scale = 0.75;
    dust.scaleRange = 0.25;
    // 20 is the slowest speck, 24 less the range of 4. In a view 940 high that makes 1.15 * 1000 /
    // 20 = 57.5 seconds.
    dust.lifetime = crossingLifetime(crossing, 20);

    EmitterCell flake = snow(ParticleArt::circlingFlake(), 0.95);
    flake.birthRate = 16 * rate;
    flake.velocity = 45;
    flake.velocityRange = 12;
    flake.scale = 0.7;
    flake.scaleRange = 0.25;
    flake.spinRange = 1.6;
    flake.lifetime = crossingLifetime(crossing, 33);

    std::vector<EmitterCell> cells = drifting(dust, 0.15);
    // Small pushes add up: after 20 seconds 0.3 has moved a flake 0.5 * 0.3 * 400 = 60 points
    // sideways.
    append(cells, drifting(flake, 0.3));

    static constexpr std::array designs { CrystalDesign::dendrite, CrystalDesign::plate, CrystalDesign::fern, CrystalDesign::star };
    static constexpr std::array pushes { -0.3, 0.3, 0.0, 0.2 };
    // Designs and pushes are paired by index, so both arrays must keep the same length. Each
    // crystal has the full 1.4 rate, 5.6 for the four together.
    for (std::size_t i = 0; i < designs.size(); ++i) {
        EmitterCell crystal = snow(ParticleArt::crystal(designs[i], 16, 3), 0.95);
        crystal.birthRate = 1.4F * rate;
        crystal.velocity = 40;
        crystal.velocityRange = 15;
        crystal.scale = 0.62;
        crystal.scaleRange = 0.18;
        crystal.spinRange = 0.9;
        crystal.xAcceleration = pushes[i];
        crystal.lifetime = crossingLifetime(crossing, 30);
        cells.push_back(std::move(crystal));
    }

    EmitterCell bokeh = snow(ParticleArt::bokeh(), 0.5);
    // At rate 1 one of these comes about every 3 seconds, and the large crystal below every 4.
    bokeh.birthRate = 0.3F * rate;
    bokeh.velocity = 85;
    bokeh.velocityRange = 25;
    bokeh.scale = 0.65;
    bokeh.scaleRange = 0.3;
    bokeh.xAcceleration = 1.2;
    bokeh.alphaRange = 0.2F;
    bokeh.lifetime = crossingLifetime(crossing, 60);
    cells.push_back(std::move(bokeh));

    EmitterCell large = snow(ParticleArt::crystal(CrystalDesign::dendrite, 28, 3), 0.9);
    large.birthRate = 0.25F * rate;
    large.velocity = 70;
    large.velocityRange = 20;
    large.scale = 0.8;
    large.scaleRange = 0.25;
    large.spinRange = 2.4;
    large.emissionRange = 0.35;
    large.lifetime = crossingLifetime(crossing, 50);
    cells.push_back(std::move(large));
    return cells;
}

std::vector<EmitterCell> EffectEmitters::rainCells(float rate, double crossing)
{
    struct Drop {
        EffectParticleImages::Raindrop size;
        float birthRate;
        double velocity;
        double alpha;
    };
    std::vector<EmitterCell> cells;
    for (auto const& drop : { Drop { EffectParticleImages::Raindrop::small, 120 * rate, 750, 0.5 },
             Drop { EffectParticleImages::Raindrop::large, 45 * rate, 1150, 0.8 } }) {
        EmitterCell cell = cellShowing(EffectParticleImages::raindrop(drop.size));
        cell.birthRate = drop.birthRate;
        cell.velocity = drop.velocity;
        cell.velocityRange = 0.15 * drop.velocity;
        // The slant of the drop pictures.
        cell.emissionLongitude = EffectParticleImages::down - 0.12;
        // No spin is set: a turning drop would no longer point along its path.
        cell.scale = 1;
        cell.scaleRange = 0.2;
        cell.color = rgb(0.7, 0.78, 0.92, drop.alpha);
        cell.alphaRange = 0.2F;
        // 0.85 is what the velocity range leaves the slowest drop: 637.5 for the small one, or 1.8
        // seconds in a view 940 high. The floor of 1 guards the division and is not reached with
        // these speeds.
        cell.lifetime = crossingLifetime(crossing, std::max(1.0, 0.85 * drop.velocity));
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<EmitterCell> EffectEmitters::foliageCells(Foliage foliage, float rate, double crossing)
{
    struct View {
        double turn;
        bool back;
    };
    static constexpr std::array<View, 3> views { { { 1, false }, { 0.6, true }, { 0.3, true } } };
    bool const petals = foliage == Foliage::petals;
    std::vector<Sprite> sprites;
    if (petals) {
        for (auto const& view : views)
            sprites.push_back(ParticleArt::petal(view.turn, view.back));
    } else {
        for (LeafKind kind : LeafKinds::allCases) {
            for (auto const& view : views)
                sprites.push_back(ParticleArt::leaf(kind, 20, view.turn, view.back));
        }
    }
    // The rate is divided by the number of pictures, so another leaf kind adds variety without
    // adding leaves. At rate 1 the total is 7 petals or 4 leaves a second, and each petal cell of
    // the first row gets 0.45 * 7 / 3 = 1.05.
    auto const n = static_cast<float>(sprites.size());
    float const m = petals ? 7 : 4;
    float const greenRange = petals ? 0.06F : 0.16F;

    struct Row {
        float share;
        double velocity;
        double scale;
        double alpha;
    };
    std::vector<EmitterCell> cells;
    // Two depths: the first row is slower, smaller and fainter and reads as farther away. The
    // shares must add up to 1 to keep the total rate.
    for (auto const& row : { Row { 0.45F, 38, 0.65, 0.8 }, Row { 0.55F, 62, 1.05, 0.97 } }) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            EmitterCell cell = cellShowing(sprites[i]);
            cell.birthRate = row.share * m * rate / n;
            cell.velocity = row.velocity;
            cell.velocityRange = 0.4 * row.velocity;
            cell.emissionLongitude = EffectParticleImages::down;
            cell.emissionRange = 0.5;
            static constexpr std::array pushes { -0.6, 0.0, 0.6 };
            // Scaled with the speed, so the faster row is also pushed harder: 0.6 becomes 0.744 at
            // 62 and 0.456 at 38. Every leaf kind adds its three views in a row, so i % 3 is also
            // the view, and a given view always drifts the same way.
            cell.xAcceleration = pushes[i % 3] * row.velocity / 50;
            // Neighbouring pictures turn in opposite directions.
            cell.spin = i % 2 == 0 ? 0.7 : -0.7;
            cell.spinRange = 2.2;
            cell.scale = row.scale;
            cell.scaleRange = 0.3 * row.scale;
            cell.color = gray(1, row.alpha);
            cell.redRange = 0.08F;
            cell.greenRange = greenRange;
            cell.blueRange = 0.06F;
            cell.lifetime = crossingLifetime(crossing, std::max(1.0, 0.6 * row.velocity));
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

EmitterCell EffectEmitters::bubbleCell(float rate, double crossing)
{
    EmitterCell cell = cellShowing(ParticleArt::bubble());
    // The rate of all bubbles together; makeEmitter() splits this cell with drifting(), as it does
    // the heart's.
    cell.birthRate = 4 * rate;
    cell.velocity = 45;
    cell.velocityRange = 20;
    cell.emissionLongitude = up;
    cell.emissionRange = 0.3;
    cell.scale = 0.5;
    cell.scaleRange = 0.35;
    cell.color = gray(1, 0.85);
    cell.spinRange = 0.3;
    cell.lifetime = crossingLifetime(crossing, 35);
    return cell;
}

EmitterCell EffectEmitters::heartCell(float rate)
{
    EmitterCell cell = cellShowing(ParticleArt::heart());
    cell.color = rgb(1, 0.52, 0.66, 0.9);
    cell.redRange = 0.05F;
    cell.greenRange = 0.15F;
    cell.blueRange = 0.1F;
    cell.birthRate = 1.6F * rate;
    cell.velocity = 42;
    cell.velocityRange = 16;
    cell.emissionLongitude = up;
    cell.emissionRange = 0.35;
    cell.spinRange = 0.12;
    cell.scale = 0.62;
    cell.scaleRange = 0.22;
    cell.lifetime = 18;
    cell.lifetimeRange = 4;
    // Takes the alpha of 0.9 down to 0 in 18 seconds, the mean lifetime, so hearts fade away
    // instead of popping. At 42 points a second one has climbed about 756 by then.
    cell.alphaSpeed = -0.05F;
    return cell;
}

EmitterCell EffectEmitters::emberCell(float rate, double crossing)
{
    EmitterCell cell = softDotCell();
    cell.color = rgb(1, 0.56, 0.18, 1);
    cell.greenRange = 0.15F;
    // Short views get proportionally more embers.
    cell.birthRate = static_cast<float>(std::max(1.0, 600 / std::max(1.0, crossing)) * 9 * rate);
    cell.velocity = 65;
    cell.velocityRange = 30;
    cell.emissionLongitude = up;
    cell.emissionRange = 0.45;
    cell.xAcceleration = 5;
    cell.yAcceleration = 4;
    cell.scale = 0.16;
    cell.scaleRange = 0.08;
    cell.scaleSpeed = -0.015;
    cell.lifetime = 6;
    cell.lifetimeRange = 2.5F;
    // Over the mean life of 6 seconds alpha loses 0.96, and green falls from 0.56 to 0.2: the
    // ember reddens while it fades.
    cell.alphaSpeed = -0.16F;
    cell.greenSpeed = -0.06F;

    // Born from each flying ember, which leaves a short glowing trail. The rate is per ember and
    // so is not multiplied by the density again. Alpha 0.5 at −1.8 a second is gone after 0.28
    // seconds, the glow's mean lifetime.
    EmitterCell glow = softDotCell();
    glow.color = rgb(1, 0.76, 0.36, 0.5);
    glow.birthRate = 2.5F;
    glow.lifetime = 0.28F;
    glow.lifetimeRange = 0.12F;
    glow.scale = 0.38;
    glow.scaleRange = 0.15;
    glow.alphaSpeed = -1.8F;
    cell.emitterCells = { glow };
    return cell;
}

EmitterCell EffectEmitters::streakCell(float rate, platform::Size view)
{
    EmitterCell cell = cellShowing(EffectParticleImages::streak());
    cell.color = rgb(0.92, 0.95, 1, 1);
    cell.birthRate = 0.3F * rate;
    // Low views get at least 0.6 streaks a second, twice the usual rate at density 1.
    if (view.height < 300)
        cell.birthRate = std::max(cell.birthRate, 0.6F);
    cell.lifetime = 0.85F;
    cell.lifetimeRange = 0.25F;
    // Tied to the width, so a streak covers about 0.47 of the view in its 0.85 seconds whatever
    // the size.
    cell.velocity = 0.55 * view.width;
    cell.velocityRange = 0.15 * view.width;
    // Along the streak's own length, head first.
    cell.emissionLongitude = EffectParticleImages::streakAngle;
    cell.emissionRange = 0.03;
    cell.scale = 0.75;
    cell.scaleRange = 0.3;
    cell.alphaSpeed = -1.1F;
    return cell;
}

EmitterCell EffectEmitters::seedCell(float rate, double width)
{
    EmitterCell cell = cellShowing(EffectParticleImages::seed());
    cell.color = gray(1, 0.92);
    cell.alphaRange = 0.2F;
    cell.birthRate = 0.45F * rate;
    cell.velocity = 32;
    cell.velocityRange = 12;
    cell.emissionLongitude = -0.14;
    cell.emissionRange = 0.3;
    cell.spinRange = 0.3;
    cell.scale = 0.55;
    cell.scaleRange = 0.2;
    // 20 is the slowest seed, 32 less 12: a view 1480 wide gives 80 seconds.
    cell.lifetime = static_cast<float>((width + 120) / 20);
    return cell;
}

std::vector<EmitterCell> EffectEmitters::sandCells(float rate, double width)
{
    // Speed grows with the width, so the sand takes about as long to cross a wide view as a
    // narrower one. A width of 1500 gives 300 points a second; at 0.6 of that, the slowest grain,
    // the lifetime is about 8.8 seconds.
    double const speed = 0.2 * std::max(400.0, width);
    auto const lifetime = static_cast<float>((width + 80) / (0.6 * speed));

    EmitterCell grain = cellShowing(EffectParticleImages::grain());
    // addGusts() reaches the cell through this name, which has to differ from the one of the haze.
    grain.name = "grain";
    grain.color = rgb(0.88, 0.74, 0.52, 0.85);
    grain.redRange = 0.06F;
    grain.greenRange = 0.08F;
    grain.blueRange = 0.08F;
    grain.alphaRange = 0.3F;
    grain.birthRate = 60 * rate;
    grain.velocity = speed;
    grain.velocityRange = 0.4 * speed;
    grain.emissionLongitude = 0.04;
    grain.emissionRange = 0.1;
    // In the 5 seconds an average grain needs for 1500 points, this pull alone takes it down by
    // 175.
    grain.yAcceleration = -14;
    grain.scale = 0.5;
    grain.scaleRange = 0.3;
    grain.lifetime = lifetime;

    EmitterCell haze = softDotCell();
    haze.name = "haze";
    haze.color = rgb(0.9, 0.78, 0.58, 0.07);
    haze.birthRate = 2.5F * rate;
    haze.velocity = 0.8 * speed;
    haze.velocityRange = 0.25 * speed;
    haze.emissionLongitude = 0.02;
    haze.emissionRange = 0.06;
    haze.scale = 4;
    haze.scaleRange = 2;
    haze.lifetime = lifetime;
    return { grain, haze };
}

std::shared_ptr<platform::EmitterLayer> EffectEmitters::makeEmitter(EffectKind kind, platform::Size view)
{
    double const w = view.width;
    double const h = view.height;
    float const r = density(w);

    auto layer = platform::EmitterLayer::make();
    layer->setActions({ "birthRate", "hidden" });
    // Larger than the view by the margin on every side. The view's corner is therefore at (margin,
    // margin) in the layer, and emitter positions below add the margin to view coordinates.
    layer->setFrame({ -margin, -margin, w + (2 * margin), h + (2 * margin) });
    layer->setEmitterShape(platform::EmitterShape::rectangle);

    platform::Point const aboveTop { margin + (w / 2), margin + h + 20 };
    // Here 20 counts from the layer's lower edge, while aboveTop counts it from the top of the
    // view.
    platform::Point const belowBottom { margin + (w / 2), 20 };
    std::vector<EmitterCell> cells;
    double sway = 0;
    auto fallFromAbove = [&](std::vector<EmitterCell> made, double swayBy) {
        layer->setEmitterPosition(aboveTop);
        // Reaches past both sides of the view, by 75 points each at a width of 1500, so that sway
        // and drift leave no bare strip at the edges.
        layer->setEmitterSize({ 1.1 * w, 2 });
        cells = std::move(made);
        sway = swayBy;
    };
    auto riseFromBelow = [&](std::vector<EmitterCell> made, double swayBy) {
        layer->setEmitterPosition(belowBottom);
        layer->setEmitterSize({ w, 2 });
        cells = std::move(made);
        sway = swayBy;
    };

    // The number after the cells is the sway in points to either side; 0 adds no animation.
    switch (kind) {
    case EffectKind::snow: fallFromAbove(snowCells(r, h), 14); break;
    case EffectKind::rain: fallFromAbove(rainCells(r, h), 0); break;
    case EffectKind::petals: fallFromAbove(foliageCells(Foliage::petals, r, h), 22); break;
    case EffectKind::leaves: fallFromAbove(foliageCells(Foliage::leaves, r, h), 22); break;
    case EffectKind::bubbles: riseFromBelow(drifting(bubbleCell(r, h), 0.3), 10); break;
    case EffectKind::hearts: riseFromBelow(drifting(heartCell(r), 0.4), 0); break;
    case EffectKind::embers: riseFromBelow({ emberCell(r, h) }, 0); break;
    case EffectKind::shootingStars:
        // Streaks start inside the view, anywhere from its left edge to 0.84 of the width and
        // between 0.63 and 0.97 of the height.
        layer->setEmitterPosition({ margin + (0.42 * w), margin + (0.8 * h) });
        layer->setEmitterSize({ 0.84 * w, 0.34 * h });
        layer->setEmitterMode(platform::EmitterMode::surface);
        layer->setRenderMode(platform::EmitterRenderMode::additive);
        cells = { streakCell(r, view) };
        break;
    case EffectKind::dandelions:
        layer->setEmitterPosition({ 20, margin + (0.6 * h) });
        layer->setEmitterSize({ 2, 0.8 * h });
        cells = { seedCell(r, w) };
        break;
    case EffectKind::sand:
        // A thin upright line left of the view, from 0.01 to 0.51 of its height, so sand blows
        // through the lower half.
        layer->setEmitterPosition({ 20, margin + (0.26 * h) });
        layer->setEmitterSize({ 2, 0.5 * h });
        cells = sandCells(r, w);
        break;
    case EffectKind::fog:
    case EffectKind::clouds:
    case EffectKind::fireworks:
        // Never asked: these kinds are not particles.
        layer->setEmitterCells({ EmitterCell {} });
        return layer;
    }

    layer->setEmitterCells(cells);
    if (kind == EffectKind::sand) {
        for (auto const& cell : cells)
            addGusts(*layer, cell);
    }
    if (sway > 0)
        layer->add(swaying(sway), "sway");
    float longest = 0;
    for (auto const& cell : cells)
        longest = std::max(longest, cell.lifetime);
    // Starts the emitter as if it had been running for the longest mean lifetime, so the view is
    // already filled when it appears. Otherwise snow in a view 940 high would need almost a minute
    // to build up. The cap limits how far ahead it starts.
    layer->setTimeOffset(std::min(static_cast<double>(longest), longestHeadStart));
    return layer;
}

}
