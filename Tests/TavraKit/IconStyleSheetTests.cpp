/*
 * Renders the icon presets onto one contact sheet and writes it as icon-styles.png into the build
 * directory. Each test icon is drawn as raw RGBA bytes, restyled in place, turned into an image
 * and laid over a checkerboard, so that see-through parts show. Columns are styles, rows are pairs
 * of size and icon, and the bin frames follow in a last strip. The assertions cover only that
 * images can be made and encoded; nothing is compared with a stored picture.
 */
#include "IconTestArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "TavraKit/IconStyleChoice.hpp"
#include "TavraKit/IconStyleFilter.hpp"
#include "TavraKit/IconThemeArt.hpp"
#include "TavraKit/TrashSprites.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tavras;
using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> styled(IconStyle const& style, test::TestIcon icon, int side)
{
    // The passes share one buffer and run in this order, so the colour pass gets its input before
    // transparency has been applied.
    auto bytes = test::drawTestIcon(icon, side);
    IconThemeArt::apply(style.base, bytes, side);
    IconStyleFilter::applyColour(style, bytes);
    IconStyleFilter::applyTransparency(style, bytes);
    return bytes;
}

void checkerboard(DrawingContext& sheet, Rect area)
{
    sheet.setFillColor(grayColor(0.42));
    sheet.fill(area);
    sheet.setFillColor(grayColor(0.58));
    for (double y = area.y; y < area.y + area.height; y += 16) {
        // Only the light squares are drawn, over the dark fill: odd rows start 16 further right
        // and a step of 32 skips the dark square. The min calls trim the last squares to the area.
        for (double x = area.x + (static_cast<int>((y - area.y) / 16) % 2) * 16; x < area.x + area.width; x += 32)
            sheet.fill(Rect { x, y, std::min(16.0, area.x + area.width - x), std::min(16.0, area.y + area.height - y) });
    }
}

}

// Every preset, the six drawn looks among them, on three test icons at 64,
// 256 and 1024 pixels (the last shown at a quarter), and the pixel bin's two
// frames enlarged, for looking at.
TEST(IconStyleSheet, WritesTheContactSheet)
{
    std::vector<IconStyle> styles;
    for (auto choice : allCases<IconStyleChoice>()) {
        if (auto style = preset(choice))
            styles.push_back(*style);
    }
    struct Row {
        int side;
        test::TestIcon icon;
        double shown;
    };
    std::vector<Row> rows;
    for (int side : { 64, 256, 1024 }) {
        for (auto icon : test::allTestIcons())
            rows.push_back({ side, icon, std::min(side, 256) * 1.0 });
    }
    double const gap = 8, cell = 256 + gap;
    double const binZoom = 12;
    // The bin strip takes 8 + 192 + 8 = 208 and the nine rows add 3 * (72 + 264 + 264) = 1800, so
    // the sheet is 2008 high.
    double height = gap + 16 * binZoom + gap;
    for (auto const& row : rows)
        height += row.shown + gap;
    double const width = gap + cell * static_cast<double>(styles.size());
    auto sheet = DrawingContext::bitmap(static_cast<int>(width), static_cast<int>(height), true);
    ASSERT_TRUE(sheet);
    sheet->setFillColor(grayColor(0.15));
    sheet->fill(Rect { 0, 0, width, height });
    double top = gap;
    for (auto const& row : rows) {
        for (std::size_t column = 0; column < styles.size(); ++column) {
            auto image = imageFromPremultipliedRGBA(row.side, row.side, styled(styles[column], row.icon, row.side));
            ASSERT_TRUE(image);
            // top counts down from the upper edge while y grows upwards, hence the subtraction:
            // the first row has y = 2008 - 8 - 64 = 1936.
            Rect const area { gap + cell * static_cast<double>(column), height - top - row.shown, row.shown, row.shown };
            checkerboard(*sheet, area);
            sheet->draw(*image, area);
        }
        top += row.shown + gap;
    }
    auto const& bin = TrashSprites::pixelBin();
    double left = gap;
    for (auto const* frame : { "empty", "full" }) {
        auto const canvas = bin.canvas(frame);
        ASSERT_TRUE(canvas);
        auto const big = canvas->scaled(static_cast<std::int64_t>(binZoom));
        auto image = imageFromPremultipliedRGBA(static_cast<int>(big.width), static_cast<int>(big.height), big.premultipliedRGBABytes());
        ASSERT_TRUE(image);
        Rect const area { left, height - top - 16 * binZoom, 16 * binZoom, 16 * binZoom };
        checkerboard(*sheet, area);
        sheet->draw(*image, area);
        left += 16 * binZoom + gap;
    }
    auto png = encodePNG(*sheet->makeImage());
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    writeAtomically(fs::path(TAVRAS_BUILD_DIR) / "icon-styles.png", std::get<std::string>(png));
}
