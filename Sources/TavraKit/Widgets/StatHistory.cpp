/*
 * Keeps a bounded run of readings. Appending copies the values and goes back through make, so the
 * limit is enforced in one place and the original history stays unchanged.
 */
#include "TavraKit/Widgets/StatHistory.hpp"

#include <algorithm>

namespace tavras {

StatHistory StatHistory::make(long long capacity, std::vector<double> values)
{
    StatHistory history;
    history.m_capacity = std::max(capacity, 1LL);
    auto const keep = static_cast<std::size_t>(history.m_capacity);
    // Drops from the front, where the oldest are: capacity 3 with five values loses the first two.
    if (values.size() > keep)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(keep));
    history.m_values = std::move(values);
    return history;
}

StatHistory StatHistory::appending(double value) const
{
    auto values = m_values;
    values.push_back(value);
    return make(m_capacity, std::move(values));
}

}
