#pragma once

#include "Platform/Geometry.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace tavras {

namespace platform {
class Layer;
class View;
}

class EmitterStepper;
class ScreenDisplayLinkClock;

// An emitter drawn at a wanted rate: on a screen not much faster than the
// rate it runs free; otherwise its time is stopped and a frame clock steps
// it at that rate. Main thread only; add `host()` to the layer tree.
class FramePacedEmitter : public std::enable_shared_from_this<FramePacedEmitter> {
public:
    // Not running until setRunning(true).
    static std::shared_ptr<FramePacedEmitter> make(std::shared_ptr<platform::Layer> emitter, platform::Rect frame, std::shared_ptr<platform::View> const& view, double fps, double pace);
    ~FramePacedEmitter();

    std::shared_ptr<platform::Layer> const& layer() const { return m_emitter; }
    std::shared_ptr<platform::Layer> const& host() const { return m_host; }
    bool runsFree() const { return m_runsFree; }
    bool isRunning() const { return m_running; }
    double fps() const { return m_fps; }

    // Connects or disconnects the clock; pausing the tree itself is the caller's.
    void setRunning(bool run);
    void setFrameRate(double fps, std::shared_ptr<platform::View> const& view);
    // Stepped for about `seconds`, then free again if the screen suits it then.
    void stepForAWhile(double seconds, std::shared_ptr<platform::View> const& view);
    // Whether the mode still matches the view's screen; rebuild when not.
    bool suits(std::shared_ptr<platform::View> const& view) const;
    // With the next step while stepping, else at once.
    void onNextFrame(std::function<void()> body);

private:
    FramePacedEmitter(std::shared_ptr<platform::Layer> emitter, double fps, double pace);

    void handToFree(bool free);
    void makeClock(std::shared_ptr<platform::View> const& view);
    void dropClock();

    std::shared_ptr<platform::Layer> m_host;
    bool m_runsFree = false;
    std::shared_ptr<platform::Layer> m_emitter;
    double m_fps;
    std::shared_ptr<ScreenDisplayLinkClock> m_clock;
    std::shared_ptr<EmitterStepper> m_stepper;
    bool m_running = false;
    bool m_steppedForAWhile = false;
    std::int64_t m_stepsForAWhile = 0;
};

}
