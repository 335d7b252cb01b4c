#pragma once

#include "TavraKit/LidFold.hpp"

#include <optional>

namespace tavras {

// The fold drawn each frame: follows its target smoothly, or plays a timed
// glide while the target stays the glide's.
class LidFoldAnimation {
public:
    static constexpr double clearDuration = 0.35;
    static constexpr double unfoldDuration = 0.8;

    LidFold const& value() const { return m_value; }

    void prime(double time) { m_lastTime = time; }
    void begin(LidFold fold);
    void glide(LidFold target, double duration, double start);
    LidFold sample(LidFold target, double time);
    bool isSettled(LidFold const& target) const { return m_value == target; }

private:
    struct Glide {
        LidFold target;
        LidFold from;
        double start = 0;
        double duration = 0;
    };

    void follow(LidFold const& target, double rate);
    void glideOn(LidFold const& target, double time);

    LidFold m_value = LidFold::clear;
    std::optional<double> m_lastTime {};
    std::optional<Glide> m_glide {};
};

}
