#pragma once

#include "Platform/RunLoop/RunLoop.hpp"

namespace tavras {

// The one frame-clock thread, "Tavras frame clock", with its own run loop:
// every display link of the renderer is scheduled there, so frame callbacks
// never run on the main thread. Made on first use, never destroyed.
class ClockThread {
public:
    static ClockThread& shared();

    platform::RunLoop& runLoop() { return m_thread.runLoop(); }
    std::string const& name() const { return m_thread.name(); }

private:
    ClockThread() = default;

    platform::RunLoopThread m_thread { "Tavras frame clock" };
};

}
