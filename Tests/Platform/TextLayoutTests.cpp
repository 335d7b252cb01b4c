/*
 * Tests measuring, shortening and drawing a line of text. Many checks allow a tolerance and
 * compare measurements with each other or with the font size, as exact widths depend on the font.
 * The drawing test joins both halves: it measures a text, places it by its ink bounds, then scans
 * the bitmap for the pixels drawn and compares their extent with the measurement.
 */
#include "Platform/TextLayout.hpp"

#include "Platform/DrawingContext.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

namespace {

TextStyle style(double size, double spacing = 0, std::optional<double> maxWidth = std::nullopt, Ellipsis ellipsis = Ellipsis::end)
{
    return { FontSpec::heavySans(size), spacing, maxWidth, ellipsis };
}

}

TEST(TextLayout, Measures)
{
    auto const dev = measureText("DEV", style(40));
    EXPECT_GT(dev.advance, 40);
    EXPECT_LT(dev.advance, 120);
    EXPECT_GT(dev.ascent, 25);
    EXPECT_GT(dev.descent, 0);
    // Capitals stand on the baseline and reach about three quarters up.
    EXPECT_NEAR(dev.inkBounds.y, 0, 1);
    EXPECT_NEAR(dev.inkBounds.height, 40 * 0.73, 3);
    EXPECT_GE(dev.inkBounds.x, -1);
    EXPECT_LE(dev.inkBounds.maxX(), dev.advance + 1);
    EXPECT_FALSE(dev.isEllipsized);

    // Letter spacing goes between the letters: two gaps in three letters.
    auto const spaced = measureText("DEV", style(40, 4));
    EXPECT_NEAR(spaced.advance - dev.advance, 8, 0.5);

    // A line scales with its size: the metrics are unhinted.
    auto const twice = measureText("DEV", style(80));
    EXPECT_NEAR(twice.advance, 2 * dev.advance, 0.05);

    auto const empty = measureText("", style(40));
    EXPECT_EQ(empty.advance, 0);
    EXPECT_EQ(empty.inkBounds, Rect {});
    // Spaces advance the line but leave no ink, so the bounds stay empty.
    EXPECT_EQ(measureText("   ", style(40)).inkBounds, Rect {});
}

TEST(TextLayout, Ellipsises)
{
    std::string const text = "A rather long line of text for a label";
    auto const whole = measureText(text, style(20));
    struct Case {
        Ellipsis ellipsis;
        bool cut;
    };
    for (auto const& c : { Case { Ellipsis::end, true }, Case { Ellipsis::middle, true }, Case { Ellipsis::start, true },
             Case { Ellipsis::none, false } }) {
        SCOPED_TRACE(static_cast<int>(c.ellipsis));
        // With Ellipsis::none the limit of 120 has no effect on the advance, which stays that of
        // the whole text.
        auto const cut = measureText(text, style(20, 0, 120, c.ellipsis));
        EXPECT_EQ(cut.isEllipsized, c.cut);
        if (c.cut)
            EXPECT_LE(cut.advance, 120);
        else
            EXPECT_EQ(cut.advance, whole.advance);
    }
    EXPECT_FALSE(measureText("Short", style(20, 0, 400)).isEllipsized);
}

TEST(TextLayout, FallsBackForScriptsTheFirstFontLacks)
{
    // Hebrew is not in the heavy sans-serif; a fallback font's letters stand
    // on the baseline, where a missing glyph's box would reach below it.
    auto const hebrew = measureText("\u05E9\u05DC\u05D5\u05DD", style(30));
    EXPECT_GT(hebrew.inkBounds.width, 40);
    EXPECT_NEAR(hebrew.inkBounds.y, 0, 0.5);
    auto const missing = measureText("\uE000", style(30));
    EXPECT_LT(missing.inkBounds.y, -1);
}

TEST(TextLayout, DrawsCentredByInkInTheFillColour)
{
    auto context = DrawingContext::bitmap(200, 100);
    ASSERT_TRUE(context);
    auto const s = style(36, 2);
    auto const metrics = measureText("DEV", s);
    Point const centre { 90, 40 };
    context->setFillColor({ 0, 0, 1, 1 });
    context->drawText("DEV", s, originCenteringInk(metrics, centre));
    auto const image = context->makeImage();
    // The bounds start inside out, so the first inked pixel sets all four; maxX left at -1 means
    // no ink was found.
    int minX = 200, maxX = -1, minY = 100, maxY = -1;
    bool onlyBlue = true;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            auto const* p = image->pixel(x, y);
            // Colour is stored multiplied by alpha, so pure blue has a blue value equal to alpha
            // even on soft edges, and an untouched pixel passes with zeros.
            onlyBlue = onlyBlue && p[0] == 0 && p[1] == 0 && p[2] == p[3];
            // Counts a pixel as ink from about half coverage up, which keeps faint edges from
            // widening the bounds.
            if (p[3] > 127) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    EXPECT_TRUE(onlyBlue);
    ASSERT_GE(maxX, 0);
    // y up: the centre 40 above the bottom is row 60 from the top.
    EXPECT_NEAR((minX + maxX + 1) / 2.0, centre.x, 1);
    EXPECT_NEAR((minY + maxY + 1) / 2.0, 100 - centre.y, 1);
    // The bounds include their last pixel, hence the + 1: columns 80 to 99 are 99 - 80 + 1 = 20
    // wide and centred on (80 + 99 + 1) / 2 = 90.
    EXPECT_NEAR(maxX - minX + 1, metrics.inkBounds.width, 1.5);
    EXPECT_NEAR(maxY - minY + 1, metrics.inkBounds.height, 1.5);
}
