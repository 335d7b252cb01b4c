/*
 * Supplies the current time either from the monotonic clock or from a stored virtual value, held
 * with its observers in one shared state. Switching modes or moving virtual time forward notifies
 * the observers; an ignored move does not.
 */
#include "Platform/Layers/MediaClock.hpp"

#include "Platform/ObserverList.hpp"

#include <atomic>
#include <chrono>

namespace tavras::platform::MediaClock {

namespace {

struct State {
    std::atomic<bool> isVirtual { false };
    std::atomic<double> virtualNow { 0 };
    ObserverList observers;
};

State& state()
{
    static State s;
    return s;
}

void notify()
{
    state().observers.notify();
}

}

double now()
{
    if (state().isVirtual)
        return state().virtualNow;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void useVirtualTime(double start)
{
    // The start is stored before the flag, so a thread that sees virtual mode never reads an older
    // time. Unlike setVirtualTime, this may go backwards.
    state().virtualNow = start;
    state().isVirtual = true;
    notify();
}

void useLiveTime()
{
    state().isVirtual = false;
    notify();
}

bool isVirtual()
{
    return state().isVirtual;
}

void setVirtualTime(double t)
{
    if (!state().isVirtual)
        return;
    double current = state().virtualNow;
    if (t <= current)
        return;
    state().virtualNow = t;
    notify();
}

void advance(double seconds)
{
    setVirtualTime(state().virtualNow + seconds);
}

int addObserver(std::function<void()> observer)
{
    return state().observers.add(std::move(observer));
}

void removeObserver(int id)
{
    state().observers.remove(id);
}

}
