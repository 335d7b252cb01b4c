/*
 * Turns text into a PixelCanvas by painting bitmap glyphs side by side on one baseline. The glyph
 * map is built once: plain bitmaps come first, then the accented and cedilla letters are composed
 * from entries already in it. glyphsOf splits a text into characters and looks each one up, and
 * both render and ascent work from that list. Heights rest on one split: a glyph has its above
 * rows, then capHeight rows down to the baseline, then whatever hangs below.
 */
#include "TavraKit/PixelFont.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <utility>

namespace tavras::PixelFont {

namespace {

// Cuts at each slash and keeps empty pieces: "#/./#" gives three rows, an empty bitmap a single
// empty row.
std::vector<std::string> splitRows(std::string_view bitmap)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        auto const slash = bitmap.find('/', start);
        // For the last piece slash is npos, so the count is huge and substr limits it to the end
        // of the bitmap.
        rows.emplace_back(bitmap.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return rows;
        start = slash + 1;
    }
}

// Centres each row with blank cells and puts an odd one on the right: "..#" becomes "..#." at
// width 4 and "...#." at width 5. Rows that are already wide enough stay as they are.
std::vector<std::string> padded(std::vector<std::string> rows, std::size_t width)
{
    for (auto& row : rows) {
        if (row.size() >= width)
            continue;
        std::size_t const missing = width - row.size();
        row = std::string(missing / 2, '.') + row + std::string(missing - missing / 2, '.');
    }
    return rows;
}

// Measures the first row alone, so the rows of one glyph must be equally long.
std::size_t widthOf(std::vector<std::string> const& rows)
{
    return rows.empty() ? 0 : rows.front().size();
}

// Lays the accent over the top rows of the base without adding rows, which suits letters whose top
// two rows are blank. Ink from either side stays. The callers pad both to one width beforehand;
// the two min calls drop whatever has no counterpart.
std::vector<std::string> merged(std::vector<std::string> const& accent, std::vector<std::string> base)
{
    for (std::size_t i = 0; i < std::min(accent.size(), base.size()); ++i) {
        auto& row = base[i];
        for (std::size_t c = 0; c < std::min(row.size(), accent[i].size()); ++c)
            row[c] = (row[c] == '#' || accent[i][c] == '#') ? '#' : '.';
    }
    return base;
}

// Each accent is two rows high, matching the two blank rows on top of the lowercase bases. The
// tilde is four cells wide, the others three.
std::vector<std::string> accentRows(Accent accent)
{
    switch (accent) {
    case Accent::acute:
        return { "..#", ".#." };
    case Accent::grave:
        return { "#..", ".#." };
    case Accent::circumflex:
        return { ".#.", "#.#" };
    case Accent::diaeresis:
        return { "#.#", "..." };
    case Accent::tilde:
        break;
    }
    return { ".#.#", "#.#." };
}

// base has to be a key already in the map; buildGlyphs skips an entry without one, and its
// character then renders as the unknown box.
struct Composed {
    char const* character;
    char const* base;
    Accent accent;
};

// The accented i forms build on the dotless ı, because merging an accent into "i" would keep that
// letter's dot in the top row.
constexpr Composed lowercaseAccented[] {
    { "á", "a", Accent::acute }, { "à", "a", Accent::grave }, { "â", "a", Accent::circumflex }, { "ä", "a", Accent::diaeresis }, { "ã", "a", Accent::tilde },
    { "é", "e", Accent::acute }, { "è", "e", Accent::grave }, { "ê", "e", Accent::circumflex }, { "ë", "e", Accent::diaeresis },
    { "í", "ı", Accent::acute }, { "ì", "ı", Accent::grave }, { "î", "ı", Accent::circumflex }, { "ï", "ı", Accent::diaeresis },
    { "ó", "o", Accent::acute }, { "ò", "o", Accent::grave }, { "ô", "o", Accent::circumflex }, { "ö", "o", Accent::diaeresis }, { "õ", "o", Accent::tilde },
    { "ú", "u", Accent::acute }, { "ù", "u", Accent::grave }, { "û", "u", Accent::circumflex }, { "ü", "u", Accent::diaeresis },
    { "ñ", "n", Accent::tilde }, { "ý", "y", Accent::acute },
};

// These capitals fill all seven rows, so their accents are stacked on top instead of merged in.
constexpr Composed uppercaseAccented[] {
    { "Á", "A", Accent::acute }, { "À", "A", Accent::grave }, { "Â", "A", Accent::circumflex }, { "Ä", "A", Accent::diaeresis }, { "Ã", "A", Accent::tilde },
    { "É", "E", Accent::acute }, { "È", "E", Accent::grave }, { "Ê", "E", Accent::circumflex }, { "Ë", "E", Accent::diaeresis },
    { "Í", "I", Accent::acute }, { "Ì", "I", Accent::grave }, { "Î", "I", Accent::circumflex }, { "Ï", "I", Accent::diaeresis },
    { "Ó", "O", Accent::acute }, { "Ò", "O", Accent::grave }, { "Ô", "O", Accent::circumflex }, { "Ö", "O", Accent::diaeresis }, { "Õ", "O", Accent::tilde },
    { "Ú", "U", Accent::acute }, { "Ù", "U", Accent::grave }, { "Û", "U", Accent::circumflex }, { "Ü", "U", Accent::diaeresis },
    { "Ñ", "N", Accent::tilde }, { "Ý", "Y", Accent::acute },
};

// Cuts the base off at the baseline and hangs two rows under it, padded to the letter's width: for
// the 4-wide "c" they are "..#." and ".##.". The result has nine rows, so below() gives 2.
Glyph cedilla(Glyph const& base)
{
    auto const keep = static_cast<std::size_t>(std::min<std::int64_t>(base.above + capHeight, static_cast<std::int64_t>(base.rows.size())));
    std::vector<std::string> rows(base.rows.begin(), base.rows.begin() + static_cast<std::ptrdiff_t>(keep));
    for (auto& row : padded({ "..#", ".##" }, widthOf(base.rows)))
        rows.push_back(std::move(row));
    return { base.above, std::move(rows) };
}

std::map<std::string, Glyph, std::less<>> buildGlyphs()
{
    // The seventh row ends at the baseline and further rows hang below it: "g" has nine, so
    // below() gives 2. The space is a 3-wide bitmap without ink, so it advances the pen like a
    // letter.
    static constexpr std::pair<char const*, char const*> basic[] {
        { " ", ".../.../.../.../.../.../..." },
        { "0", ".###./#...#/#...#/#...#/#...#/#...#/.###." },
        { "1", "..#../.##../..#../..#../..#../..#../.###." },
        { "2", ".###./#...#/....#/...#./..#../.#.../#####" },
        { "3", "#####/...#./..#../...#./....#/#...#/.###." },
        { "4", "...#./..##./.#.#./#..#./#####/...#./...#." },
        { "5", "#####/#..../####./....#/....#/#...#/.###." },
        { "6", "..##./.#.../#..../####./#...#/#...#/.###." },
        { "7", "#####/....#/...#./..#../.#.../.#.../.#..." },
        { "8", ".###./#...#/#...#/.###./#...#/#...#/.###." },
        { "9", ".###./#...#/#...#/.####/....#/...#./.##.." },
        { ":", "././#/././#/." },
        { ".", "././././././#" },
        { ",", "../../../../../.#/.#/#." },
        { ";", "../../.#/../../.#/.#/#." },
        { "-", "..../..../..../####/..../..../...." },
        { "–", "...../...../...../#####/...../...../....." },
        { "_", "...../...../...../...../...../...../#####" },
        { "/", "....#/...#./...#./..#../.#.../.#.../#...." },
        { "!", "#/#/#/#/#/./#" },
        { "?", ".###./#...#/....#/...#./..#../...../..#.." },
        { "'", "#/#/././././." },
        { "’", ".#/.#/#./../../../.." },
        { "\"", "#.#/#.#/.../.../.../.../..." },
        { "(", "..#/.#./#../#../#../.#./..#" },
        { ")", "#../.#./..#/..#/..#/.#./#.." },
        { "+", "...../..#../..#../#####/..#../..#../....." },
        { "=", "...../...../#####/...../#####/...../....." },
        { "%", "##..#/##..#/...#./..#../.#.../#..##/#..##" },
        { "&", ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#" },
        { "°", ".#./#.#/.#./.../.../.../..." },
        { "·", "./././#/././." },
        { "A", ".###./#...#/#...#/#####/#...#/#...#/#...#" },
        { "B", "####./#...#/#...#/####./#...#/#...#/####." },
        { "C", ".###./#...#/#..../#..../#..../#...#/.###." },
        { "D", "####./#...#/#...#/#...#/#...#/#...#/####." },
        { "E", "#####/#..../#..../####./#..../#..../#####" },
        { "F", "#####/#..../#..../####./#..../#..../#...." },
        { "G", ".###./#...#/#..../#.###/#...#/#...#/.####" },
        { "H", "#...#/#...#/#...#/#####/#...#/#...#/#...#" },
        { "I", "###/.#./.#./.#./.#./.#./###" },
        { "J", "..###/...#./...#./...#./...#./#..#./.##.." },
        { "K", "#...#/#..#./#.#../##.../#.#../#..#./#...#" },
        { "L", "#..../#..../#..../#..../#..../#..../#####" },
        { "M", "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#" },
        { "N", "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#" },
        { "O", ".###./#...#/#...#/#...#/#...#/#...#/.###." },
        { "P", "####./#...#/#...#/####./#..../#..../#...." },
        { "Q", ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#" },
        { "R", "####./#...#/#...#/####./#.#../#..#./#...#" },
        { "S", ".####/#..../#..../.###./....#/....#/####." },
        { "T", "#####/..#../..#../..#../..#../..#../..#.." },
        { "U", "#...#/#...#/#...#/#...#/#...#/#...#/.###." },
        { "V", "#...#/#...#/#...#/#...#/#...#/.#.#./..#.." },
        { "W", "#...#/#...#/#...#/#.#.#/#.#.#/#.#.#/.#.#." },
        { "X", "#...#/#...#/.#.#./..#../.#.#./#...#/#...#" },
        { "Y", "#...#/#...#/.#.#./..#../..#../..#../..#.." },
        { "Z", "#####/....#/...#./..#../.#.../#..../#####" },
        { "a", "...../...../.###./....#/.####/#...#/.####" },
        { "b", "#..../#..../####./#...#/#...#/#...#/####." },
        { "c", "..../..../.###/#.../#.../#.../.###" },
        { "d", "....#/....#/.####/#...#/#...#/#...#/.####" },
        { "e", "...../...../.###./#...#/#####/#..../.###." },
        { "f", "..##/.#../####/.#../.#../.#../.#.." },
        { "g", "...../...../.####/#...#/#...#/#...#/.####/....#/.###." },
        { "h", "#..../#..../####./#...#/#...#/#...#/#...#" },
        { "i", "#/./#/#/#/#/#" },
        { "ı", "././#/#/#/#/#" },
        { "j", "..#/.../..#/..#/..#/..#/..#/#.#/.#." },
        { "k", "#.../#.../#..#/#.#./##../#.#./#..#" },
        { "l", "#./#./#./#./#./#./.#" },
        { "m", "...../...../##.#./#.#.#/#.#.#/#.#.#/#.#.#" },
        { "n", "...../...../####./#...#/#...#/#...#/#...#" },
        { "o", "...../...../.###./#...#/#...#/#...#/.###." },
        { "p", "...../...../####./#...#/#...#/#...#/####./#..../#...." },
        { "q", "...../...../.####/#...#/#...#/#...#/.####/....#/....#" },
        { "r", "..../..../#.##/##../#.../#.../#..." },
        { "s", "...../...../.####/#..../.###./....#/####." },
        { "t", ".#../.#../####/.#../.#../.#../..##" },
        { "u", "...../...../#...#/#...#/#...#/#...#/.####" },
        { "v", "...../...../#...#/#...#/#...#/.#.#./..#.." },
        { "w", "...../...../#...#/#...#/#.#.#/#.#.#/.#.#." },
        { "x", "...../...../#...#/.#.#./..#../.#.#./#...#" },
        { "y", "...../...../#...#/#...#/#...#/#...#/.####/....#/.###." },
        { "z", "...../...../#####/...#./..#../.#.../#####" },
        { "ß", ".##../#..#./#..#./#.#../#..#./#..#./#.##." },
    };
    std::map<std::string, Glyph, std::less<>> map;
    // These entries must be in place first, as the loops below look up their bases in the map.
    for (auto const& [character, bitmap] : basic)
        map[character] = { 0, splitRows(bitmap) };

    for (auto const& entry : lowercaseAccented) {
        auto base = map.find(entry.base);
        if (base == map.end())
            continue;
        auto const accent = accentRows(entry.accent);
        // A narrow base grows to the accent's width: "í" is 3 cells wide although "ı" is 1.
        // Inserting into a std::map leaves iterators valid, so base stays usable while the new
        // entry is added.
        auto const width = std::max(widthOf(accent), widthOf(base->second.rows));
        map[entry.character] = { base->second.above, merged(padded(accent, width), padded(base->second.rows, width)) };
    }
    for (auto const& entry : uppercaseAccented) {
        auto base = map.find(entry.base);
        if (base == map.end())
            continue;
        auto const accent = accentRows(entry.accent);
        auto const width = std::max(widthOf(accent), widthOf(base->second.rows));
        auto rows = padded(accent, width);
        for (auto& row : padded(base->second.rows, width))
            rows.push_back(std::move(row));
        // The accent's rows are added to above, so the letter keeps its baseline: "Á" has nine
        // rows and above 2, and below() is 9 - 7 - 2 = 0.
        map[entry.character] = { base->second.above + static_cast<std::int64_t>(accent.size()), std::move(rows) };
    }
    for (auto const& [character, base] : { std::pair { "ç", "c" }, std::pair { "Ç", "C" } }) {
        if (auto found = map.find(base); found != map.end())
            map[character] = cedilla(found->second);
    }
    return map;
}

// Gives one pointer per character, none of them null. They point into the static map or at the
// static box, so they outlive the list.
std::vector<Glyph const*> glyphsOf(std::string_view text)
{
    std::vector<Glyph const*> result;
    auto const& map = glyphs();
    for (auto const& character : platform::characters(text)) {
        auto found = map.find(character);
        result.push_back(found == map.end() ? &unknown() : &found->second);
    }
    return result;
}

std::int64_t largestAbove(std::vector<Glyph const*> const& list)
{
    std::int64_t above = 0;
    for (auto const* glyph : list)
        above = std::max(above, glyph->above);
    return above;
}

}

std::map<std::string, Glyph, std::less<>> const& glyphs()
{
    // The first call builds the map, and C++ makes concurrent first callers wait for it. It is
    // constant afterwards, which the pointers from glyphsOf rely on.
    static auto const map = buildGlyphs();
    return map;
}

Glyph const& unknown()
{
    static Glyph const box { 0, { "....", "....", "####", "#..#", "#..#", "#..#", "####" } };
    return box;
}

// Measures all glyphs first, then paints them. "Ág" with spacing 1 is 5 + 1 + 5 = 11 wide and 2 +
// 7 + 2 = 11 high; "Á" starts at row 0 and "g" at row 2, which puts both on one baseline. An empty
// text gives width 0 and height 7.
PixelCanvas render(std::string_view text, RGBAColor color, std::int64_t letterSpacing)
{
    auto const list = glyphsOf(text);
    // Negative spacing counts as 0, so the pen does not move back over earlier ink.
    std::int64_t const spacing = std::max<std::int64_t>(letterSpacing, 0);
    std::int64_t width = 0;
    std::int64_t below = 0;
    for (auto const* glyph : list) {
        width += glyph->width();
        below = std::max(below, glyph->below());
    }
    // Spacing goes between glyphs, not after the last one. An empty list must be excluded, as
    // size() - 1 would wrap round.
    if (!list.empty())
        width += spacing * static_cast<std::int64_t>(list.size() - 1);
    std::int64_t const maxAbove = largestAbove(list);

    PixelCanvas canvas(width, maxAbove + capHeight + below, RGBAColor::clear);
    std::int64_t pen = 0;
    for (auto const* glyph : list) {
        std::int64_t const top = maxAbove - glyph->above;
        for (std::size_t r = 0; r < glyph->rows.size(); ++r) {
            auto const& row = glyph->rows[r];
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c] == '#')
                    canvas.paint(color, pen + static_cast<std::int64_t>(c), top + static_cast<std::int64_t>(r));
            }
        }
        pen += glyph->width() + spacing;
    }
    return canvas;
}

// The distance from the top of the rendered canvas to its baseline, from the same terms as in
// render: 9 for "Ág", 7 for an empty text. Subtracting it from a baseline position gives the y at
// which to draw the canvas.
std::int64_t ascent(std::string_view text)
{
    return capHeight + largestAbove(glyphsOf(text));
}

// Looks the bytes up as one key, so a string of several letters gives false.
bool supports(std::string_view character)
{
    return glyphs().contains(character);
}

}
