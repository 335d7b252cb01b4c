// Draws the menu bar tint and the decoration layout to PNGs under the build
// folder, to be looked at after changing either: build/menu-bar/tints.png
// (a 1512 × 37 strip at scale 2 for each direction, a three-stop centre
// gradient, a single colour and a fading style; red is the first colour,
// blue the second) and build/menu-bar/decoration-layout.png (a bar with a
// notch: trim segments in green, pins every 40 points with the garland's sag
// between them, and the visibility along the bar as a white curve below).
#include "TavraRender/MenuBarTintLayer.hpp"

#include "TavraKit/MenuBarDecorationLayout.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Layers/GradientLayer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavras;
using Direction = MenuBarStyle::GradientDirection;

namespace {

RGBAColor const red { 220, 30, 40, 255 };
RGBAColor const blue { 30, 60, 220, 255 };

void writePNG(platform::Image const& image, char const* name)
{
    auto const folder = std::filesystem::path(TAVRAS_BUILD_DIR) / "menu-bar";
    std::filesystem::create_directories(folder);
    auto encoded = platform::encodePNG(image);
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(folder / name, std::ios::binary) << std::get<std::string>(encoded);
}

MenuBarStyle style(std::optional<RGBAColor> second, Direction direction, std::vector<RGBAColor> fade = {})
{
    MenuBarStyle s;
    s.color = red;
    s.color2 = second;
    s.tintDirection = direction;
    s.fadeColors = std::move(fade);
    return s;
}

// Red share of a pixel: 1 for the first colour, 0 for the second.
double redness(platform::Image const& image, int x, int y)
{
    auto const* p = image.pixel(x, y);
    return (p[0] - 30.0) / (220.0 - 30.0);
}

}

TEST(MenuBarTintLayer, LayersForEachStyle)
{
    auto const gradient = std::dynamic_pointer_cast<platform::GradientLayer>(MenuBarTintLayer::make(style(blue, Direction::centre)));
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->locations(), (std::vector { 0.0, 0.5, 1.0 }));
    EXPECT_EQ(gradient->colors().size(), 3u);
    EXPECT_EQ(gradient->colors()[1], (platform::GraphicsColor { 220 / 255.0, 30 / 255.0, 40 / 255.0, 1 }));
    auto const top = std::dynamic_pointer_cast<platform::GradientLayer>(MenuBarTintLayer::make(style(blue, Direction::topDown)));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->startPoint(), (platform::Point { 0.5, 1 }));
    EXPECT_EQ(top->endPoint(), (platform::Point { 0.5, 0 }));
    // A fading style with a second colour still paints its first colour plain.
    auto const fading = MenuBarTintLayer::make(style(blue, Direction::leftToRight, { red, blue, RGBAColor { 0, 200, 0, 128 } }));
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::GradientLayer>(fading));
    EXPECT_EQ(fading->backgroundColor(), (platform::GraphicsColor { 220 / 255.0, 30 / 255.0, 40 / 255.0, 1 }));
    auto const translucent = MenuBarTintLayer::make(style(std::nullopt, Direction::leftToRight));
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::GradientLayer>(translucent));
}

TEST(MenuBarTintLayer, StripsComposited)
{
    struct Case {
        char const* name;
        MenuBarStyle style;
        double leftRed;
        double rightRed;
        double topRed;
        double bottomRed;
    };
    std::vector<Case> const cases {
        { "left to right", style(blue, Direction::leftToRight), 1, 0, 0.5, 0.5 },
        { "right to left", style(blue, Direction::rightToLeft), 0, 1, 0.5, 0.5 },
        { "centre", style(blue, Direction::centre), 0, 0, 1, 1 },
        { "top down", style(blue, Direction::topDown), 0.5, 0.5, 1, 0 },
        { "single colour", style(std::nullopt, Direction::topDown), 1, 1, 1, 1 },
        { "fading", style(blue, Direction::leftToRight, { red, blue }), 1, 1, 1, 1 },
    };
    int const width = 1512 * 2;
    int const height = 37 * 2;
    int const gap = 16;
    auto sheet = platform::DrawingContext::bitmap(width, static_cast<int>(cases.size()) * (height + gap), true);
    ASSERT_TRUE(sheet);
    sheet->setFillColor({ 0.1, 0.1, 0.1, 1 });
    sheet->fill(platform::Rect { 0, 0, static_cast<double>(sheet->width()), static_cast<double>(sheet->height()) });
    platform::Compositor compositor;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto const& c = cases[i];
        SCOPED_TRACE(c.name);
        auto root = platform::Layer::make();
        root->setFrame({ 0, 0, 1512, 37 });
        auto tint = MenuBarTintLayer::make(c.style);
        tint->setFrame({ 0, 0, 1512, 37 });
        root->addSublayer(tint);
        auto const image = compositor.render(*root, 0, width, height, 2);
        ASSERT_TRUE(image);
        // Row 0 is the top of the picture.
        EXPECT_NEAR(redness(*image, 1, height / 2), c.leftRed, 0.05);
        EXPECT_NEAR(redness(*image, width - 2, height / 2), c.rightRed, 0.05);
        EXPECT_NEAR(redness(*image, width / 2, 0), c.topRed, 0.05);
        EXPECT_NEAR(redness(*image, width / 2, height - 1), c.bottomRed, 0.05);
        double const y = sheet->height() - static_cast<double>(i + 1) * (height + gap) + gap / 2.0;
        sheet->draw(*image, { 0, y, static_cast<double>(width), static_cast<double>(height) });
    }
    writePNG(*sheet->makeImage(), "tints.png");
}

TEST(MenuBarDecorationLayoutPicture, BarWithANotch)
{
    double const barWidth = 1512;
    double const bar = 37;
    auto const layout = MenuBarDecorationLayout::make(barWidth, bar, ClosedRange { 663.5, 848.5 });
    ASSERT_TRUE(layout.notchGap);
    double const scale = 1;
    double const height = 200;
    auto context = platform::DrawingContext::bitmap(static_cast<int>(barWidth * scale), static_cast<int>(height * scale), true);
    ASSERT_TRUE(context);
    context->scale(scale, scale);
    context->setFillColor({ 0.14, 0.15, 0.2, 1 });
    context->fill(platform::Rect { 0, 0, barWidth, height });
    // The bar at the top, the notch in black.
    double const barBottom = height - bar;
    context->setFillColor({ 0.35, 0.37, 0.45, 1 });
    context->fill(platform::Rect { 0, barBottom, barWidth, bar });
    context->setFillColor({ 0, 0, 0, 1 });
    context->fill(platform::Rect { 663.5, barBottom, 185, bar });
    // Trim segments under the bar, the trim band's depth deep.
    for (auto const& segment : layout.segments()) {
        context->setFillColor({ 0.2, 0.8, 0.4, 0.35 });
        context->fill(platform::Rect { segment.lower, barBottom - MenuBarDecorationLayout::trimDepth, segment.upper - segment.lower,
            MenuBarDecorationLayout::trimDepth });
    }
    // Pins and the garland hanging between them.
    for (auto const& pins : layout.pins(40)) {
        platform::Path garland;
        garland.moveTo({ pins.front(), barBottom });
        for (std::size_t k = 0; k + 1 < pins.size(); ++k) {
            for (int s = 1; s <= 16; ++s) {
                double const t = s / 16.0;
                garland.lineTo({ pins[k] + t * (pins[k + 1] - pins[k]), barBottom - MenuBarDecorationLayout::sag(t, 8) });
            }
        }
        context->setStrokeColor({ 0.95, 0.75, 0.2, 1 });
        context->setLineWidth(2);
        context->stroke(garland);
        for (double pin : pins) {
            context->setFillColor({ 1, 0.3, 0.3, 1 });
            context->fill(platform::Path::ellipse({ pin - 3, barBottom - 3, 6, 6 }));
        }
    }
    // Visibility as a curve: 0 at y 20, 1 at y 120.
    platform::Path curve;
    for (int x = 0; x <= static_cast<int>(barWidth); ++x) {
        platform::Point const p { static_cast<double>(x), 20 + 100 * layout.visibility(x) };
        if (x == 0)
            curve.moveTo(p);
        else
            curve.lineTo(p);
    }
    context->setStrokeColor({ 1, 1, 1, 0.9 });
    context->setLineWidth(1.5);
    context->stroke(curve);
    context->setStrokeColor({ 1, 1, 1, 0.2 });
    context->setLineWidth(1);
    context->stroke(platform::Path::rect({ 0, 20, barWidth, 100 }));
    writePNG(*context->makeImage(), "decoration-layout.png");
}
