/*
 * Draws an emitter layer at a wanted rate in one of two modes. Running free, the layer follows its
 * own time and needs no clock. Stepped, its speed is 0 and a frame clock moves it on through the
 * stepper. `setFrameRate` and `stepForAWhile` switch between the modes: they save `m_running`,
 * swap the clock and then call `setRunning` again, because a new clock has not been started yet.
 */
#include "TavraRender/FramePacedEmitter.hpp"

#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/View.hpp"
#include "TavraRender/EmitterStepper.hpp"
#include "TavraRender/VsyncClock.hpp"

#include <algorithm>

namespace tavras {

namespace {

// The screen's top rate, or 0 when the view has no window or screen.
int maximumFramesPerSecond(std::shared_ptr<platform::View> const& view)
{
    if (!view)
        return 0;
    auto window = view->window();
    auto screen = window ? window->screen() : nullptr;
    return screen ? screen->maximumFramesPerSecond() : 0;
}

// One frame of slack: a 60 Hz screen suits 59 fps, but a 120 Hz one does not suit 60. An unknown
// rate of 0 never suits, so such a view is stepped.
bool screenSuitsFree(std::shared_ptr<platform::View> const& view, double fps)
{
    int max = maximumFramesPerSecond(view);
    return max > 0 && max <= fps + 1;
}

void freeze(platform::Layer& emitter)
{
    // Read before the speed becomes 0, after which the layer's time no longer follows the media
    // clock.
    double t = emitter.convertTime(platform::currentMediaTime(), nullptr);
    emitter.setSpeed(0);
    emitter.setTimeOffset(t);
}

}

FramePacedEmitter::FramePacedEmitter(std::shared_ptr<platform::Layer> emitter, double fps, double pace)
    : m_host(platform::Layer::make())
    , m_emitter(std::move(emitter))
    , m_fps(fps)
    , m_stepper(std::make_shared<EmitterStepper>(m_emitter, pace))
{
}

FramePacedEmitter::~FramePacedEmitter() = default;

std::shared_ptr<FramePacedEmitter> FramePacedEmitter::make(std::shared_ptr<platform::Layer> emitter, platform::Rect frame, std::shared_ptr<platform::View> const& view, double fps, double pace)
{
    std::shared_ptr<FramePacedEmitter> paced(new FramePacedEmitter(std::move(emitter), fps, pace));
    paced->m_runsFree = screenSuitsFree(view, fps);
    if (!paced->m_runsFree)
        paced->makeClock(view);
    paced->m_host->setFrame(frame);
    if (!paced->m_runsFree)
        paced->m_emitter->setSpeed(0);
    paced->m_host->addSublayer(paced->m_emitter);
    return paced;
}

void FramePacedEmitter::makeClock(std::shared_ptr<platform::View> const& view)
{
    m_clock = VsyncClocks::make(view, std::max(1.0, m_fps));
}

void FramePacedEmitter::dropClock()
{
    if (m_clock)
        m_clock->stop();
    m_clock.reset();
    // Cleared so that a later `setRunning(true)` is not taken for a repeat; callers save the old
    // value first.
    m_running = false;
}

void FramePacedEmitter::setRunning(bool run)
{
    if (run == m_running)
        return;
    m_running = run;
    // Without a clock only the flag is recorded.
    if (!m_clock)
        return;
    if (!run) {
        m_clock->stop();
        return;
    }
    m_stepper->forgetLastFrame();
    // Held weakly, so the clock does not keep the stepper alive.
    m_clock->start([weak = std::weak_ptr<EmitterStepper>(m_stepper)](double t) {
        auto stepper = weak.lock();
        if (!stepper)
            return false;
        stepper->advance(t);
        return true;
    });
}

void FramePacedEmitter::handToFree(bool free)
{
    if (free == m_runsFree)
        return;
    m_runsFree = free;
    platform::Transaction::Scope transaction;
    if (!free) {
        freeze(*m_emitter);
        return;
    }
    double off = m_emitter->timeOffset();
    m_emitter->setSpeed(1);
    m_emitter->setTimeOffset(0);
    m_emitter->setBeginTime(0);
    // Lets the layer go on from `off`: frozen at 40 while the parent's time is 100, it gets a
    // begin time of 60 and reads 100 - 60 = 40.
    m_emitter->setBeginTime(m_emitter->convertTime(platform::currentMediaTime(), nullptr) - off);
}

void FramePacedEmitter::setFrameRate(double fps, std::shared_ptr<platform::View> const& view)
{
    if (fps == m_fps)
        return;
    m_fps = fps;
    bool wasRunning = m_running;
    dropClock();
    if (screenSuitsFree(view, fps)) {
        // During a timed stepping the emitter stays stepped, now at the new rate, and the pending
        // timer frees it later.
        handToFree(!m_steppedForAWhile);
        if (!m_steppedForAWhile) {
            setRunning(wasRunning);
            return;
        }
    }
    handToFree(false);
    makeClock(view);
    setRunning(wasRunning);
}

void FramePacedEmitter::stepForAWhile(double seconds, std::shared_ptr<platform::View> const& view)
{
    // A newer call outdates the earlier timers, so the last call decides when stepping ends.
    auto token = ++m_stepsForAWhile;
    if (m_runsFree) {
        m_steppedForAWhile = true;
        bool wasRunning = m_running;
        m_running = false;
        m_runsFree = false;
        {
            platform::Transaction::Scope transaction;
            freeze(*m_emitter);
        }
        makeClock(view);
        setRunning(wasRunning);
    }
    if (!m_steppedForAWhile)
        return;
    platform::MainQueue::asyncAfter(seconds, [weak = weak_from_this(), weakView = std::weak_ptr<platform::View>(view), token] {
        auto paced = weak.lock();
        if (!paced || token != paced->m_stepsForAWhile || !paced->m_steppedForAWhile)
            return;
        // Cleared even if the view is gone or its screen no longer suits; stepping then simply
        // goes on.
        paced->m_steppedForAWhile = false;
        auto view = weakView.lock();
        if (!view || !screenSuitsFree(view, paced->m_fps))
            return;
        bool wasRunning = paced->m_running;
        paced->dropClock();
        paced->handToFree(true);
        paced->setRunning(wasRunning);
    });
}

bool FramePacedEmitter::suits(std::shared_ptr<platform::View> const& view) const
{
    return m_steppedForAWhile || screenSuitsFree(view, m_fps) == m_runsFree;
}

void FramePacedEmitter::onNextFrame(std::function<void()> body)
{
    // A stopped clock would not get to the body, so in that case it runs at once.
    if (m_clock && m_running) {
        m_stepper->setPending(std::move(body));
        return;
    }
    platform::Transaction::Scope transaction;
    body();
}

}
