/*
 * Simulates an emitter's particles in fixed steps of time and gives them as sprites at any moment.
 * A request first advances the simulation: the layer's changes are compared with those last built
 * from, the flattened cells and epochs are rebuilt if they differ, and the steps up to the asked
 * time are run. Each step drops the dead, then adds the births of parents and of the emitter.
 * Births draw their numbers from hashes of the seed, the cell's key and the step, so steps run
 * again with the same inputs give the same particles. Motion, size and color are then worked out
 * from each particle's age.
 */
#include "Platform/Compositor/EmitterSimulation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::platform {

namespace {

std::uint64_t mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Folds the values in one after another, so their order matters: swapping two gives another
// series.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0, std::uint64_t d = 0)
{
    return mix(mix(mix(mix(a) ^ b) ^ c) ^ d);
}

// The random draws of one birth, in a fixed order.
struct Draws {
    std::uint64_t state;
    double unit()
    {
        state = mix(state);
        // The top 53 bits, as many as a double holds exactly, give a number from 0 up to but not
        // including 1.
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    }
    double spread() { return (unit() * 2) - 1; }
};

double looped(MediaTiming const& timing, double time)
{
    if (!(timing.duration > 0))
        return time;
    MediaTiming held = timing;
    held.fillMode = FillMode::both;
    return held.simpleTime(time, timing.duration).value_or(time);
}

// The end is exclusive: a cell that begins at 1 and lasts 2 is active from 1 until just before 3.
// A duration of 0 or less never ends.
bool active(EmitterCell const& cell, double time)
{
    return time >= cell.beginTime && (cell.duration <= 0 || time < cell.beginTime + cell.duration);
}

}

std::uint32_t EmitterSimulation::flatten(EmitterCell const& cell, std::uint32_t& key)
{
    auto index = static_cast<std::uint32_t>(cells_.size());
    // Keys count a cell before its children, through the whole tree. The cell is reached by index
    // from here on, as the recursion grows `cells_` and may move its elements.
    cells_.push_back({ cell, {}, key++ });
    cells_.back().cell.emitterCells.clear();
    for (auto const& child : cell.emitterCells) {
        auto c = flatten(child, key);
        cells_[index].children.push_back(c);
    }
    return index;
}

// How long after a birth anything that came of it can still live: a child may be born at its
// parent's last moment, so the lives add up. Lifetime 2 with range 0.5 and children living 1 gives
// 3.5.
double EmitterSimulation::longestLife(std::uint32_t index) const
{
    auto const& flat = cells_[index];
    double own = std::max(0.0, static_cast<double>(flat.cell.lifetime) + std::abs(flat.cell.lifetimeRange));
    double child = 0;
    for (auto c : flat.children)
        child = std::max(child, longestLife(c));
    return own + child;
}

void EmitterSimulation::rebuild(EmitterLayer const& layer)
{
    changes_ = changesOf(layer);
    comparedRevision_ = latestRevision_;
    seed_ = layer.seed();
    shape_ = layer.emitterShape();
    size_ = layer.emitterSize();
    cells_.clear();
    epochs_.clear();
    particles_.clear();
    deathsInOrder_ = true;
    // Makes the next advance choose its first step anew and run forward from there.
    started_ = false;
    longest_ = 0;
    // Cells given to an emitter that had none count from its start, so that a
    // time offset set around the same moment pre-warms them.
    bool hadCells = false;
    double start = changes_.empty() ? 0 : changes_.front().layerTime;
    for (auto const& change : changes_) {
        // Each change numbers its cells from the same keys, so equal cells draw equally.
        std::uint32_t key = 0;
        // With changes at 0 without cells and at 3 with the first cells, both epochs start at 0,
        // and the search in `runStep` takes the later of the two.
        Epoch epoch { hadCells ? change.layerTime : start, change.birthRate, {} };
        for (auto const& cell : change.cells) {
            auto root = flatten(cell, key);
            epoch.roots.push_back(root);
            longest_ = std::max(longest_, longestLife(root));
        }
        hadCells = hadCells || !change.cells.empty();
        epochs_.push_back(std::move(epoch));
    }
    pictures_.clear();
    for (auto const& flat : cells_)
        if (flat.cell.contents)
            pictures_.push_back(flat.cell.contents);
    anyChildren_ = std::any_of(cells_.begin(), cells_.end(), [](FlatCell const& flat) { return !flat.children.empty(); });
}

EmitterSimulation::Inputs EmitterSimulation::inputsAt(EmitterLayer const& layer, Epoch const& epoch, double time) const
{
    Inputs inputs;
    inputs.looped = looped(layer.timing(), time);
    inputs.position = layer.emitterPosition();
    inputs.birthRate = epoch.birthRate;
    for (auto root : epoch.roots)
        inputs.cellRates.push_back(cells_[root].cell.birthRate);
    // The rates lie in the order of `epoch.roots`, which `runStep` relies on. Without animation
    // the layer's and the cells' own values stand.
    if (!layer.hasAnimationKeys())
        return inputs;
    auto animated = layer.animatedValuesAtLocalTime(inputs.looped);
    if (auto found = animated.find("emitterPosition"); found != animated.end())
        if (auto* p = std::get_if<Point>(&found->second))
            inputs.position = *p;
    if (auto found = animated.find("birthRate"); found != animated.end())
        if (auto* v = std::get_if<double>(&found->second))
            inputs.birthRate = static_cast<float>(*v);
    for (std::size_t i = 0; i < epoch.roots.size(); ++i) {
        auto const& name = cells_[epoch.roots[i]].cell.name;
        if (name.empty())
            continue;
        if (auto found = animated.find("emitterCells." + name + ".birthRate"); found != animated.end())
            if (auto* v = std::get_if<double>(&found->second))
                inputs.cellRates[i] = static_cast<float>(*v);
    }
    return inputs;
}

EmitterSimulation::Particle EmitterSimulation::born(FlatCell const& flat, std::uint32_t cellIndex, std::uint64_t id, double time, Point at,
    double angleBase) const
{
    auto const& c = flat.cell;
    // The order of draws below is part of the result: one added or moved changes every value drawn
    // after it for the same id. Draws are taken even where a range is 0, so setting one range
    // leaves the other values as they were.
    Draws draws { id };
    Particle p;
    p.id = id;
    p.birth = time;
    p.cell = cellIndex;
    p.life = static_cast<float>(std::max(0.0, c.lifetime + (c.lifetimeRange * draws.spread())));
    double speed = c.velocity + (c.velocityRange * draws.spread());
    // The emission range is the full width of the cone, half to each side, whereas the ranges used
    // with `spread` reach their whole value both ways.
    double angle = angleBase + c.emissionLongitude + (c.emissionRange * (draws.unit() - 0.5));
    p.x0 = static_cast<float>(at.x);
    p.y0 = static_cast<float>(at.y);
    p.vx = static_cast<float>(speed * std::cos(angle));
    p.vy = static_cast<float>(speed * std::sin(angle));
    p.ax = static_cast<float>(c.xAcceleration);
    p.ay = static_cast<float>(c.yAcceleration);
    p.scale0 = static_cast<float>(c.scale + (c.scaleRange * draws.spread()));
    p.scaleSpeed = static_cast<float>(c.scaleSpeed);
    p.spin = static_cast<float>(c.spin + (c.spinRange * draws.spread()));
    float const ranges[4] = { c.redRange, c.greenRange, c.blueRange, c.alphaRange };
    double const base[4] = { c.color.red, c.color.green, c.color.blue, c.color.alpha };
    float const speeds[4] = { c.redSpeed, c.greenSpeed, c.blueSpeed, c.alphaSpeed };
    for (int i = 0; i < 4; ++i) {
        p.color[i] = static_cast<float>(std::clamp(base[i] + (ranges[i] * draws.spread()), 0.0, 1.0));
        p.colorSpeed[i] = speeds[i];
    }
    return p;
}

// Adds what one parent sends out during step `k`. The span of births is the part of the step in
// which the parent lives and the child cell is active.
void EmitterSimulation::emitChildren(Particle const& parent, std::int64_t k)
{
    auto const& children = cells_[parent.cell].children;
    double const stepStart = static_cast<double>(k) * step, stepEnd = stepStart + step;
    double const death = parent.birth + parent.life;
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto const& child = cells_[children[i]];
        double from = parent.birth + child.cell.beginTime;
        double to = child.cell.duration > 0 ? std::min(death, from + child.cell.duration) : death;
        from = std::max(from, stepStart);
        to = std::min(to, stepEnd);
        if (!(to > from) || !(child.cell.birthRate > 0))
            continue;
        std::uint64_t key = mix(parent.id, i + 1, static_cast<std::uint64_t>(k));
        Draws draws { key };
        double expected = child.cell.birthRate * (to - from);
        // Adding a draw before rounding down keeps the average rate: 2.3 expected births give 3 in
        // about 30% of cases and otherwise 2.
        auto count = static_cast<std::int64_t>(std::floor(expected + draws.unit()));
        for (std::int64_t n = 0; n < count; ++n) {
            // Each birth falls at a random place in its own equal part of the span, so births stay
            // spread out.
            double t = from + ((static_cast<double>(n) + draws.unit()) / static_cast<double>(count) * (to - from));
            double age = t - parent.birth;
            // The child starts where its parent is at that moment, and takes nothing of its
            // velocity.
            Point at { parent.x0 + (parent.vx * age) + (0.5 * parent.ax * age * age), parent.y0 + (parent.vy * age) + (0.5 * parent.ay * age * age) };
            newborn_.push_back(born(child, children[i], mix(key, static_cast<std::uint64_t>(n)), t, at, 0));
        }
    }
}

void EmitterSimulation::runStep(EmitterLayer const& layer, std::int64_t k)
{
    double const stepStart = static_cast<double>(k) * step;
    auto dead = [&](Particle const& p) { return p.birth + p.life <= stepStart; };
    // While deaths are in order, stopping at the first survivor finds all the dead. Otherwise some
    // may lie behind it, and the sweep below looks at every particle and checks the order again.
    while (!particles_.empty() && dead(particles_.front()))
        particles_.pop_front();
    if (!deathsInOrder_) {
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
        deathsInOrder_ = std::is_sorted(particles_.begin(), particles_.end(),
            [](Particle const& a, Particle const& b) { return a.birth + a.life < b.birth + b.life; });
    }

    newborn_.clear();
    if (anyChildren_) {
        // Children gather in `newborn_`, since adding to `particles_` here would upset the loop
        // over it.
        for (auto const& p : particles_) {
            if (!cells_[p.cell].children.empty())
                emitChildren(p, k);
        }
    }

    // The current epoch is the last one starting at or before the step; before the first, nothing
    // is emitted.
    auto epoch = std::upper_bound(epochs_.begin(), epochs_.end(), stepStart, [](double t, Epoch const& e) { return t < e.from; });
    if (epoch != epochs_.begin()) {
        auto const& current = *std::prev(epoch);
        // Animation may raise a rate of 0, so only a layer without it can be skipped by its cells'
        // own rates.
        bool any = layer.hasAnimationKeys();
        for (auto root : current.roots)
            any = any || cells_[root].cell.birthRate > 0;
        if (any) {
            Inputs inputs = inputsAt(layer, current, stepStart);
            for (std::size_t i = 0; i < current.roots.size(); ++i) {
                auto const& flat = cells_[current.roots[i]];
                double rate = static_cast<double>(inputs.cellRates[i]) * inputs.birthRate;
                if (!(rate > 0) || !active(flat.cell, inputs.looped))
                    continue;
                // The key, unlike the index, is the same for a cell in the same place of every
                // change, so its births carry on alike across changes.
                std::uint64_t key = mix(seed_, flat.key + 1, static_cast<std::uint64_t>(k));
                Draws draws { key };
                auto count = static_cast<std::int64_t>(std::floor((rate * step) + draws.unit()));
                for (std::int64_t n = 0; n < count; ++n) {
                    std::uint64_t id = mix(key, static_cast<std::uint64_t>(n));
                    // Time and place draw from a series apart from the one `born` starts from
                    // `id`.
                    Draws place { ~id };
                    double t = stepStart + ((static_cast<double>(n) + place.unit()) / static_cast<double>(count) * step);
                    Point at = inputs.position;
                    if (shape_ == EmitterShape::rectangle) {
                        at.x += size_.width * (place.unit() - 0.5);
                        at.y += size_.height * (place.unit() - 0.5);
                    }
                    newborn_.push_back(born(flat, current.roots[i], id, t, at, 0));
                }
            }
        }
    }
    // Equal births are ordered by id, so the order never depends on the sort.
    std::sort(newborn_.begin(), newborn_.end(), [](Particle const& a, Particle const& b) { return a.birth < b.birth || (a.birth == b.birth && a.id < b.id); });
    for (auto const& p : newborn_) {
        // While deaths are in order the last particle dies last, so comparing with it alone is
        // enough.
        if (deathsInOrder_ && !particles_.empty() && p.birth + p.life < particles_.back().birth + particles_.back().life)
            deathsInOrder_ = false;
        particles_.push_back(p);
    }
    lastStep_ = k;
}

std::vector<EmitterLayer::Change> const& EmitterSimulation::changesOf(EmitterLayer const& layer)
{
    if (auto const revision = layer.changesRevision(); revision != latestRevision_) {
        latest_ = layer.changes();
        latestRevision_ = revision;
    }
    return latest_;
}

void EmitterSimulation::advance(EmitterLayer const& layer, double time)
{
    auto const& changes = changesOf(layer);
    // A new revision with equal changes keeps the running particles. The emitter's position is not
    // compared below either: each step reads it anew, so moving the emitter affects only later
    // births.
    bool const changed = latestRevision_ != comparedRevision_ && changes != changes_;
    comparedRevision_ = latestRevision_;
    if (changed || layer.seed() != seed_ || layer.emitterShape() != shape_ || layer.emitterSize() != size_)
        rebuild(layer);
    auto target = static_cast<std::int64_t>(std::floor(time / step));
    if (!started_ || target < lastStep_) {
        double first = epochs_.empty() ? time : epochs_.front().from;
        // Goes back far enough for anything still alive. If a step were 0.5, time 10 and the
        // longest life 2, `from` would be 7.5 and steps 15 to 20 would run.
        double from = std::max(first, time - longest_ - step);
        particles_.clear();
        deathsInOrder_ = true;
        lastStep_ = static_cast<std::int64_t>(std::floor(from / step)) - 1;
        started_ = true;
    }
    // A jump far ahead needs no step older than the longest life.
    auto earliest = target - static_cast<std::int64_t>(std::ceil(longest_ / step)) - 2;
    if (lastStep_ < earliest) {
        particles_.clear();
        deathsInOrder_ = true;
        lastStep_ = earliest;
    }
    for (auto k = lastStep_ + 1; k <= target; ++k)
        runStep(layer, k);
}

std::vector<ParticleSprite> const& EmitterSimulation::particlesAt(EmitterLayer const& layer, double time)
{
    advance(layer, time);
    sprites_.clear();
    for (auto const& p : particles_) {
        double age = time - p.birth;
        // A step makes all its births at once and drops the dead only at its start, so some
        // particles are not born yet at `time` and some have died since.
        if (age < 0 || age >= p.life)
            continue;
        auto const& cell = cells_[p.cell].cell;
        if (!cell.contents)
            continue;
        float a = static_cast<float>(age);
        float scale = std::max(0.0f, p.scale0 + (p.scaleSpeed * a));
        float color[4];
        for (int i = 0; i < 4; ++i)
            color[i] = std::clamp(p.color[i] + (p.colorSpeed[i] * a), 0.0f, 1.0f);
        if (scale <= 0 || color[3] <= 0)
            continue;
        auto const& image = *cell.contents;
        double pointScale = cell.contentsScale > 0 ? cell.contentsScale : 1;
        ParticleSprite sprite;
        // The sprite does not own its picture: the cell holds it until the next rebuild. The list
        // itself is overwritten by the next call.
        sprite.image = &image;
        sprite.x = p.x0 + (p.vx * age) + (0.5 * p.ax * age * age);
        sprite.y = p.y0 + (p.vy * age) + (0.5 * p.ay * age * age);
        // Pixels become points before scaling: 64 pixels at a contents scale of 2 and a scale of
        // 0.5 are 16 points wide.
        sprite.width = image.width / pointScale * scale;
        sprite.height = image.height / pointScale * scale;
        sprite.rotation = p.spin * age;
        sprite.red = color[0];
        sprite.green = color[1];
        sprite.blue = color[2];
        sprite.alpha = color[3];
        sprite.magnification = cell.magnificationFilter;
        sprite.minification = cell.minificationFilter;
        sprites_.push_back(sprite);
    }
    return sprites_;
}

}
