/*
 * A ring buffer over a vector: it grows until full, then `m_start` marks the oldest line, which
 * appending overwrites and reading starts from.
 */
#include "TavraKit/Diagnostics/RecentLines.hpp"

#include <algorithm>

namespace tavras {

RecentLines::RecentLines(std::int64_t capacity)
    : m_capacity(std::max<std::int64_t>(capacity, 1))
{
}

void RecentLines::append(std::string line)
{
    if (std::ssize(m_storage) < m_capacity) {
        m_storage.push_back(std::move(line));
        return;
    }
    m_storage[m_start] = std::move(line);
    m_start = (m_start + 1) % m_storage.size();
}

std::vector<std::string> RecentLines::lines() const
{
    std::vector<std::string> result;
    result.reserve(m_storage.size());
    // Capacity 3 after a, b, c, d: the slots hold d, b, c and `m_start` is 1, so b, c are copied
    // first, then d.
    auto start = m_storage.begin() + static_cast<std::ptrdiff_t>(m_start);
    result.insert(result.end(), start, m_storage.end());
    result.insert(result.end(), m_storage.begin(), start);
    return result;
}

}
