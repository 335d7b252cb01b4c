#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavras {

// The most recent lines, at most `capacity()` of them; once full, each new
// line takes the slot of the oldest. A plain value: its owner does the locking.
class RecentLines {
public:
    // A capacity below 1 becomes 1.
    explicit RecentLines(std::int64_t capacity);

    std::int64_t capacity() const { return m_capacity; }
    void append(std::string line);
    // Oldest first.
    std::vector<std::string> lines() const;

    // Equal only with the same lines in the same slots.
    bool operator==(RecentLines const&) const = default;

private:
    std::int64_t m_capacity;
    std::vector<std::string> m_storage;
    std::size_t m_start = 0;
};

}
