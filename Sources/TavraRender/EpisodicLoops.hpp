#pragma once

#include "Platform/Layers/Animation.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tavras {

namespace platform {
class EmitterLayer;
class Layer;
}

class DockArtRandom;

// Keeps finished art still and lets it come alive now and then: every
// endless animation and running emitter of a layer tree is captured and
// stopped; an episode plays copies of them for a bounded time, staggered so
// they end together. Main thread only.
class EpisodicLoops : public std::enable_shared_from_this<EpisodicLoops> {
public:
    static constexpr platform::FrameRateRange frameRate { 7.5f, 15, 15 };

    // `random` decides which loops take part when the share is below 1.
    static std::shared_ptr<EpisodicLoops> capturing(platform::Layer& layer, std::shared_ptr<DockArtRandom> random);

    bool isEmpty() const { return m_loops.empty() && m_emitters.empty(); }
    std::size_t loopCount() const { return m_loops.size(); }
    std::size_t emitterCount() const { return m_emitters.size(); }

    // Plays about `seconds` of the captured motion; each loop takes part with
    // the chance `share`. Returns the seconds from now until all of it has ended.
    double play(double seconds, double share, bool atOnce);
    // Stops all captured motion at once.
    void settle();

    // Whether anything in the tree moves now.
    static bool isAnimating(platform::Layer const& layer);
    // The animation, and every member of a group, asks for `frameRate`.
    static void limitFrameRate(platform::Animation& animation);

private:
    struct Loop {
        std::shared_ptr<platform::Layer> layer;
        std::string key;
        std::shared_ptr<platform::Animation const> animation;
    };
    struct Emitter {
        std::shared_ptr<platform::EmitterLayer> layer;
        float birthRate = 0;
        double lifetime = 0;
    };

    explicit EpisodicLoops(std::shared_ptr<DockArtRandom> random) : m_random(std::move(random)) { }

    void capture(platform::Layer& layer);
    bool startEmitting(std::size_t index, double seconds);

    std::shared_ptr<DockArtRandom> m_random;
    std::vector<Loop> m_loops;
    std::vector<Emitter> m_emitters;
    std::vector<double> m_emittersQuietAt;
};

}
