/*
 * Keeps mask groups in a short list, in the order they were stored, with one Cairo reference held
 * for each entry. Lookups and stores share one lock, and a hit hands out a further reference that
 * the caller must release.
 */
#include "Platform/Compositor/MaskCache.hpp"

namespace tavras::platform {

bool MaskCache::Key::operator==(Key const& other) const
{
    auto const& a = toDevice;
    auto const& b = other.toDevice;
    return content == other.content && a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0 && x0 == other.x0
        && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
}

MaskCache::~MaskCache()
{
    for (auto const& entry : m_entries)
        cairo_pattern_destroy(entry.mask);
}

cairo_pattern_t* MaskCache::find(Key const& key)
{
    std::lock_guard guard(m_lock);
    for (auto const& entry : m_entries)
        if (entry.key == key)
            return cairo_pattern_reference(entry.mask);
    return nullptr;
}

void MaskCache::store(Key const& key, cairo_pattern_t* mask)
{
    std::lock_guard guard(m_lock);
    for (auto const& entry : m_entries)
        if (entry.key == key)
            return;
    // At 48 entries the front one goes: the one stored first, however lately find gave it out.
    if (m_entries.size() >= capacity) {
        cairo_pattern_destroy(m_entries.front().mask);
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({ key, cairo_pattern_reference(mask) });
}

}
