/*
 * Draws small synthetic icons in memory, so that the styling tests need no image files. Shapes are
 * given as fractions of the side, which keeps the same picture at each size, and the result is the
 * bitmap's RGBA bytes, with colour premultiplied by alpha.
 */
#pragma once

#include "Platform/DrawingContext.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tavras::test {

// Icons to restyle: a gradient rounded square with a glyph, a round icon,
// and one with transparent notches and a half-transparent band.
enum class TestIcon { square, round, notched };

// This list is kept by hand; an icon added to the enum is left out of the contact sheet until it
// is added here too.
inline std::vector<TestIcon> allTestIcons()
{
    return { TestIcon::square, TestIcon::round, TestIcon::notched };
}

inline std::vector<std::uint8_t> drawTestIcon(TestIcon icon, int side)
{
    using namespace platform;
    auto context = DrawingContext::bitmap(side, side);
    double const s = side;
    switch (icon) {
    case TestIcon::square: {
        // Save and restore confine the clip to the gradient; without them it would also cut
        // whatever is drawn later.
        context->save();
        context->clip(Path::roundedRect({ 0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s }, 0.18 * s, 0.18 * s));
        context->drawLinearGradient({ { 0, { 0.35, 0.2, 0.75, 1 } }, { 1, { 0.2, 0.7, 0.95, 1 } } }, { 0, 0.1 * s }, { 0, 0.9 * s });
        context->restore();
        // A note: a tilted head, a stem and a flag.
        context->setFillColor({ 1, 1, 1, 1 });
        Path note;
        note.addEllipse({ 0.3 * s, 0.26 * s, 0.2 * s, 0.14 * s });
        note.addRect({ 0.455 * s, 0.33 * s, 0.045 * s, 0.4 * s });
        // The flag starts at the stem's upper right corner: 0.455 + 0.045 = 0.5 across and 0.33 +
        // 0.4 = 0.73 up.
        note.moveTo({ 0.5 * s, 0.73 * s });
        note.curveTo({ 0.62 * s, 0.7 * s }, { 0.7 * s, 0.6 * s }, { 0.66 * s, 0.5 * s });
        note.curveTo({ 0.64 * s, 0.6 * s }, { 0.58 * s, 0.63 * s }, { 0.5 * s, 0.64 * s });
        note.closeSubpath();
        context->fill(note);
        break;
    }
    case TestIcon::round:
        context->save();
        context->clip(Path::ellipse({ 0.08 * s, 0.08 * s, 0.84 * s, 0.84 * s }));
        context->drawRadialGradient({ { 0, { 1, 0.85, 0.3, 1 } }, { 1, { 0.85, 0.2, 0.15, 1 } } }, { 0.4 * s, 0.6 * s }, 0, { 0.5 * s, 0.5 * s }, 0.45 * s);
        context->restore();
        context->setStrokeColor({ 0.25, 0.08, 0.05, 1 });
        context->setLineWidth(0.05 * s);
        context->stroke(Path::ellipse({ 0.3 * s, 0.3 * s, 0.4 * s, 0.4 * s }));
        context->setFillColor({ 1, 1, 1, 1 });
        context->fill(Path::ellipse({ 0.45 * s, 0.45 * s, 0.1 * s, 0.1 * s }));
        break;
    case TestIcon::notched:
        context->setFillColor({ 0.15, 0.6, 0.35, 1 });
        context->fill(Path::roundedRect({ 0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s }, 0.1 * s, 0.1 * s));
        // Clearing must follow the fill, as it erases pixels back to transparent. The first two
        // cuts reach the body's edge, for instance 0.8 + 0.08 = 0.12 + 0.76, and the third is a
        // hole in the middle.
        context->clear({ 0.42 * s, 0.8 * s, 0.16 * s, 0.08 * s });
        context->clear({ 0.12 * s, 0.42 * s, 0.1 * s, 0.16 * s });
        context->clear({ 0.4 * s, 0.4 * s, 0.2 * s, 0.2 * s });
        context->setFillColor({ 0.95, 0.95, 0.9, 0.5 });
        context->fill(platform::Rect { 0.12 * s, 0.2 * s, 0.76 * s, 0.1 * s });
        break;
    }
    return context->makeImage()->bytes;
}

}
