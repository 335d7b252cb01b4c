/*
 * Keeps pictures in a vector ordered from least to most recently used, under one lock. Hits and
 * inserts both move to the back, and eviction takes from the front.
 */
#include "TavraKit/Moments/ArtworkCache.hpp"

#include <algorithm>

namespace tavras {

std::optional<std::string> ArtworkCache::value(platform::URL const& url)
{
    std::lock_guard lock(m_lock);
    auto const found = std::find_if(m_entries.begin(), m_entries.end(), [&](auto const& entry) { return entry.first == url; });
    if (found == m_entries.end())
        return std::nullopt;
    // Moved out first, because erasing shifts the later entries and invalidates the iterator.
    auto entry = std::move(*found);
    m_entries.erase(found);
    m_entries.push_back(std::move(entry));
    return m_entries.back().second;
}

void ArtworkCache::insert(std::string bytes, platform::URL const& url)
{
    std::lock_guard lock(m_lock);
    // Dropping the old entry keeps each address unique and refreshes its place.
    std::erase_if(m_entries, [&](auto const& entry) { return entry.first == url; });
    m_entries.emplace_back(url, std::move(bytes));
    if (m_entries.size() > capacity)
        m_entries.erase(m_entries.begin(), m_entries.end() - static_cast<std::ptrdiff_t>(capacity));
}

std::vector<platform::URL> ArtworkCache::urls() const
{
    std::lock_guard lock(m_lock);
    std::vector<platform::URL> result;
    for (auto const& entry : m_entries)
        result.push_back(entry.first);
    return result;
}

}
