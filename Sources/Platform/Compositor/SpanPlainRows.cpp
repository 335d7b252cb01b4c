#include "Platform/Compositor/SpanPaths.hpp"

namespace tavras::platform {

using namespace spans;

namespace {

// Four pixels at a time in 16-bit lanes, with the rounding and saturation
// pixman uses.

inline Bytes16 over4(Bytes16 s, Bytes16 d)
{
    auto half = [](Words8 sw, Words8 dw) {
        Words8 const inverse = 255 - __builtin_shufflevector(sw, sw, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 t = (dw * inverse) + 128;
        t = (t + (t >> 8)) >> 8;
        Words8 const sum = sw + t;
        // Past 255 only where a source colour exceeds its alpha.
        return sum | (Words8 {} - (sum >> 8));
    };
    return join(half(lowHalf(s), lowHalf(d)), half(highHalf(s), highHalf(d)));
}

inline void overInto(std::uint32_t* target, std::uint32_t const* source, int count)
{
    Bytes16 s, d;
    if (count == 4) {
        std::memcpy(&s, source, 16);
        std::memcpy(&d, target, 16);
        d = over4(s, d);
        std::memcpy(target, &d, 16);
        return;
    }
    std::uint32_t ss[4] = {}, dd[4] = {};
    std::memcpy(ss, source, static_cast<std::size_t>(count) * 4);
    std::memcpy(dd, target, static_cast<std::size_t>(count) * 4);
    std::memcpy(&s, ss, 16);
    std::memcpy(&d, dd, 16);
    d = over4(s, d);
    std::memcpy(dd, &d, 16);
    std::memcpy(target, dd, static_cast<std::size_t>(count) * 4);
}

}

void overRow(std::uint32_t* target, std::uint32_t const* source, int count)
{
    for (int i = 0; i < count; i += 4)
        overInto(target + i, source + i, std::min(4, count - i));
}

void gatherRow(std::uint32_t* target, std::uint32_t const* row, int const* columns, int count, bool replace)
{
    if (replace) {
        for (int i = 0; i < count; ++i)
            target[i] = row[columns[i]];
        return;
    }
    for (int i = 0; i < count; i += 4) {
        int const n = std::min(4, count - i);
        std::uint32_t gathered[4] = {};
        for (int k = 0; k < n; ++k)
            gathered[k] = row[columns[i + k]];
        overInto(target + i, gathered, n);
    }
}


namespace spans {

// Kept out of gatherRows, whose calls would otherwise all save the
// registers this one needs.
__attribute__((noinline)) void gatherRowsOneByOne(
    std::uint32_t* target, std::size_t stride, std::uint32_t const* pixels, HeldRow const* held, int rows, int const* columns, int count)
{
    for (int r = 0; r < rows;) {
        int const end = std::min(rows, r + held[r].repeats);
        std::uint32_t* row = target + (static_cast<std::size_t>(r) * stride);
        gatherRow(row, pixels + held[r].at, columns, count, true);
        // A row the same as the one just written comes from cache.
        for (++r, row += stride; r < end; ++r, row += stride)
            std::memcpy(row, row - stride, static_cast<std::size_t>(count) * 4);
    }
}

}

}
