#pragma once

#include "Platform/Layers/AnimationValue.hpp"
#include "TavraKit/ColorFadeSchedule.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraRender/DebugLog.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

namespace platform {
class Layer;
class Timer;
}

// Drives one animatable property of a layer through a list of colours on a
// schedule that depends only on the time of day, so every view with the same
// colours shows the same colour at the same moment. Sleeps on a timer
// between changes; each change is one short fade. Main thread only.
class ColorFader : public std::enable_shared_from_this<ColorFader> {
public:
    using Value = std::function<platform::AnimationValue(RGBAColor)>;

    // The layer is held weakly. Nothing is drawn until start or showStill.
    static std::shared_ptr<ColorFader> make(std::shared_ptr<platform::Layer> const& layer, std::string keyPath, std::vector<RGBAColor> colors,
        double seconds, Value value, DebugLog::Log& log = DebugLog::shared());
    ~ColorFader();
    ColorFader(ColorFader const&) = delete;
    ColorFader& operator=(ColorFader const&) = delete;

    // The seconds of one fade and the key of its animation.
    static constexpr double fadeSeconds = 3.5;
    static constexpr char const* fadeKey = "colorFade";
    // How long after the start of a fade the timer wakes.
    static constexpr double wakeMargin = 0.01;

    // The clock: seconds since 1 January 2001 by default.
    std::function<double()> now;

    void start();
    // The current colour, without animation or timer, for paused art.
    void showStill();
    // Stops the timer and holds a running fade where it stands.
    void stop();

    ColorFadeSchedule const& schedule() const { return m_schedule; }
    std::optional<int> shown() const { return m_shown; }
    bool heldMidFade() const { return m_heldMidFade; }
    std::shared_ptr<platform::Timer> const& timer() const { return m_timer; }

private:
    ColorFader(std::shared_ptr<platform::Layer> const& layer, std::string keyPath, std::vector<RGBAColor> colors, double seconds, Value value,
        DebugLog::Log& log);

    void advance();
    void dropTimer();

    std::weak_ptr<platform::Layer> m_layer;
    std::string m_keyPath;
    Value m_value;
    std::vector<RGBAColor> m_colors;
    ColorFadeSchedule m_schedule;
    std::optional<int> m_shown;
    bool m_heldMidFade = false;
    std::shared_ptr<platform::Timer> m_timer;
    DebugLog::Log& m_log;
};

}
