/*
 * Runs posted blocks, timers and display links on the thread that calls run() or runUntil(). A
 * pass takes a snapshot of its work under the lock and calls it with the lock released, so
 * callbacks may post more for a later pass. Between passes the loop works out when something is
 * next due and sleeps until then, or until it is woken or stopped; under a virtual clock
 * runUntil() moves the time forward instead. The main loop also runs due transaction completions
 * at the end of a pass.
 */
#include "Platform/RunLoop/RunLoop.hpp"

#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <pthread.h>

namespace tavras::platform {

namespace {

constexpr double never = std::numeric_limits<double>::infinity();

}

void Timer::invalidate()
{
    std::lock_guard guard(m_lock);
    m_valid = false;
}

bool Timer::isValid() const
{
    std::lock_guard guard(m_lock);
    return m_valid;
}

// A one-shot timer turns invalid before its block runs, so a nested pass started by the block does
// not fire it again. No lock is held during the block, which may itself call invalidate().
void Timer::fire()
{
    if (!isValid())
        return;
    if (interval <= 0)
        invalidate();
    m_block(*this);
}

std::shared_ptr<Timer> Timer::scheduled(double seconds, bool repeats, std::function<void(Timer&)> block)
{
    // An interval of 0 marks a one-shot timer, so a repeating one gets at least 0.0001 seconds.
    auto timer = std::make_shared<Timer>(MediaClock::now() + seconds, repeats ? std::max(seconds, 1e-4) : 0, std::move(block));
    RunLoop::main().add(timer);
    return timer;
}

bool DisplayLink::isPaused() const
{
    std::lock_guard guard(m_lock);
    return m_paused;
}

void DisplayLink::setPaused(bool paused)
{
    std::lock_guard guard(m_lock);
    m_paused = paused;
}

FrameRateRange DisplayLink::preferredFrameRateRange() const
{
    std::lock_guard guard(m_lock);
    return m_range;
}

void DisplayLink::setPreferredFrameRateRange(FrameRateRange range)
{
    std::lock_guard guard(m_lock);
    m_range = range;
}

double DisplayLink::tickRate() const
{
    std::lock_guard guard(m_lock);
    if (!(m_refreshRate > 0))
        return 60;
    if (!(m_range.preferred > 0))
        return m_refreshRate;
    // Only whole fractions of the refresh rate are used: 120 Hz with 50 preferred gives round(2.4)
    // = 2 and so 60. The 1.0 holds a higher preference to the refresh rate.
    double divisor = std::max(1.0, std::round(m_refreshRate / m_range.preferred));
    return m_refreshRate / divisor;
}

double DisplayLink::timestamp() const
{
    std::lock_guard guard(m_lock);
    return m_timestamp;
}

double DisplayLink::targetTimestamp() const
{
    std::lock_guard guard(m_lock);
    return m_target;
}

void DisplayLink::invalidate()
{
    std::lock_guard guard(m_lock);
    m_valid = false;
}

bool DisplayLink::isValid() const
{
    std::lock_guard guard(m_lock);
    return m_valid;
}

double DisplayLink::nextTick(double after) const
{
    double period = 1 / tickRate();
    // The first multiple of the period after `after`: at 60 Hz, 0.02 is 1.2 periods, giving 2/60.
    // The 1e-9 counts a time that rounding put just short of a tick as having reached it.
    double next = (std::floor(after / period + 1e-9) + 1) * period;
    std::lock_guard guard(m_lock);
    // A tick runs before its target time, so the same target would come up again; this moves on to
    // the following one.
    if (m_lastTick >= 0 && next <= m_lastTick)
        next = m_lastTick + period;
    return next;
}

void DisplayLink::tick(double target)
{
    double period = 1 / tickRate();
    {
        std::lock_guard guard(m_lock);
        if (!m_valid || m_paused)
            return;
        m_lastTick = target;
        m_timestamp = target - period;
        m_target = target;
    }
    m_callback(*this);
}

RunLoop& RunLoop::main()
{
    // Never destroyed: detached background work and the frame-clock thread
    // may still post to it while the process exits.
    static auto* loop = new RunLoop;
    return *loop;
}

void RunLoop::perform(std::function<void()> block)
{
    {
        std::lock_guard guard(m_lock);
        m_blocks.push_back(std::move(block));
    }
    wakeUp();
}

void RunLoop::performAfter(double seconds, std::function<void()> block)
{
    add(std::make_shared<Timer>(MediaClock::now() + seconds, 0, [block = std::move(block)](Timer&) { block(); }));
}

void RunLoop::add(std::shared_ptr<Timer> timer)
{
    {
        std::lock_guard guard(m_lock);
        m_timers.push_back(std::move(timer));
    }
    wakeUp();
}

void RunLoop::add(std::shared_ptr<DisplayLink> link)
{
    {
        std::lock_guard guard(m_lock);
        m_links.push_back(std::move(link));
    }
    wakeUp();
}

void RunLoop::wakeUp()
{
    {
        std::lock_guard guard(m_lock);
        // Kept as a flag because a wake may come while the loop is busy; the next waitUntil() then
        // returns at once instead of missing it.
        m_woken = true;
    }
    m_wake.notify_all();
}

// Display links tick one frame behind: a tick whose target is t runs one
// period before t, so the callback prepares the frame shown at t.
double RunLoop::nextDue(double now)
{
    std::lock_guard guard(m_lock);
    if (!m_blocks.empty())
        return now;
    double due = never;
    for (auto const& timer : m_timers)
        due = std::min(due, timer->fireDate);
    for (auto const& link : m_links) {
        if (!link->isPaused())
            due = std::min(due, std::max(now, link->nextTick(now) - 1 / link->tickRate()));
    }
    return due;
}

void RunLoop::runOnce()
{
    double now = MediaClock::now();
    std::vector<std::function<void()>> blocks;
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<DisplayLink>> links;
    {
        std::lock_guard guard(m_lock);
        blocks.swap(m_blocks);
        std::erase_if(m_timers, [](auto const& t) { return !t->isValid(); });
        std::erase_if(m_links, [](auto const& l) { return !l->isValid(); });
        timers = m_timers;
        links = m_links;
    }
    for (auto& block : blocks)
        block();
    std::sort(timers.begin(), timers.end(), [](auto const& a, auto const& b) { return a->fireDate < b->fireDate; });
    for (auto const& timer : timers) {
        if (timer->fireDate > now || !timer->isValid())
            continue;
        double scheduled = timer->fireDate;
        timer->fire();
        if (timer->interval > 0) {
            // A late repeating timer skips the firings it missed.
            double next = scheduled + timer->interval;
            // Counting from the planned date keeps the timer from drifting. Planned for 10 with
            // interval 1 and now 12.5, it fires once and moves to 10 + (2 + 1) = 13.
            if (next <= now)
                next = scheduled + (std::floor((now - scheduled) / timer->interval) + 1) * timer->interval;
            timer->fireDate = next;
        }
    }
    for (auto const& link : links) {
        if (link->isPaused())
            continue;
        double period = 1 / link->tickRate();
        double target = link->nextTick(now);
        if (target - period <= now + 1e-9)
            link->tick(target);
    }
    if (this == &main())
        Transaction::runDueCompletions();
}

void RunLoop::waitUntil(double when)
{
    std::unique_lock guard(m_lock);
    if (m_woken || m_stopped) {
        m_woken = false;
        return;
    }
    // Real time says nothing about a virtual clock, so that wait ends only with a wake or a stop.
    // An infinite time goes the same way, having no usable duration.
    if (MediaClock::isVirtual() || std::isinf(when)) {
        m_wake.wait(guard, [this] { return m_woken || m_stopped; });
    } else {
        double seconds = std::max(0.0, when - MediaClock::now());
        m_wake.wait_for(guard, std::chrono::duration<double>(seconds), [this] { return m_woken || m_stopped; });
    }
    m_woken = false;
}

void RunLoop::runUntil(double until)
{
    while (true) {
        runOnce();
        double now = MediaClock::now();
        if (now >= until)
            break;
        double due = nextDue(now);
        if (due <= now)
            continue;
        if (MediaClock::isVirtual()) {
            MediaClock::setVirtualTime(std::min(due, until));
            continue;
        }
        // Completion blocks wait on animations; look again each frame.
        waitUntil(std::min({ due, until, now + 1.0 / 60 }));
    }
}

void RunLoop::run()
{
    while (true) {
        {
            std::lock_guard guard(m_lock);
            // A stop ends one run; the next run starts afresh.
            if (m_stopped) {
                m_stopped = false;
                break;
            }
        }
        runOnce();
        double now = MediaClock::now();
        double due = nextDue(now);
        if (due > now)
            waitUntil(std::min(due, now + (this == &main() ? 1.0 / 60 : never)));
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard guard(m_lock);
        // Stays set until run() sees it, so a stop that comes before run() starts ends that run
        // before its first pass.
        m_stopped = true;
    }
    m_wake.notify_all();
}

RunLoopThread::RunLoopThread(std::string name)
    : m_name(std::move(name))
{
    // Under a virtual clock the loop waits without a timeout, so a change of the clock has to wake
    // it.
    m_clockObserver = MediaClock::addObserver([this] { m_runLoop.wakeUp(); });
    m_thread = std::thread([this] {
        pthread_setname_np(pthread_self(), m_name.substr(0, 15).c_str());
        m_runLoop.run();
    });
}

RunLoopThread::~RunLoopThread()
{
    // The observer goes first, as it refers to m_runLoop. join() then waits for the current pass
    // to end; blocks still queued are dropped. A thread cannot join itself, so this must run on
    // another one.
    MediaClock::removeObserver(m_clockObserver);
    m_runLoop.stop();
    m_thread.join();
}

void MainQueue::async(std::function<void()> block)
{
    RunLoop::main().perform(std::move(block));
}

void MainQueue::asyncAfter(double seconds, std::function<void()> block)
{
    RunLoop::main().performAfter(seconds, std::move(block));
}

namespace {

std::atomic<int>& backgroundWork()
{
    static std::atomic<int> count { 0 };
    return count;
}

}

int backgroundWorkInFlight()
{
    return backgroundWork().load();
}

void countBackgroundWork(int change)
{
    // A negative change takes work off; the count is right only if callers undo what they added.
    backgroundWork().fetch_add(change);
}

}
