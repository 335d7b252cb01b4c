/*
 * Checks a bitmap font that renders text onto a canvas just large enough for it. Glyphs are rows
 * of '#' and '.', and the number of rows above the capital height lets letters with accents and
 * descenders share one baseline. Rendered canvases are turned back into such rows, so an expected
 * picture can be read directly in the test.
 */
#include "TavraKit/PixelFont.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

RGBAColor const ink { 20, 30, 40, 255 };

// Marks anything not clear as '#', so the colour and alpha of the ink are lost; tests that care
// about those look at the canvas itself.
std::vector<std::string> picture(PixelCanvas const& canvas)
{
    std::vector<std::string> rows;
    for (std::int64_t y = 0; y < canvas.height; ++y) {
        std::string row;
        for (std::int64_t x = 0; x < canvas.width; ++x)
            row += canvas(x, y) == RGBAColor::clear ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

}

TEST(PixelFont, HoldsTheWholeGlyphSet)
{
    EXPECT_EQ(PixelFont::glyphs().size(), 136u);
    for (auto const& [character, glyph] : PixelFont::glyphs()) {
        SCOPED_TRACE(character);
        // Rows of unequal length would make the glyph's width ambiguous.
        for (auto const& row : glyph.rows)
            EXPECT_EQ(static_cast<std::int64_t>(row.size()), glyph.width());
    }
}

TEST(PixelFont, MeasuresText)
{
    struct Case {
        char const* text;
        std::int64_t spacing;
        std::int64_t width, height;
    };
    // Spacing goes between characters only: "A1" is 5 + 1 + 5 = 11 wide. A negative spacing counts
    // as 0, giving 10. "gÁ" is 11 high because 9 rows stand above the baseline and the g reaches 2
    // below it. Empty text keeps the normal height of 7.
    for (auto const& c : std::vector<Case> { { "", 1, 0, 7 }, { "A1", 1, 11, 7 }, { "A1", -4, 10, 7 }, { "gÁ", 1, 11, 11 }, { "@", 0, 4, 7 } }) {
        SCOPED_TRACE(c.text);
        auto const canvas = PixelFont::render(c.text, ink, c.spacing);
        EXPECT_EQ(canvas.width, c.width);
        EXPECT_EQ(canvas.height, c.height);
    }
    EXPECT_EQ(PixelFont::ascent("Éa"), 9);
    EXPECT_EQ(PixelFont::ascent("abc"), 7);
    EXPECT_EQ(PixelFont::ascent(""), 7);
}

TEST(PixelFont, SharesOneBaseline)
{
    auto const rows = picture(PixelFont::render("gÁ", ink, 1));
    EXPECT_EQ(rows[0], ".........#.") << "the acute sits above the capital";
    EXPECT_EQ(rows[2], ".......###.") << "the A's top row, and the g's first (blank) row";
    EXPECT_EQ(rows[4], ".####.#...#") << "the g's top ink at its third row";
    EXPECT_EQ(rows[10], ".###.......") << "the descender";
}

TEST(PixelFont, ComposedGlyphs)
{
    auto const& glyphs = PixelFont::glyphs();
    EXPECT_EQ(glyphs.at("í"), (PixelFont::Glyph { 0, { "..#", ".#.", ".#.", ".#.", ".#.", ".#.", ".#." } }));
    // Nine rows with nothing above the capital height put the last two, the cedilla, below the
    // baseline.
    EXPECT_EQ(glyphs.at("Ç"), (PixelFont::Glyph { 0, { ".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", "...#.", "..##." } }));
    EXPECT_EQ(glyphs.at("ñ").rows[0], ".#.#.");
    EXPECT_EQ(glyphs.at("ñ").rows[1], "#.#..");
    // The two extra rows stand above here, so the same nine rows end on the baseline.
    EXPECT_EQ(glyphs.at("Ä").above, 2);
    EXPECT_EQ(glyphs.at("Ä").rows.size(), 9u);
}

TEST(PixelFont, UnknownCharactersDrawABox)
{
    EXPECT_FALSE(PixelFont::supports("@"));
    EXPECT_TRUE(PixelFont::supports("ß"));
    EXPECT_EQ(picture(PixelFont::render("@", ink, 0)), (std::vector<std::string> { "....", "....", "####", "#..#", "#..#", "#..#", "####" }));
}

TEST(PixelFont, InkFollowsThePixelWriteRule)
{
    auto const clear = PixelFont::render("Hi", RGBAColor { 255, 0, 0, 0 }, 1);
    // "Hi" is 5 + 1 + 1 = 7 wide; transparent ink still takes up its space.
    EXPECT_EQ(clear, PixelCanvas(7, 7, RGBAColor::clear));
    auto const half = PixelFont::render("i", RGBAColor { 255, 0, 0, 128 }, 1);
    EXPECT_EQ(half(0, 0), (RGBAColor { 255, 0, 0, 128 }));
}
