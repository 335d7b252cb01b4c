#pragma once

// Where the bytes of an RGBA pixel go in a display's 32-bit pixel, and
// frames laid out that way a rectangle at a time.

#include <array>
#include <cstdint>
#include <optional>

class VisualLayout {
public:
    // The layout of a visual of 32 bits a pixel whose red, green and blue
    // masks are whole bytes; nothing for any other.
    static std::optional<VisualLayout> of(int bitsPerPixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask,
        bool mostSignificantByteFirst);

    // Lays out the rectangle (x, y, width, height) of `rgba` (opaque rows of
    // `frameWidth` pixels) at the same place in `out`, rows `outStride`
    // bytes apart.
    void layOut(std::uint8_t const* rgba, int frameWidth, std::uint8_t* out, int outStride, int x, int y, int width, int height) const;

    // Whether the processor's byte shuffle may be used where it has one
    // (the default), so that tests try the other way too.
    static void allowByteShuffles(bool allowed);

private:
    // A pixel is moved as a 32-bit word: each byte turned left into its
    // place, bytes that turn alike at once.
    struct Turn {
        int bits = 0;
        std::uint32_t mask = 0;
    };
    std::array<Turn, 4> m_turns {};
    int m_turnCount = 0;
    // Where a processor that shuffles bytes takes each byte of a pixel from.
    std::array<std::uint8_t, 4> m_sources {};
};
