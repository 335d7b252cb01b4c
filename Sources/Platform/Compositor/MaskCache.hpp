#pragma once

// Internal to the compositor.

#include <cairo.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace tavras::platform {

// Masks drawn once and kept from frame to frame: a mask whose layers did not
// change, drawn at the same place into the same part of the frame, gives
// the same group, and the glass's feathered masks cover the whole frame.
// Bands may look up and store at once.
class MaskCache {
public:
    struct Key {
        // Of everything the mask's layers draw.
        std::uint64_t content = 0;
        cairo_matrix_t toDevice {};
        // The device rectangle the group covers.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

        bool operator==(Key const& other) const;
    };

    MaskCache() = default;
    ~MaskCache();
    MaskCache(MaskCache const&) = delete;
    MaskCache& operator=(MaskCache const&) = delete;

    // A new reference to the kept group, or null.
    cairo_pattern_t* find(Key const& key);
    // Keeps its own reference; the oldest entries go past a few.
    void store(Key const& key, cairo_pattern_t* mask);

private:
    struct Entry {
        Key key;
        cairo_pattern_t* mask = nullptr;
    };
    static constexpr std::size_t capacity = 48;

    std::mutex m_lock;
    std::vector<Entry> m_entries;
};

}
