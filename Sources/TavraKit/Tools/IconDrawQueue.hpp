#pragma once

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <optional>
#include <vector>

namespace tavras {

// The bookkeeping of icon draws: each key is drawn once however many waiters
// want it, at most `maxRunning` draws run at once, and each waiter wants one
// key at a time. The caller starts the draws named here and reports each end.
template<class Key, class Waiter, class KeyHash = std::hash<Key>, class WaiterHash = std::hash<Waiter>>
class IconDrawQueue {
public:
    struct Finished {
        std::vector<Waiter> waiting;
        std::vector<Key> start;

        bool operator==(Finished const&) const = default;
    };

    explicit IconDrawQueue(int maxRunning)
        : maxRunning_(std::max(maxRunning, 1))
    {
    }

    int maxRunning() const { return maxRunning_; }
    std::vector<Key> const& pending() const { return pending_; }
    std::unordered_set<Key, KeyHash> const& running() const { return running_; }
    bool isIdle() const { return pending_.empty() && running_.empty(); }

    std::optional<Key> wish(Waiter const& waiter) const
    {
        auto const found = wanted_.find(waiter);
        return found == wanted_.end() ? std::nullopt : std::optional<Key>(found->second);
    }

    // The keys to start drawing now.
    std::vector<Key> request(Key const& key, Waiter const& waiter)
    {
        if (auto const found = wanted_.find(waiter); found != wanted_.end() && found->second == key)
            return {};
        withdraw(waiter);
        wanted_.emplace(waiter, key);
        waiters_[key].push_back(waiter);
        if (!running_.contains(key) && std::find(pending_.begin(), pending_.end(), key) == pending_.end())
            pending_.push_back(key);
        return startable();
    }

    // A key already running keeps running; its result may then go to nobody.
    void withdraw(Waiter const& waiter)
    {
        auto const found = wanted_.find(waiter);
        if (found == wanted_.end())
            return;
        Key const key = found->second;
        wanted_.erase(found);
        auto list = waiters_.find(key);
        if (list == waiters_.end())
            return;
        std::erase(list->second, waiter);
        if (list->second.empty()) {
            waiters_.erase(list);
            std::erase(pending_, key);
        }
    }

    Finished finished(Key const& key)
    {
        running_.erase(key);
        std::vector<Waiter> waiting;
        if (auto list = waiters_.find(key); list != waiters_.end()) {
            waiting = std::move(list->second);
            waiters_.erase(list);
        }
        for (auto const& waiter : waiting)
            if (auto const found = wanted_.find(waiter); found != wanted_.end() && found->second == key)
                wanted_.erase(found);
        return { std::move(waiting), startable() };
    }

private:
    std::vector<Key> startable()
    {
        std::vector<Key> start;
        while (!pending_.empty() && running_.size() < static_cast<std::size_t>(maxRunning_)) {
            Key key = pending_.front();
            pending_.erase(pending_.begin());
            running_.insert(key);
            start.push_back(std::move(key));
        }
        return start;
    }

    int maxRunning_;
    std::vector<Key> pending_;
    std::unordered_set<Key, KeyHash> running_;
    std::unordered_map<Waiter, Key, WaiterHash> wanted_;
    std::unordered_map<Key, std::vector<Waiter>, KeyHash> waiters_;
};

}
