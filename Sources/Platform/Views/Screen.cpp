/*
 * Holds the process-wide list of screens behind a lock and makes display links at a screen's own
 * rate, or 60 when that is unknown. set() replaces the whole list and then notifies the observers.
 */
#include "Platform/Views/Screen.hpp"

#include "Platform/ObserverList.hpp"

#include <mutex>

namespace tavras::platform {

std::shared_ptr<DisplayLink> Screen::displayLink(std::function<void(DisplayLink&)> callback) const
{
    return std::make_shared<DisplayLink>(m_description.maximumFramesPerSecond > 0 ? m_description.maximumFramesPerSecond : 60, std::move(callback));
}

namespace {

struct State {
    std::mutex lock;
    std::vector<std::shared_ptr<Screen>> screens;
    ObserverList observers;
};

State& state()
{
    static State s;
    return s;
}

}

std::vector<std::shared_ptr<Screen>> Screens::all()
{
    std::lock_guard guard(state().lock);
    return state().screens;
}

std::shared_ptr<Screen> Screens::main()
{
    std::lock_guard guard(state().lock);
    return state().screens.empty() ? nullptr : state().screens.front();
}

void Screens::set(std::vector<ScreenDescription> descriptions)
{
    {
        std::lock_guard guard(state().lock);
        state().screens.clear();
        // Each call makes new Screen objects, even for equal descriptions, so pointers from an
        // earlier list no longer match.
        for (auto const& d : descriptions)
            state().screens.push_back(std::make_shared<Screen>(d));
    }
    // Runs after the lock is released: an observer calling main() or all() would otherwise lock
    // the same mutex twice.
    state().observers.notify();
}

int Screens::addObserver(std::function<void()> observer)
{
    return state().observers.add(std::move(observer));
}

void Screens::removeObserver(int id)
{
    state().observers.remove(id);
}

}
