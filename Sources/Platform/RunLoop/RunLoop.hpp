#pragma once

#include "Platform/Layers/Animation.hpp"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavras::platform {

class RunLoop;

// A timer on a run loop. Times are media times (MediaClock).
class Timer {
public:
    double fireDate = 0;
    // 0 fires once.
    double interval = 0;
    double tolerance = 0;
    // Timers always run in the common modes here; kept for callers.
    bool commonModes = true;

    Timer(double fireDate, double interval, std::function<void(Timer&)> block)
        : fireDate(fireDate), interval(interval), m_block(std::move(block)) { }

    void invalidate();
    bool isValid() const;
    void fire();

    // Scheduled on the main run loop, first firing `seconds` from now.
    static std::shared_ptr<Timer> scheduled(double seconds, bool repeats, std::function<void(Timer&)> block);

private:
    friend class RunLoop;
    std::function<void(Timer&)> m_block;
    mutable std::mutex m_lock;
    bool m_valid = true;
};

// Calls its callback once a frame of its screen, on the run loop it is added to.
class DisplayLink {
public:
    DisplayLink(double refreshRate, std::function<void(DisplayLink&)> callback)
        : m_refreshRate(refreshRate), m_callback(std::move(callback)) { }

    bool isPaused() const;
    void setPaused(bool paused);
    FrameRateRange preferredFrameRateRange() const;
    void setPreferredFrameRateRange(FrameRateRange range);
    double refreshRate() const { return m_refreshRate; }
    // The rate it ticks at: the screen's rate divided by a whole number,
    // nearest to the preferred rate.
    double tickRate() const;
    // The frame being shown and the one the callback prepares.
    double timestamp() const;
    double targetTimestamp() const;
    void invalidate();
    bool isValid() const;

    // The first tick after a time (ticks lie on whole multiples of 1/tickRate).
    double nextTick(double after) const;
    // One frame whose target is `target`.
    void tick(double target);

private:
    double m_refreshRate;
    std::function<void(DisplayLink&)> m_callback;
    mutable std::mutex m_lock;
    bool m_paused = false;
    bool m_valid = true;
    FrameRateRange m_range;
    double m_timestamp = 0;
    double m_target = 0;
    double m_lastTick = -1;
};

// Runs blocks, timers and display links on one thread. The main run loop is
// driven by the host (run) or by tests and offline rendering (runUntil with
// virtual time, which moves the clock from one due event to the next).
class RunLoop {
public:
    RunLoop() = default;
    RunLoop(RunLoop const&) = delete;
    RunLoop& operator=(RunLoop const&) = delete;

    static RunLoop& main();

    void perform(std::function<void()> block);
    void performAfter(double seconds, std::function<void()> block);
    void add(std::shared_ptr<Timer> timer);
    void add(std::shared_ptr<DisplayLink> link);
    void wakeUp();

    // Runs everything due at the current media time, once.
    void runOnce();
    // Until the media time `until`: with virtual time it moves the clock to
    // each due event in turn; live, it sleeps between them.
    void runUntil(double until);
    // Until stop(); waits between events.
    void run();
    void stop();

private:
    double nextDue(double now);
    void waitUntil(double when);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<std::function<void()>> m_blocks;
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<std::shared_ptr<DisplayLink>> m_links;
    bool m_stopped = false;
    bool m_woken = false;
};

// A thread with its own run loop, running until destroyed.
class RunLoopThread {
public:
    explicit RunLoopThread(std::string name);
    ~RunLoopThread();
    RunLoopThread(RunLoopThread const&) = delete;
    RunLoopThread& operator=(RunLoopThread const&) = delete;

    RunLoop& runLoop() { return m_runLoop; }
    std::string const& name() const { return m_name; }
    void perform(std::function<void()> block) { m_runLoop.perform(std::move(block)); }

private:
    std::string m_name;
    RunLoop m_runLoop;
    int m_clockObserver = 0;
    std::thread m_thread;
};

namespace MainQueue {

void async(std::function<void()> block);
void asyncAfter(double seconds, std::function<void()> block);

}

// Background work started and whose handler has not yet run on the main run
// loop: a host driving virtual time waits for it before its first frame.
int backgroundWorkInFlight();
void countBackgroundWork(int change);

// Runs work on a detached thread, then its result's handler on the main run loop.
template<class Work, class Then>
void runInBackground(Work work, Then then)
{
    countBackgroundWork(1);
    std::thread([work = std::move(work), then = std::move(then)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        MainQueue::async([then = std::move(then), result]() mutable {
            then(std::move(*result));
            countBackgroundWork(-1);
        });
    }).detach();
}

}
