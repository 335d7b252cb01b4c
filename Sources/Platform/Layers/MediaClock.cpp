#include "Platform/Layers/MediaClock.hpp"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace tavras::platform::MediaClock {

namespace {

struct State {
    std::mutex lock;
    std::atomic<bool> isVirtual { false };
    std::atomic<double> virtualNow { 0 };
    std::map<int, std::function<void()>> observers;
    int nextObserver = 0;
};

State& state()
{
    static State s;
    return s;
}

// Observers run under the lock, so removeObserver returns only once no call
// to the removed observer is under way; they must not call back in here.
void notify()
{
    std::lock_guard guard(state().lock);
    for (auto const& [id, observer] : state().observers)
        observer();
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
    std::lock_guard guard(state().lock);
    int id = ++state().nextObserver;
    state().observers.emplace(id, std::move(observer));
    return id;
}

void removeObserver(int id)
{
    std::lock_guard guard(state().lock);
    state().observers.erase(id);
}

}
