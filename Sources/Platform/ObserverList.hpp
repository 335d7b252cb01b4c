#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace tavras::platform {

// Callbacks told of a change. They run under the list's lock, so remove()
// returns only once no call to the removed one is under way; a callback must
// not add or remove observers of the same list.
class ObserverList {
public:
    int add(std::function<void()> observer)
    {
        std::lock_guard guard(m_lock);
        m_observers.emplace(++m_next, std::move(observer));
        return m_next;
    }

    void remove(int id)
    {
        std::lock_guard guard(m_lock);
        m_observers.erase(id);
    }

    void notify()
    {
        std::lock_guard guard(m_lock);
        for (auto const& [id, observer] : m_observers)
            observer();
    }

private:
    std::mutex m_lock;
    std::map<int, std::function<void()>> m_observers;
    int m_next = 0;
};

}
