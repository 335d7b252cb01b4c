#pragma once

// Internal to the compositor.

#include "Platform/Path.hpp"

#include <cairo.h>

#include <mutex>
#include <vector>

namespace tavras::platform {

// Blurred shadows kept from frame to frame: a feathered mask's edge stays the
// same while its path, its place on the frame and its blur do, and blurring
// it again each frame costs more than the rest of a small frame. Bands may
// look up and store at once.
class ShadowCache {
public:
    struct Key {
        Path path;
        cairo_matrix_t toDevice {};
        double radius = 0;

        bool operator==(Key const& other) const;
    };

    ShadowCache() = default;
    ~ShadowCache();
    ShadowCache(ShadowCache const&) = delete;
    ShadowCache& operator=(ShadowCache const&) = delete;

    // A new reference to the blurred alpha and where it goes, or null.
    cairo_surface_t* find(Key const& key, int& left, int& top);
    // Keeps its own reference; the oldest entries go past a few.
    void store(Key key, cairo_surface_t* alpha, int left, int top);

private:
    struct Entry {
        Key key;
        cairo_surface_t* alpha = nullptr;
        int left = 0;
        int top = 0;
    };
    static constexpr std::size_t capacity = 16;

    std::mutex m_lock;
    std::vector<Entry> m_entries;
};

}
