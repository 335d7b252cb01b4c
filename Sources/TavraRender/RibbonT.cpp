/*
 * Supplies the ribbon's centre line, stroke style and colours as plain data for callers to draw
 * with. The path and both colourways are built on first use and handed out by reference, while
 * gradient turns a colourway's numbers into stops through color.
 */
#include "TavraRender/RibbonT.hpp"

namespace tavras::RibbonT {

platform::Path const& spine()
{
    static platform::Path const path = [] {
        platform::Path p;
        // The line is symmetric about (50, 50.5): each point has a partner, such as (74, 23.5) and
        // (26, 77.5). Move both together to keep the shape balanced.
        p.moveTo({ 74.0, 23.5 });
        p.lineTo({ 42.0, 30.5 });
        p.curveTo({ 32.72, 32.53 }, { 32.0, 38.0 }, { 32.0, 40.0 });
        p.curveTo({ 32.0, 43.0 }, { 33.56, 48.86 }, { 45.0, 50.0 });
        p.lineTo({ 55.0, 51.0 });
        p.curveTo({ 66.44, 52.14 }, { 68.0, 58.0 }, { 68.0, 61.0 });
        p.curveTo({ 68.0, 63.0 }, { 67.28, 68.47 }, { 58.0, 70.5 });
        p.lineTo({ 26.0, 77.5 });
        return p;
    }();
    return path;
}

platform::StrokeStyle ribbonStroke(double width)
{
    return { width, platform::LineCap::round, platform::LineJoin::round, 10 };
}

Colourway const& colourway(bool dark)
{
    static Colourway const light { { 0xE2B45A, 0xA8701F }, { 0xFDF8EC, 0xF3E8CF }, 0xE6D6B0 };
    static Colourway const night { { 0xF7DC8F, 0xC8913E }, { 0x18160F, 0x0E0D09 }, 0x3D3522 };
    return dark ? night : light;
}

platform::GraphicsColor color(std::uint32_t rgb)
{
    // For example, 0xE2B45A gives 226, 180 and 90 over 255, or about 0.89, 0.71 and 0.35.
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1 };
}

std::vector<platform::GradientStop> gradient(std::vector<std::uint32_t> const& colours)
{
    std::vector<platform::GradientStop> stops;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // A single colour sits at 0, which avoids dividing by zero; three sit at 0, 0.5 and 1.
        double const location = colours.size() < 2 ? 0 : static_cast<double>(i) / static_cast<double>(colours.size() - 1);
        stops.push_back({ location, color(colours[i]) });
    }
    return stops;
}

}
