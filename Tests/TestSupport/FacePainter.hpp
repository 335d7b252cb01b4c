/*
 * Paints one widget face as a bitmap image and lays many such images out on a sheet for viewing. A
 * paint call opens a bitmap context, scales it from points to pixels and draws card, header, body
 * and action button in that order, later parts over earlier ones. The body is a variant, and a
 * visit picks the draw overload for its type. Those overloads place things from the top left of
 * the content area, while the context counts y upwards, so two small conversions sit between them
 * and most drawing calls. The methods share one context pointer, which is set while a paint call
 * runs.
 */
#pragma once

// Draws any widget face so that a person can look at it; the app has its
// own drawing. Faces are painted with the drawing context, each into the
// contents of a layer, and the compositor lays the layers on a sheet.

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/TextLayout.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"
#include "TavraKit/Widgets/WidgetFace.hpp"
#include "TavraKit/Widgets/WidgetStyle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tavras::test {

// Keeps references to the face and the style, not copies, so both must outlive the painter.
class FacePainter {
public:
    FacePainter(WidgetFace const& face, WidgetStyle const& style, double scale)
        : m_face(face), m_style(style), m_scale(scale)
    {
        auto const extent = WidgetGrid::size(face.size);
        m_width = extent.width;
        m_height = extent.height;
    }

    double width() const { return m_width; }
    double height() const { return m_height; }

    // Returns null when no bitmap can be made. The drawing methods all go through m_context, so
    // they may run only from here.
    platform::ImageHandle paint()
    {
        // The casts cut off a fraction of a pixel: 155 points at scale 1.5 are 232.5, which gives
        // 232 pixels.
        auto context = platform::DrawingContext::bitmap(static_cast<int>(m_width * m_scale), static_cast<int>(m_height * m_scale));
        if (!context)
            return nullptr;
        // The context is a local of this call, so the pointer is cleared again before returning
        // and never outlives it.
        m_context = &*context;
        // From here on all measures are in points; no drawing method multiplies by the scale
        // itself.
        context->scale(m_scale, m_scale);
        card();
        header();
        body();
        button();
        m_context = nullptr;
        return context->makeImage(m_scale);
    }

private:
    // Content-area coordinates: x from the left, y from the top, 14 points inside the card.
    static constexpr double inset = 14;
    // Width and height of the content area: a card 170 points wide leaves 170 - 28 = 142.
    double W() const { return m_width - 2 * inset; }
    double H() const { return m_height - 2 * inset; }
    // Turns a content point, with y counted downwards, into the context's y-up space. On a card
    // 170 high, y = 0 becomes 156 and y = 142 becomes 14.
    platform::Point at(double x, double y) const { return { inset + x, m_height - inset - y }; }
    // Here y is the top edge, but a y-up rectangle starts at its bottom edge, so the height is
    // subtracted too. On a card 170 high, a box at y = 0 with height 20 starts at 136 and reaches
    // up to 156.
    platform::Rect box(double x, double y, double w, double h) const { return { inset + x, m_height - inset - y - h, w, h }; }

    platform::GraphicsColor ink(double alpha = 1) const { return { 1, 1, 1, alpha }; }
    platform::GraphicsColor accent() const { return { 0.35, 0.7, 1, 1 }; }

    // x is the left end of the line, or its right end with alignRight; baseline is counted down
    // from the top of the content area. With maxWidth a longer line ends in an ellipsis. The fill
    // colour is left set to ink, so a caller that fills a shape afterwards must set its own.
    void text(std::string const& line, double x, double baseline, double size, platform::FontWeight weight = platform::FontWeight::regular,
        double alpha = 1, std::optional<double> maxWidth = std::nullopt, bool alignRight = false)
    {
        platform::TextStyle style { { "sans-serif", size, weight }, 0, maxWidth, platform::Ellipsis::end };
        double left = x;
        if (alignRight)
            left = x - platform::measureText(line, style).advance;
        m_context->setFillColor(ink(alpha));
        m_context->drawText(line, style, at(left, baseline));
    }

    void centred(std::string const& line, double cx, double baseline, double size, platform::FontWeight weight = platform::FontWeight::regular, double alpha = 1)
    {
        // Must name the same font, size and weight as text() uses, or the measured advance would
        // not match what is drawn and the line would sit off centre.
        platform::TextStyle style { { "sans-serif", size, weight }, 0, std::nullopt, platform::Ellipsis::none };
        text(line, cx - platform::measureText(line, style).advance / 2, baseline, size, weight, alpha);
    }

    // Words wrapped into lines within the width.
    double paragraph(std::string const& words, double x, double top, double width, double size, platform::FontWeight weight = platform::FontWeight::regular)
    {
        // Lines are measured without a width limit; the wrapping below keeps them within the
        // width. The font must match the one text() draws with.
        platform::TextStyle style { { "sans-serif", size, weight }, 0, std::nullopt, platform::Ellipsis::none };
        std::string line, word;
        double baseline = top + size;
        // Moves down even when the line is empty, so two line breaks in a row leave a blank line.
        auto flush = [&] {
            if (!line.empty())
                text(line, x, baseline, size, weight);
            baseline += size * 1.3;
            line.clear();
        };
        // Runs one step past the last character, so that the end of the text closes the last word
        // just as a space does.
        for (std::size_t i = 0; i <= words.size(); ++i) {
            if (i < words.size() && words[i] != ' ' && words[i] != '\n') {
                word += words[i];
                continue;
            }
            auto const candidate = line.empty() ? word : line + " " + word;
            // A word that would make the line too wide starts the next one. The check needs a line
            // that already has words, so a single word wider than the width stands whole on a line
            // of its own instead of being split or looping.
            if (!line.empty() && platform::measureText(candidate, style).advance > width) {
                flush();
                line = word;
            } else {
                line = candidate;
            }
            word.clear();
            if (i < words.size() && words[i] == '\n')
                flush();
        }
        // The last line has met no overflow or line break yet, so it is still waiting to be drawn.
        flush();
        // One line step below the last line drawn, where a following line would have its baseline.
        return baseline;
    }

    // A symbol is a labelled placeholder: a ring with the first letters of its name.
    void symbol(std::string const& name, double cx, double cy, double radius)
    {
        m_context->setStrokeColor(accent());
        m_context->setLineWidth(1.5);
        m_context->stroke(platform::Path::ellipse(box(cx - radius, cy - radius, 2 * radius, 2 * radius)));
        // Takes the name up to its first dot, at most four characters: "sun.max" gives "sun",
        // "cloud.sun" gives "clou". Without a dot, find returns the largest size value and the
        // limit of four decides.
        auto label = name.substr(0, std::min<std::size_t>(name.find('.'), 4));
        m_context->setFillColor(accent());
        platform::TextStyle style { { "sans-serif", radius * 0.7, platform::FontWeight::semibold }, 0, std::nullopt, platform::Ellipsis::none };
        auto const metrics = platform::measureText(label, style);
        // Drawn directly rather than through text(), which would set the colour back to ink. The
        // position is therefore converted by hand: the baseline lies a quarter of the radius below
        // the centre, so the letters look centred in the ring.
        m_context->drawText(label, style, { inset + cx - metrics.advance / 2, m_height - inset - cy - radius * 0.25 });
    }

    void card()
    {
        // Uses the bitmap's own coordinates, since the card also covers the margin around the
        // content. The half point keeps a 1-point border whole: centred on 0.5, it runs from 0 to
        // 1 and is not cut by the bitmap's edge.
        auto const shape = platform::Path::roundedRect({ 0.5, 0.5, m_width - 1, m_height - 1 }, 22, 22);
        auto const tint = m_style.tint.value_or(RGBAColor { 40, 44, 56, 255 });
        // Alpha comes from the style's opacity; the tint's own alpha is not used.
        platform::GraphicsColor const fill { tint.r / 255.0, tint.g / 255.0, tint.b / 255.0, m_style.opacity };
        switch (m_style.card) {
        case WidgetStyle::Card::glass:
            // The factor lets the sheet show through even at full opacity: an opacity of 0.8 gives
            // an alpha of 0.44. The border below keeps its strength whatever the opacity.
            m_context->setFillColor({ fill.red, fill.green, fill.blue, 0.55 * m_style.opacity });
            m_context->fill(shape);
            m_context->setStrokeColor(ink(0.25));
            m_context->setLineWidth(1);
            m_context->stroke(shape);
            break;
        case WidgetStyle::Card::solid:
            m_context->setFillColor(fill);
            m_context->fill(shape);
            break;
        case WidgetStyle::Card::outline:
            m_context->setStrokeColor(ink(0.6));
            m_context->setLineWidth(1.5);
            m_context->stroke(shape);
            break;
        case WidgetStyle::Card::none:
            break;
        }
    }

    void header()
    {
        // The ring's centre and radius are both 7, so it touches the top and left edges of the
        // content and ends at x = 14.
        symbol(m_face.symbol, 7, 7, 7);
        // Starting at 19 with a limit of W() - 60, the title ends at W() - 41 at the latest, which
        // keeps the last 41 points for the design's name.
        text(m_face.title, 19, 11, 11, platform::FontWeight::semibold, 0.75, W() - 60);
        text(std::string(platform::rawValue(m_face.design)) + (m_face.isIdle ? " · idle" : ""), W(), 11, 8, platform::FontWeight::regular, 0.45, std::nullopt, true);
    }

    void ring(double cx, double cy, double radius, std::optional<double> fraction, double width)
    {
        m_context->setLineWidth(width);
        m_context->setLineCap(platform::LineCap::round);
        m_context->setStrokeColor(ink(0.15));
        m_context->stroke(platform::Path::ellipse(box(cx - radius, cy - radius, 2 * radius, 2 * radius)));
        // Without a fraction, or at zero, the faint full circle stands alone. Stopping here also
        // avoids a dot, which round caps can leave on an arc of no length.
        if (!fraction || *fraction <= 0)
            return;
        platform::Path arc;
        auto const centre = at(cx, cy);
        double const start = std::numbers::pi / 2;
        // Starts at the top and runs clockwise, which in y-up space means a falling angle: 0.25
        // goes from π/2 to 0, the three o'clock position. Fractions above 1 stop at a full circle.
        arc.addArc(centre, radius, start, start - 2 * std::numbers::pi * std::min(*fraction, 1.0), true);
        m_context->setStrokeColor(accent());
        m_context->stroke(arc);
    }

    void meter(double x, double y, double w, double share)
    {
        m_context->setFillColor(ink(0.15));
        m_context->fill(platform::Path::roundedRect(box(x, y, w, 4), 2, 2));
        m_context->setFillColor(accent());
        // The filled part is at least 4 points wide, as wide as the bar is high, so its round ends
        // keep their shape. On a bar of 140 points a share of 0.01 would be 1.4 and is drawn as 4;
        // a share of 0 shows as a dot.
        m_context->fill(platform::Path::roundedRect(box(x, y, std::max(4.0, w * std::clamp(share, 0.0, 1.0)), 4), 2, 2));
    }

    void dial(ClockHands const& hands, double cx, double cy, double radius)
    {
        m_context->setFillColor(hands.isNight ? platform::GraphicsColor { 0.08, 0.1, 0.2, 1 } : platform::GraphicsColor { 0.95, 0.95, 0.92, 1 });
        m_context->fill(platform::Path::ellipse(box(cx - radius, cy - radius, 2 * radius, 2 * radius)));
        auto const hand = [&](double turns, double length, double width) {
            // Turns count clockwise from twelve o'clock. A quarter turn has sine 1 and cosine 0,
            // so the tip lies straight to the right; the cosine is subtracted because content y
            // grows downwards.
            double const angle = turns * 2 * std::numbers::pi;
            platform::Path path;
            path.moveTo(at(cx, cy));
            path.lineTo(at(cx + std::sin(angle) * length, cy - std::cos(angle) * length));
            m_context->setStrokeColor(hands.isNight ? ink() : platform::GraphicsColor { 0.1, 0.1, 0.12, 1 });
            m_context->setLineWidth(width);
            m_context->setLineCap(platform::LineCap::round);
            m_context->stroke(path);
        };
        hand(hands.hour / 12, radius * 0.5, 3);
        hand(hands.minute / 60, radius * 0.8, 2);
    }

    void weatherLine(widgetface::Weather const& weather, double x, double y)
    {
        symbol(weather.symbol, x + 9, y + 9, 9);
        text(weather.temperature + (weather.summary.empty() ? "" : " " + weather.summary) + (weather.place ? " · " + *weather.place : ""), x + 24, y + 13, 11,
            platform::FontWeight::regular, 0.85, W() - x - 24);
    }

    // Rows that do not fit are left out without a sign. With a content height of 142 and top 22,
    // plain rows start at 22, 40 and so on to 112; the next, at 130, would need 146, so six are
    // drawn.
    void rows(std::vector<widgetface::Row> const& list, double top)
    {
        double y = top;
        for (auto const& row : list) {
            if (y + 16 > H())
                break;
            text(row.label, 0, y + 12, 11, platform::FontWeight::regular, 0.9, W() * 0.6);
            text(row.value, W(), y + 12, 11, platform::FontWeight::semibold, 0.9, std::nullopt, true);
            if (row.meter)
                meter(0, y + 16, W(), *row.meter);
            y += row.meter ? 26 : 18;
        }
    }

    void month(MonthGrid const& grid, double x, double top, double w)
    {
        centred(grid.title, x + w / 2, top + 11, 10, platform::FontWeight::semibold);
        double const cell = w / 7;
        // The title takes 16 points and the weekday names count as one more row. With 142 points
        // of height, top 18 and six weeks, 108 points are shared by seven rows, about 15.4 each;
        // narrow cells lower that further, so the today disc stays inside its cell.
        double const rowHeight = std::min(cell, (H() - top - 16) / static_cast<double>(grid.weeks.size() + 1));
        for (std::size_t i = 0; i < grid.weekdays.size(); ++i)
            centred(grid.weekdays[i], x + cell * (static_cast<double>(i) + 0.5), top + 16 + rowHeight * 0.7, rowHeight * 0.55, platform::FontWeight::semibold, 0.5);
        for (std::size_t r = 0; r < grid.weeks.size(); ++r)
            for (std::size_t c = 0; c < 7; ++c) {
                // A week must hold at least seven entries; one without a day leaves its cell
                // blank.
                auto const day = grid.weeks[r][c];
                if (!day)
                    continue;
                double const cx = x + cell * (static_cast<double>(c) + 0.5);
                // The weekday row is centred at 0.5 rows, so the first week's centre is at 1.5.
                double const cy = top + 16 + rowHeight * (static_cast<double>(r) + 1.5);
                // The disc goes down before the number, which would otherwise be hidden under it.
                if (*day == grid.today) {
                    m_context->setFillColor({ 0.95, 0.3, 0.3, 1 });
                    double const rad = rowHeight * 0.45;
                    m_context->fill(platform::Path::ellipse(box(cx - rad, cy - rad, 2 * rad, 2 * rad)));
                }
                centred(std::to_string(*day), cx, cy + rowHeight * 0.2, rowHeight * 0.55);
            }
    }

    void moon(MoonPhase const& phase, double cx, double cy, double radius)
    {
        // The clip stays in force until the matching restore; without that, everything drawn later
        // would be cut to the disc.
        m_context->save();
        auto const disc = box(cx - radius, cy - radius, 2 * radius, 2 * radius);
        m_context->clip(platform::Path::ellipse(disc));
        m_context->setFillColor({ 0.18, 0.19, 0.24, 1 });
        m_context->fill(disc);
        // The lit part: half the disc and a terminator ellipse that swells
        // with the illumination.
        double const k = std::cos(2 * std::numbers::pi * phase.fraction);
        bool const rightLit = phase.isWaxing();
        m_context->setFillColor({ 0.96, 0.94, 0.82, 1 });
        platform::Rect const half = rightLit ? box(cx, cy - radius, radius, 2 * radius) : box(cx - radius, cy - radius, radius, 2 * radius);
        if (phase.illumination() > 0.5) {
            m_context->fill(half);
            // Past half lit, a bright ellipse widens the lit half across the centre. At fraction
            // 0.5 it is as wide as the disc, which is then lit all over.
            double const w = radius * std::abs(k);
            m_context->fill(platform::Path::ellipse(box(cx - w, cy - radius, 2 * w, 2 * radius)));
        } else {
            m_context->fill(half);
            double const w = radius * std::abs(k);
            m_context->setFillColor({ 0.18, 0.19, 0.24, 1 });
            // Up to half lit, a dark ellipse eats into the bright half and leaves a crescent. At
            // fraction 0.125 it covers about 0.71 of the radius; at 0 it covers the whole half.
            m_context->fill(platform::Path::ellipse(box(cx - w, cy - radius, 2 * w, 2 * radius)));
        }
        m_context->restore();
    }

    void chart(std::vector<double> const& values, double x, double top, double w, double h)
    {
        // One value makes no line, and the spacing below divides by the number of values less one.
        if (values.size() < 2)
            return;
        // Heights are relative to the largest value, but never to less than 1. A series of zeros
        // thus lies flat at the bottom instead of dividing by zero, and 0.2 and 0.5 are drawn at
        // 20% and 50% of the height rather than stretched.
        double const peak = std::max(1.0, *std::max_element(values.begin(), values.end()));
        platform::Path line;
        for (std::size_t i = 0; i < values.size(); ++i) {
            double const px = x + w * static_cast<double>(i) / static_cast<double>(values.size() - 1);
            double const py = top + h - h * std::clamp(values[i] / peak, 0.0, 1.0);
            if (i == 0)
                line.moveTo(at(px, py));
            else
                line.lineTo(at(px, py));
        }
        m_context->setStrokeColor(accent());
        m_context->setLineWidth(1.5);
        m_context->stroke(line);
    }

    void body()
    {
        // Overload resolution picks the draw for the type held, so a body type that no overload
        // accepts fails to compile.
        std::visit([this](auto const& b) { draw(b); }, m_face.body);
    }

    void draw(widgetface::Clock const& b)
    {
        bool const analog = m_face.design == WidgetDesign::analog;
        // Keeps 22 points above for the header and 18 below for the weather line. A content area
        // of 142 × 142 gives min(142, 102) / 2 - 4 = 47, so the dial runs from y = 22 to 116.
        double const r = std::min(W(), H() - 40) / 2 - 4;
        if (analog)
            dial(b.hands, W() / 2, 22 + r, r);
        else
            centred(b.time, W() / 2, H() / 2 + 8, m_face.design == WidgetDesign::minimal ? 34 : 28, platform::FontWeight::bold);
        // Under a dial the date moves up from the bottom edge when the weather line needs that
        // place; in the other designs it follows the time.
        centred(b.date, W() / 2, analog ? H() - (b.weather ? 20 : 2) : H() / 2 + 26, 10, platform::FontWeight::regular, 0.7);
        if (b.weather)
            weatherLine(*b.weather, 0, H() - 18);
    }
    void draw(widgetface::Cities const& b)
    {
        double y = 22;
        for (auto const& city : b.cities) {
            // A city needs 28 points and the next starts 32 further down; those that do not fit
            // are left out. A height of 142 has room for three, at 22, 54 and 86.
            if (y + 28 > H())
                break;
            dial(city.hands, 12, y + 12, 12);
            text(city.city, 30, y + 11, 11, platform::FontWeight::semibold);
            text(city.offset, 30, y + 24, 9, platform::FontWeight::regular, 0.6);
            text(city.time, W(), y + 17, 14, platform::FontWeight::semibold, 1, std::nullopt, true);
            y += 32;
        }
    }
    void draw(widgetface::Calendar const& b)
    {
        double const left = m_face.size == WidgetSize::small ? W() : 70;
        text(b.weekday, 0, 32, 11, platform::FontWeight::semibold, 0.8);
        text(b.day, 0, 68, 36, platform::FontWeight::bold);
        text(b.month, 0, 84, 10, platform::FontWeight::regular, 0.6);
        // Small cards show the date alone. Leaving on an empty list also keeps the division below
        // from dividing by zero.
        if (m_face.size == WidgetSize::small || b.months.empty())
            return;
        // The months share what the 70-point date column leaves: with a content width of 312, two
        // months get 121 points each and are drawn 113 wide, with 4 points free on either side.
        double const w = (W() - left) / static_cast<double>(b.months.size());
        for (std::size_t i = 0; i < b.months.size(); ++i)
            month(b.months[i], left + w * static_cast<double>(i) + 4, 18, w - 8);
    }
    void draw(widgetface::WeatherBody const& b)
    {
        symbol(b.weather.symbol, 22, 44, 22);
        text(b.weather.temperature, 52, 56, m_face.design == WidgetDesign::large ? 34 : 26, platform::FontWeight::bold);
        text(b.weather.summary, 0, 88, 11, platform::FontWeight::regular, 0.8, W());
        if (b.weather.place)
            text(*b.weather.place, 0, 104, 10, platform::FontWeight::regular, 0.55, W());
    }
    void draw(widgetface::Moon const& b)
    {
        // Keeps 20 points above for the header and 26 below for the two lines of text, less a
        // margin of 2.
        double const r = std::min(W(), H() - 46) / 2 - 2;
        moon(b.phase, W() / 2, 20 + r, r);
        centred(std::string(b.phase.name()), W() / 2, H() - 14, 11, platform::FontWeight::semibold);
        centred("Full in " + std::to_string(b.nextFullInDays) + " d", W() / 2, H() - 1, 9, platform::FontWeight::regular, 0.6);
    }
    void draw(widgetface::Rows const& b) { rows(b.rows, 22); }
    void draw(widgetface::Text const& b) { paragraph(b.text, 0, m_face.design == WidgetDesign::centered ? H() / 3 : 24, W(), 13, platform::FontWeight::medium); }
    void draw(widgetface::Note const& b) { paragraph(b.text, 0, 24, W(), 12); }
    void draw(widgetface::Countdowns const& b)
    {
        text(b.number, 0, 62, 36, platform::FontWeight::bold);
        text(b.unit, 0, 78, 11, platform::FontWeight::regular, 0.7);
        text(b.title, 0, 94, 11, platform::FontWeight::semibold, 0.9, W());
        rows(b.rows, 102);
    }
    void draw(widgetface::Focus const& b)
    {
        // An action reserves 56 points instead of 30, so the ring and the detail line stay clear
        // of the button. At 142 × 142 with an action the radius is 37, the ring's centre line ends
        // at 96, the detail's baseline is at 106 and the button starts at 120.
        double const r = std::min(W(), H() - (m_face.action ? 56 : 30)) / 2 - 6;
        ring(W() / 2, 22 + r, r, b.fraction, 6);
        centred(b.time, W() / 2, 22 + r + 6, 18, platform::FontWeight::bold);
        centred(b.phase, W() / 2, 22 + r - 14, 9, platform::FontWeight::semibold, 0.7);
        centred(b.detail, W() / 2, m_face.action ? 22 + 2 * r + 10 : H() - 1, 9, platform::FontWeight::regular, 0.6);
    }
    void draw(widgetface::StatBody const& b)
    {
        auto const& s = b.stat;
        if (m_face.design == WidgetDesign::gauge) {
            double const r = std::min(W(), H() - 34) / 2 - 6;
            ring(W() / 2, 22 + r, r, s.fraction, 8);
            centred(s.value, W() / 2, 22 + r + 6, 18, platform::FontWeight::bold);
        } else {
            text(s.value, 0, 50, 26, platform::FontWeight::bold);
            if (m_face.design == WidgetDesign::bar && s.fraction)
                meter(0, 62, W(), *s.fraction);
            // The chart ends at 60 + H() - 80, 20 points above the bottom, where the caption goes.
            if (s.history)
                chart(*s.history, 0, 60, W(), H() - 80);
        }
        // The caption sits on the bottom edge and moves up 12 points when a detail line takes that
        // place.
        text(s.caption, 0, H() - (s.detail ? 12 : 0), 10, platform::FontWeight::semibold, 0.75);
        if (s.detail)
            text(*s.detail, 0, H(), 9, platform::FontWeight::regular, 0.55, W());
    }
    void draw(widgetface::Prompt const& b) { paragraph(b.text, 0, H() / 3, W(), 12, platform::FontWeight::medium); }
    void draw(widgetface::SceneClock const& b)
    {
        double const seconds = b.minute.unixTime();
        // Rounds down to whole minutes since 1970, from which the UTC time follows: 3900 seconds
        // are 65 minutes, shown as "1:05". Minutes are padded to two digits, hours are not.
        auto const minutes = static_cast<long long>(std::floor(seconds / 60));
        auto const clockText = std::to_string((minutes / 60) % 24) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
        if (b.lettering) {
            auto const c = b.lettering->color;
            m_context->setFillColor({ c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 });
        }
        centred(clockText + " UTC", W() / 2, H() / 2 + 10, 26, platform::FontWeight::heavy);
        if (b.weather)
            centred(b.weather->text(), W() / 2, H() / 2 + 30, 11, platform::FontWeight::regular, 0.8);
        centred(b.lettering ? "lettering " + std::string(platform::rawValue(b.lettering->style)) : "lettering of the look", W() / 2, H(), 9,
            platform::FontWeight::regular, 0.5);
    }
    void draw(widgetface::NowPlaying const& b)
    {
        auto const& f = b.face;
        // The cover is a square of at most 90 points, less on low cards: a content height of 142
        // gives 82. Zero stands for no cover, and the text then starts at the left edge.
        double const art = m_face.size == WidgetSize::small ? 0 : std::min(H() - 60, 90.0);
        if (art > 0) {
            m_context->setFillColor(f.hasArtwork ? platform::GraphicsColor { 0.55, 0.3, 0.6, 1 } : ink(0.12));
            m_context->fill(platform::Path::roundedRect(box(0, 22, art, art), 8, 8));
            centred(f.hasArtwork ? "cover" : "no cover", art / 2, 22 + art / 2 + 3, 9, platform::FontWeight::regular, 0.7);
        }
        double const x = art > 0 ? art + 10 : 0;
        text(f.title, x, 36, 13, platform::FontWeight::semibold, f.isIdle ? 0.6 : 1, W() - x);
        if (f.artist)
            text(*f.artist, x, 52, 11, platform::FontWeight::regular, 0.7, W() - x);
        text(std::string(title(f.player)), x, 66, 9, platform::FontWeight::regular, 0.5, W() - x);
        if (f.progress && m_face.size != WidgetSize::small) {
            meter(x, 74, W() - x, *f.progress);
            if (f.elapsed)
                text(*f.elapsed, x, 90, 8, platform::FontWeight::regular, 0.6);
            if (f.remaining)
                text(*f.remaining, W(), 90, 8, platform::FontWeight::regular, 0.6, std::nullopt, true);
        }
        for (auto const& button : f.buttons) {
            m_context->setFillColor(ink(0.12));
            // A button's x and y are its top left corner in content coordinates, as box() expects;
            // the symbol's ring is 2 points smaller all round, so it stays inside the disc.
            m_context->fill(platform::Path::ellipse(box(button.x, button.y, button.side, button.side)));
            symbol(button.symbol, button.x + button.side / 2, button.y + button.side / 2, button.side / 2 - 2);
        }
    }

    void button()
    {
        if (!m_face.action)
            return;
        std::string const label(title(*m_face.action));
        // The width is estimated at 6.5 points per byte of the label plus 24 for the round ends,
        // not measured: a label of five letters gives 56.5.
        double const w = 24 + label.size() * 6.5;
        m_context->setFillColor(accent());
        m_context->fill(platform::Path::roundedRect(box((W() - w) / 2, H() - 22, w, 22), 11, 11));
        centred(label, W() / 2, H() - 7, 11, platform::FontWeight::semibold);
    }

    WidgetFace const& m_face;
    WidgetStyle const& m_style;
    double m_scale;
    double m_width = 0;
    double m_height = 0;
    // Not owned; null except while paint() runs.
    platform::DrawingContext* m_context = nullptr;
};

// Faces laid out in rows on a dark sheet: each face painted into a layer's
// contents, the layers composited.
inline platform::ImageHandle faceSheet(std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> const& rows, double scale)
{
    double const gap = 16;
    auto root = platform::Layer::make();
    double y = gap, sheetWidth = 0;
    std::vector<std::shared_ptr<platform::Layer>> layers;
    for (auto const& row : rows) {
        double x = gap, rowHeight = 0;
        for (auto const& [face, style] : row) {
            // Lives for one turn of the loop; its references point into `rows`, and the image it
            // paints passes to the layer.
            FacePainter painter(face, style, scale);
            auto layer = platform::Layer::make();
            // The image may be null when no bitmap could be made; the layer still keeps its place
            // on the sheet.
            layer->setContents(painter.paint());
            layer->setFrame({ x, y, painter.width(), painter.height() });
            layers.push_back(layer);
            x += painter.width() + gap;
            rowHeight = std::max(rowHeight, painter.height());
        }
        // x already includes the gap after the last face, so the right margin equals the left one.
        sheetWidth = std::max(sheetWidth, x);
        y += rowHeight + gap;
    }
    root->setBounds({ 0, 0, sheetWidth, y });
    root->setFrame({ 0, 0, sheetWidth, y });
    root->setBackgroundColor(platform::GraphicsColor { 0.1, 0.12, 0.17, 1 });
    // Layer frames are y-up: turn the rows so the first one is at the top.
    for (auto& layer : layers) {
        auto frame = layer->frame();
        // The flip needs the full sheet height, known only once all rows are placed, which is why
        // the layers wait in a list. Two rows of height 100 make a sheet of 248: the first moves
        // from 16 to 132, the second from 132 to 16.
        frame.y = y - frame.y - frame.height;
        layer->setFrame(frame);
        root->addSublayer(layer);
    }
    platform::Compositor compositor;
    return compositor.render(*root, 0, static_cast<int>(sheetWidth * scale), static_cast<int>(y * scale), scale);
}

}
