#pragma once

#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A small bitmap font on a 7-row cap height: digits, punctuation and the
// Latin letters with the common Western European accents. No sizes, no
// kerning, no smoothing: glyph after glyph on one baseline.
namespace tavras::PixelFont {

inline constexpr std::int64_t capHeight = 7;

struct Glyph {
    // Rows above the cap height (accented capitals).
    std::int64_t above = 0;
    // Top row first; "#" is ink.
    std::vector<std::string> rows;

    std::int64_t width() const { return rows.empty() ? 0 : static_cast<std::int64_t>(rows.front().size()); }
    // Rows hanging below the baseline.
    std::int64_t below() const { return std::max<std::int64_t>(static_cast<std::int64_t>(rows.size()) - capHeight - above, 0); }

    bool operator==(Glyph const&) const = default;
};

enum class Accent { acute, grave, circumflex, diaeresis, tilde };

// Keyed by one user-perceived character; built once, on first use.
std::map<std::string, Glyph, std::less<>> const& glyphs();
// The x-height box drawn for characters the font lacks.
Glyph const& unknown();

// A canvas exactly as large as the text, transparent but for the ink.
PixelCanvas render(std::string_view text, RGBAColor color, std::int64_t letterSpacing);
std::int64_t ascent(std::string_view text);
bool supports(std::string_view character);

}
