#pragma once

#include "TavraRender/SharedBeat.hpp"

#include <memory>
#include <optional>

namespace tavras {

namespace platform {
class View;
}

// A source of frame callbacks at a chosen rate. Callbacks run on the
// frame-clock thread and get the frame's target media time; a callback
// may come once more just after `stop`.
class VsyncClock {
public:
    virtual ~VsyncClock() = default;

    // Does nothing while started: the first callback stays.
    virtual void start(SharedBeat::Tick tick) = 0;
    // Does nothing while stopped.
    virtual void stop() = 0;
};

// Subscribes to the shared beat of its view's screen (the main screen when
// the view has none) at its rate. It stays on the screen it started on.
class ScreenDisplayLinkClock : public VsyncClock {
public:
    ScreenDisplayLinkClock(std::weak_ptr<platform::View> view, float rate)
        : m_view(std::move(view))
        , m_rate(rate)
    {
    }

    void start(SharedBeat::Tick tick) override;
    void stop() override;

    float rate() const { return m_rate; }
    // The beat subscribed to while started.
    std::shared_ptr<SharedBeat> beat() const { return m_subscription ? m_subscription->beat : nullptr; }

private:
    struct Subscription {
        std::shared_ptr<SharedBeat> beat;
        std::int64_t id = 0;
    };

    std::weak_ptr<platform::View> m_view;
    float m_rate;
    std::optional<Subscription> m_subscription;
};

namespace VsyncClocks {

// At least one frame a second. Nothing is subscribed until `start`.
std::shared_ptr<ScreenDisplayLinkClock> make(std::shared_ptr<platform::View> const& view, double fps);

}

}
