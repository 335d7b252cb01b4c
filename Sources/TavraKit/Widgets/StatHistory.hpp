#pragma once

#include <vector>

namespace tavras {

// The most recent values of a reading, oldest first, for charts.
struct StatHistory {
    // Keeps the last `capacity` values; a capacity below 1 is 1.
    static StatHistory make(long long capacity, std::vector<double> values = {});

    long long capacity() const { return m_capacity; }
    std::vector<double> const& values() const { return m_values; }
    StatHistory appending(double value) const;

    bool operator==(StatHistory const&) const = default;

private:
    long long m_capacity = 1;
    std::vector<double> m_values;
};

}
