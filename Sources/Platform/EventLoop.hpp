#pragma once

#include <functional>
#include <map>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace tavras::platform {

// One thread's loop over signals, the ends of other processes and timers,
// all measured on the monotonic clock. Handlers run on the thread that
// runs the loop, one after another.
class EventLoop {
public:
    using Handler = std::function<void()>;
    using TimerID = int;

    EventLoop();
    ~EventLoop();
    EventLoop(EventLoop const&) = delete;
    EventLoop& operator=(EventLoop const&) = delete;

    // Seconds on the monotonic clock.
    static double now();

    // Blocks the signals in the calling thread, and so in every thread it
    // starts afterwards, and hands them to the loop: a blocked signal waits
    // for the loop and never ends the process (an ignored one would be
    // thrown away before the loop could see it).
    void onSignal(int signal, Handler handler);
    // Once, when the process has ended; false when there is no such
    // process any more (the handler is never called).
    bool onExit(pid_t pid, Handler handler);
    // First firing `after` seconds from now, then every `interval` seconds
    // (0: once). A firing may come up to `leeway` seconds late: it is moved
    // to the next whole multiple of the leeway on the clock, so timers of
    // this process wake the thread together.
    TimerID addTimer(double after, double interval, double leeway, Handler handler);
    void cancelTimer(TimerID timer);

    // Waits and calls handlers, forever.
    [[noreturn]] void run();
    // Waits for one batch of events and calls their handlers.
    void runOnce();

private:
    struct Source;
    void add(int fd, std::shared_ptr<Source> source);
    void remove(int fd);

    int m_epoll = -1;
    int m_signals = -1;
    std::vector<int> m_signalNumbers;
    std::map<int, Handler> m_signalHandlers;
    std::map<int, std::shared_ptr<Source>> m_sources;
    std::map<TimerID, int> m_timers;
    TimerID m_nextTimer = 1;
};

}
