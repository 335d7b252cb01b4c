#pragma once

#include "Platform/Geometry.hpp"

#include <optional>
#include <string>
#include <string_view>

// The platform's one text layer: shaping, font fallback, measuring and
// ellipsising of single lines, drawn through DrawingContext::drawText.
namespace tavras::platform {

// Weights on the usual 100…900 scale.
enum class FontWeight { regular = 400, medium = 500, semibold = 600, bold = 700, heavy = 800, black = 900 };

struct FontSpec {
    // A comma-separated list of families; fontconfig falls back from there,
    // picking the nearest weight a family has.
    std::string families = "sans-serif";
    // In the drawing's user units.
    double size = 12;
    FontWeight weight = FontWeight::regular;

    bool operator==(FontSpec const&) const = default;

    // The heavy sans-serif of labels and badges: Inter where it is installed,
    // else the boldest face of the system's sans-serif.
    static FontSpec heavySans(double size);
};

enum class Ellipsis { none, start, middle, end };

struct TextStyle {
    FontSpec font;
    // Extra space between letters, in user units.
    double letterSpacing = 0;
    // A line wider than this is cut with an ellipsis (`ellipsis` not none).
    std::optional<double> maxWidth;
    Ellipsis ellipsis = Ellipsis::end;

    bool operator==(TextStyle const&) const = default;
};

// One laid-out line, measured from its origin: the left end of its baseline,
// y up.
struct TextMetrics {
    double advance = 0;
    double ascent = 0;
    double descent = 0;
    // The box the glyphs' ink covers; empty for an empty or blank text.
    Rect inkBounds;
    bool isEllipsized = false;

    bool operator==(TextMetrics const&) const = default;
};

TextMetrics measureText(std::string_view text, TextStyle const& style);

// Where to put a line's origin so that the centre of its ink meets `centre`.
Point originCenteringInk(TextMetrics const& metrics, Point centre);

}
