/*
 * Keeps observers in one registry by id and tells them of posted names from the main queue. post()
 * only queues the work: who gets told is decided when that work runs, not when it is posted. The
 * lock guards the registry alone and is not held during an observer's call.
 */
#include "Platform/DistributedNotifications.hpp"

#include "Platform/RunLoop/RunLoop.hpp"

#include <map>
#include <mutex>
#include <utility>

namespace tavras::platform::DistributedNotificationCenter {

namespace {

struct Observers {
    std::mutex lock;
    std::map<int, std::pair<std::string, std::function<void(std::string const&)>>> byID;
    int next = 1;
};

Observers& observers()
{
    static Observers shared;
    return shared;
}

}

int addObserver(std::string name, std::function<void(std::string const& name)> observer)
{
    auto& all = observers();
    std::lock_guard guard(all.lock);
    int const id = all.next++;
    all.byID.emplace(id, std::pair { std::move(name), std::move(observer) });
    return id;
}

void removeObserver(int id)
{
    auto& all = observers();
    std::lock_guard guard(all.lock);
    all.byID.erase(id);
}

void post(std::string const& name)
{
    MainQueue::async([name] {
        std::vector<int> ids;
        {
            auto& all = observers();
            std::lock_guard guard(all.lock);
            // Ids only grow and the map is sorted, so observers are told in the order they were
            // added.
            for (auto const& [id, entry] : all.byID)
                if (entry.first == name)
                    ids.push_back(id);
        }
        // An observer may remove itself or others while being told.
        for (int id : ids) {
            std::function<void(std::string const&)> observer;
            {
                auto& all = observers();
                std::lock_guard guard(all.lock);
                auto it = all.byID.find(id);
                if (it == all.byID.end())
                    continue;
                // Copied, as the entry may be erased during the call; called after the lock is
                // released, as addObserver or removeObserver from inside would otherwise deadlock.
                observer = it->second.second;
            }
            observer(name);
        }
    });
}

}
