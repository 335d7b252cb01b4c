#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tavras {

namespace platform {
class Layer;
}

// Moves a stopped emitter's time forward on each beat of a frame clock, at
// `pace` emitter seconds per real second. Shared between the main thread
// and the frame-clock thread.
class EmitterStepper {
public:
    EmitterStepper(std::shared_ptr<platform::Layer> emitter, double pace)
        : m_emitter(std::move(emitter))
        , m_pace(pace)
    {
    }

    // One beat (frame-clock thread): the first after `forgetLastFrame` only
    // notes its time; a gap counts at most a quarter second, never backwards.
    void advance(double t);
    void forgetLastFrame();
    // Runs with the next step; replaces a body not yet run.
    void setPending(std::function<void()> body);

    double pace() const { return m_pace; }

private:
    std::shared_ptr<platform::Layer> m_emitter;
    double m_pace;
    std::mutex m_lock;
    std::optional<double> m_lastFrame;
    std::function<void()> m_pending;
};

}
