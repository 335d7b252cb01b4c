/*
 * Converts part of a small RGBA frame into the pixel layout of a screen visual and checks where
 * each channel lands. VisualLayout::of turns depth, colour masks and byte order into a layout, or
 * into nothing where it has none to offer; layOut then copies a rectangle. Each channel order runs
 * with byte shuffles allowed and without, since both routes must give the same bytes.
 */
#include "TavrasSaverHost/VisualLayout.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(VisualLayout, LaysARectangleOutInTheVisualsByteOrder)
{
    // A 15 × 3 frame whose pixel (x, y) is R = 10x + y, G and B 100 and 200
    // more (modulo 256), A = 255: four bytes unlike each other.
    constexpr int frameWidth = 15, frameHeight = 3, stride = frameWidth * 4 + 8;
    std::vector<std::uint8_t> frame;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x)
            frame.insert(frame.end(), { std::uint8_t(10 * x + y), std::uint8_t(100 + 10 * x + y), std::uint8_t(200 + 10 * x + y), 255 });

    struct Case {
        char const* name;
        unsigned long red, green, blue;
        bool mostSignificantFirst;
        // Where red, green, blue and alpha land among a pixel's four bytes.
        int places[4];
    };
    // A mask gives a colour's place in the 32-bit value: 0xff0000 is byte 2 from the least
    // significant end, so it lands at 2, or at 1 when the most significant byte goes first. Alpha
    // takes the byte no mask claims.
    std::vector<Case> const cases {
        { "blue first, as most servers have it", 0xff0000, 0xff00, 0xff, false, { 2, 1, 0, 3 } },
        { "the frame's own order", 0xff, 0xff00, 0xff0000, false, { 0, 1, 2, 3 } },
        { "most significant byte first", 0xff0000, 0xff00, 0xff, true, { 1, 2, 3, 0 } },
        { "green last", 0xff00, 0xff000000, 0xff, false, { 1, 3, 0, 2 } },
    };
    for (bool const shuffles : { true, false }) {
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shuffles ? ", bytes shuffled where the processor can" : ", words turned"));
            VisualLayout::allowByteShuffles(shuffles);
            auto const layout = VisualLayout::of(32, c.red, c.green, c.blue, c.mostSignificantFirst);
            ASSERT_TRUE(layout);
            // Thirteen pixels a row: eight at once, four at once and one alone.
            std::vector<std::uint8_t> out(stride * frameHeight, 0xee);
            // Copies columns 1 to 13 of rows 1 and 2 to the same place in the target, whose rows
            // are 68 bytes apart against the frame's 60.
            layout->layOut(frame.data(), frameWidth, out.data(), stride, 1, 1, 13, 2);
            for (int y = 0; y < frameHeight; ++y) {
                for (int x = 0; x < frameWidth; ++x) {
                    bool const inside = x >= 1 && x < 14 && y >= 1;
                    for (int channel = 0; channel < 4; ++channel) {
                        // Pixels outside the rectangle must keep the 0xee fill.
                        std::uint8_t const expected = inside ? frame[((y * frameWidth + x) * 4) + channel] : 0xee;
                        EXPECT_EQ(out[(y * stride) + (x * 4) + c.places[channel]], expected) << x << "," << y << " channel " << channel;
                    }
                }
            }
        }
    }

    // The setting outlives this test, so it is turned back on.
    VisualLayout::allowByteShuffles(true);

    EXPECT_FALSE(VisualLayout::of(16, 0xf800, 0x7e0, 0x1f, false)) << "16 bits a pixel";
    EXPECT_FALSE(VisualLayout::of(32, 0x3ff00000, 0xffc00, 0x3ff, false)) << "ten bits a colour";
    EXPECT_FALSE(VisualLayout::of(32, 0xff, 0xff, 0xff00, false)) << "two colours in one byte";
}
