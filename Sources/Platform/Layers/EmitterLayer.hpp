#pragma once

#include "Platform/Layers/EmitterCell.hpp"
#include "Platform/Layers/Layer.hpp"

#include <cstdint>

namespace tavras::platform {

enum class EmitterShape { point, rectangle };
enum class EmitterMode { volume, surface };
enum class EmitterRenderMode { unordered, additive };

// A particle emitter. The model does not simulate particles; it keeps every
// change to what is emitted, stamped in the layer's local time, so that the
// compositor can rebuild the particles alive at any time t.
class EmitterLayer : public Layer {
public:
    struct Change {
        double layerTime = 0;
        float birthRate = 1;
        std::vector<EmitterCell> cells;

        bool operator==(Change const&) const = default;
    };

    static std::shared_ptr<EmitterLayer> make() { return std::shared_ptr<EmitterLayer>(new EmitterLayer); }

    EmitterShape emitterShape() const;
    void setEmitterShape(EmitterShape shape);
    EmitterMode emitterMode() const;
    void setEmitterMode(EmitterMode mode);
    EmitterRenderMode renderMode() const;
    void setRenderMode(EmitterRenderMode mode);
    Point emitterPosition() const;
    void setEmitterPosition(Point p);
    Size emitterSize() const;
    void setEmitterSize(Size size);
    std::uint32_t seed() const;
    void setSeed(std::uint32_t seed);

    // Multiplies every cell's birth rate.
    float birthRate() const;
    void setBirthRate(float rate);
    std::vector<EmitterCell> emitterCells() const;
    void setEmitterCells(std::vector<EmitterCell> cells);

    // Oldest first; the first entry is the state when the layer was made, or
    // the first change after its time went back other than by looping (a
    // new begin time, another tree: a restart).
    std::vector<Change> changes() const;
    // Stands for the changes as they are now: no other emitter's changes,
    // nor these at another moment, ever had the same number.
    std::uint64_t changesRevision() const;

protected:
    EmitterLayer();
    std::optional<AnimationValue> modelProperty(std::string const& property) const override;
    bool setModelProperty(std::string const& property, AnimationValue const& value) override;

private:
    void stamp();
    EmitterCell* cellNamed(std::string const& property);
    EmitterCell const* cellNamed(std::string const& property) const;

    EmitterShape m_shape = EmitterShape::point;
    EmitterMode m_mode = EmitterMode::volume;
    EmitterRenderMode m_renderMode = EmitterRenderMode::unordered;
    Point m_position;
    Size m_size;
    std::uint32_t m_seed = 0;
    float m_birthRate = 1;
    std::vector<EmitterCell> m_cells;
    std::vector<Change> m_changes;
    std::uint64_t m_changesRevision = 0;
    double m_stampedBeginTime = 0;
};

}
