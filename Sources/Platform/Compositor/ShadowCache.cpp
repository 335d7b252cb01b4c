/*
 * Keeps up to sixteen blurred surfaces under one lock, owning one reference to each, which store
 * takes and eviction or the destructor gives back.
 */
#include "Platform/Compositor/ShadowCache.hpp"

namespace tavras::platform {

bool ShadowCache::Key::operator==(Key const& other) const
{
    auto const& a = toDevice;
    auto const& b = other.toDevice;
    return radius == other.radius && a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0 && path == other.path;
}

ShadowCache::~ShadowCache()
{
    for (auto const& entry : m_entries)
        cairo_surface_destroy(entry.alpha);
}

cairo_surface_t* ShadowCache::find(Key const& key, int& left, int& top)
{
    std::lock_guard guard(m_lock);
    for (auto const& entry : m_entries) {
        if (entry.key == key) {
            left = entry.left;
            top = entry.top;
            // The reference is taken while the lock is held, so an eviction by another thread
            // cannot free the surface first.
            return cairo_surface_reference(entry.alpha);
        }
    }
    return nullptr;
}

void ShadowCache::store(Key key, cairo_surface_t* alpha, int left, int top)
{
    std::lock_guard guard(m_lock);
    // Two bands may both miss and blur the same shadow; the first one stored stays.
    for (auto const& entry : m_entries)
        if (entry.key == key)
            return;
    if (m_entries.size() >= capacity) {
        cairo_surface_destroy(m_entries.front().alpha);
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({ std::move(key), cairo_surface_reference(alpha), left, top });
}

}
