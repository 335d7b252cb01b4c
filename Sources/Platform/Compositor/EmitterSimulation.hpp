#pragma once

#include "Platform/Layers/EmitterLayer.hpp"

#include <cstdint>
#include <deque>
#include <vector>

namespace tavras::platform {

// One particle as drawn: centred on (x, y) in the emitter layer's space.
struct ParticleSprite {
    Image const* image = nullptr;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    // Straight colour the image is multiplied by.
    float red = 1, green = 1, blue = 1, alpha = 1;
    ScalingFilter magnification = ScalingFilter::linear;
    ScalingFilter minification = ScalingFilter::linear;
};

// The particles of one emitter layer at a time of its local timeline before
// looping. Every particle is a pure function of the emitter's seed, its cell
// and the step it was born in, so any frame can be rebuilt from a little
// before it: asking for a later time steps the cached state on, asking for an
// earlier one runs again from the oldest moment a live particle can come from.
class EmitterSimulation {
public:
    static constexpr double step = 1.0 / 60;

    std::vector<ParticleSprite> const& particlesAt(EmitterLayer const& layer, double time);
    // Births and deaths up to a time, without laying out the sprites.
    void advance(EmitterLayer const& layer, double time);
    std::size_t liveCount() const { return particles_.size(); }
    // The layer's changes, copied again only when they are no longer the
    // ones last seen.
    std::vector<EmitterLayer::Change> const& changesOf(EmitterLayer const& layer);
    // Every picture its particles can draw, as of the last time asked for.
    std::vector<ImageHandle> const& pictures() const { return pictures_; }

private:
    struct FlatCell {
        EmitterCell cell;
        std::vector<std::uint32_t> children;
        std::uint32_t key = 0;
    };
    struct Epoch {
        double from = 0;
        float birthRate = 1;
        std::vector<std::uint32_t> roots;
    };
    struct Particle {
        std::uint64_t id = 0;
        double birth = 0;
        float life = 0;
        float x0 = 0, y0 = 0, vx = 0, vy = 0, ax = 0, ay = 0;
        float scale0 = 1, scaleSpeed = 0, spin = 0;
        float color[4] {};
        float colorSpeed[4] {};
        std::uint32_t cell = 0;
    };
    struct Inputs {
        Point position;
        float birthRate = 1;
        std::vector<float> cellRates;
        double looped = 0;
    };

    void rebuild(EmitterLayer const& layer);
    void runStep(EmitterLayer const& layer, std::int64_t k);
    Inputs inputsAt(EmitterLayer const& layer, Epoch const& epoch, double time) const;
    Particle born(FlatCell const& flat, std::uint32_t cellIndex, std::uint64_t id, double time, Point at, double angleBase) const;
    void emitChildren(Particle const& parent, std::int64_t k);
    std::uint32_t flatten(EmitterCell const& cell, std::uint32_t& key);
    double longestLife(std::uint32_t cell) const;

    std::vector<EmitterLayer::Change> changes_;
    // The layer's changes last seen, their revision, and the revision last
    // compared with changes_.
    std::vector<EmitterLayer::Change> latest_;
    std::uint64_t latestRevision_ = 0, comparedRevision_ = 0;
    std::uint32_t seed_ = 0;
    EmitterShape shape_ = EmitterShape::point;
    Size size_;
    std::vector<FlatCell> cells_;
    std::vector<ImageHandle> pictures_;
    std::vector<Epoch> epochs_;
    double longest_ = 0;
    // Kept in birth order; with deaths in that order too, the dead leave from the front.
    std::deque<Particle> particles_;
    bool deathsInOrder_ = true;
    bool anyChildren_ = false;
    std::vector<Particle> newborn_;
    std::int64_t lastStep_ = 0;
    bool started_ = false;
    std::vector<ParticleSprite> sprites_;
};

}
