#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavras {

// Finished results under a total cost limit, least recently used dropped
// first. The entry just stored is never evicted by its own `set`, so one
// entry dearer than the limit stays until a later `set`.
template<class Key, class Value, class Hash = std::hash<Key>>
class CostLimitedCache {
public:
    explicit CostLimitedCache(std::int64_t limit)
        : limit_(limit)
    {
    }

    std::int64_t limit() const { return limit_; }
    std::int64_t totalCost() const { return totalCost_; }
    std::size_t count() const { return entries_.size(); }

    // A hit counts as a use.
    std::optional<Value> value(Key const& key)
    {
        auto const found = entries_.find(key);
        if (found == entries_.end())
            return std::nullopt;
        found->second.used = ++clock_;
        return found->second.value;
    }

    bool contains(Key const& key) const { return entries_.contains(key); }

    void set(Value value, Key const& key, std::int64_t cost)
    {
        if (auto const found = entries_.find(key); found != entries_.end())
            totalCost_ -= found->second.cost;
        entries_.insert_or_assign(key, Entry { std::move(value), cost, ++clock_ });
        totalCost_ += cost;
        if (totalCost_ <= limit_)
            return;
        std::vector<std::pair<std::uint64_t, Key>> byUse;
        for (auto const& [entryKey, entry] : entries_)
            if (!(entryKey == key))
                byUse.emplace_back(entry.used, entryKey);
        std::sort(byUse.begin(), byUse.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
        for (auto const& [used, entryKey] : byUse) {
            if (totalCost_ <= limit_)
                break;
            auto const found = entries_.find(entryKey);
            totalCost_ -= found->second.cost;
            entries_.erase(found);
        }
    }

    void removeAll()
    {
        entries_.clear();
        totalCost_ = 0;
    }

private:
    struct Entry {
        Value value;
        std::int64_t cost;
        std::uint64_t used;
    };

    std::int64_t limit_;
    std::int64_t totalCost_ = 0;
    std::unordered_map<Key, Entry, Hash> entries_;
    std::uint64_t clock_ = 0;
};

}
