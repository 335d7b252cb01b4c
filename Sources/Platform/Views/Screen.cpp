#include "Platform/Views/Screen.hpp"

#include <map>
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
    std::map<int, std::function<void()>> observers;
    int nextObserver = 0;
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
    std::map<int, std::function<void()>> observers;
    {
        std::lock_guard guard(state().lock);
        state().screens.clear();
        for (auto const& d : descriptions)
            state().screens.push_back(std::make_shared<Screen>(d));
        observers = state().observers;
    }
    for (auto const& [id, observer] : observers)
        observer();
}

int Screens::addObserver(std::function<void()> observer)
{
    std::lock_guard guard(state().lock);
    int id = ++state().nextObserver;
    state().observers.emplace(id, std::move(observer));
    return id;
}

void Screens::removeObserver(int id)
{
    std::lock_guard guard(state().lock);
    state().observers.erase(id);
}

}
