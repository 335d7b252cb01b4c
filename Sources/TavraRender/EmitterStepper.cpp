/*
 * Steps an emitter by raising its time offset, with the beat time and the pending body guarded by
 * one lock.
 */
#include "TavraRender/EmitterStepper.hpp"

#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/Transaction.hpp"

#include <algorithm>
#include <utility>

namespace tavras {

void EmitterStepper::advance(double t)
{
    std::optional<double> last;
    std::function<void()> body;
    {
        std::lock_guard guard(m_lock);
        last = m_lastFrame;
        m_lastFrame = t;
        body = std::exchange(m_pending, nullptr);
    }
    if (!last && !body)
        return;
    // The body runs after the lock is released, so it may itself call setPending or
    // forgetLastFrame without deadlock.
    platform::Transaction::Scope transaction;
    if (body)
        body();
    if (last) {
        double dt = t - *last;
        // With pace 0.5, a gap of 0.6 seconds moves the emitter by 0.125.
        double step = dt <= 0 ? 0 : std::min(dt, 0.25);
        m_emitter->setTimeOffset(m_emitter->timeOffset() + (step * m_pace));
    }
}

void EmitterStepper::forgetLastFrame()
{
    std::lock_guard guard(m_lock);
    m_lastFrame.reset();
}

void EmitterStepper::setPending(std::function<void()> body)
{
    std::lock_guard guard(m_lock);
    m_pending = std::move(body);
}

}
