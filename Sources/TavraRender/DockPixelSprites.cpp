/*
 * Holds small sprites as rows of letters and turns them into pixel canvases through a shared
 * palette. The tables are function-local statics, built on first use and handed out by reference,
 * so callers must not expect a copy. Swaying works on the letters before any painting, and each of
 * its frames can go through the same canvas step as an unmoved sprite.
 */
#include "TavraRender/DockPixelSprites.hpp"

#include <algorithm>

namespace tavras {

std::map<char, RGBAColor> const& DockPixelSprites::palette()
{
    static std::map<char, RGBAColor> const colours {
        { 'g', { 0x3E, 0x96, 0x46, 255 } }, { 'G', { 0x24, 0x68, 0x36, 255 } }, { 'l', { 0x80, 0xCA, 0x5C, 255 } },
        { 'w', { 0xFA, 0xF6, 0xEC, 255 } }, { 'y', { 0xFC, 0xCE, 0x3E, 255 } }, { 'Y', { 0xDE, 0x96, 0x1E, 255 } },
        { 'r', { 0xE8, 0x3A, 0x46, 255 } }, { 'R', { 0xAA, 0x1E, 0x32, 255 } }, { 'e', { 0x14, 0x10, 0x12, 255 } },
        { 'b', { 0x68, 0x88, 0xFA, 255 } }, { 'B', { 0x40, 0x54, 0xC8, 255 } }, { 'p', { 0xFF, 0x96, 0xC8, 255 } },
        { 'P', { 0xD2, 0x5A, 0xA0, 255 } }, { 's', { 0xEC, 0xDC, 0xC4, 255 } }, { 'k', { 0x2C, 0x1E, 0x1C, 255 } },
        { 'o', { 0xEC, 0x76, 0x2A, 255 } }, { 'O', { 0xB0, 0x48, 0x1E, 255 } },
    };
    return colours;
}

std::array<DockPixelSprites::Rows, 5> const& DockPixelSprites::flowers()
{
    // In every flower the top three rows are the head and the five below are stem and leaves; the
    // sway relies on this split.
    static std::array<Rows, 5> const all { {
        { ".w.w.", "wwyww", ".w.w.", "..g..", ".lg..", "..g..", "..gl.", "..g.." },
        { "r.R.r", "rrRrr", ".rrr.", "..g..", "..gl.", ".lg..", "..g..", "..g.." },
        { ".bbb.", "bbBbb", "b.b.b", "..g..", ".lg..", "..g..", "..g..", "..gl." },
        { ".yyy.", "yyYyy", ".yyy.", "..g..", "..g..", "..gl.", ".lg..", "..g.." },
        { ".p.p.", "ppPpp", ".ppp.", "..g..", ".lg..", "..g..", "..gl.", "..g.." },
    } };
    return all;
}

DockPixelSprites::Rows const& DockPixelSprites::toadstool()
{
    static Rows const rows { ".RRRR.", "RwRRwR", "RRRRRR", "..ss..", "..ss.." };
    return rows;
}

DockPixelSprites::Rows const& DockPixelSprites::butterflyOpen()
{
    static Rows const rows { "Pp...pP", "pPpkpPp", ".ppkpp.", "pp.k.pp" };
    return rows;
}

DockPixelSprites::Rows const& DockPixelSprites::butterflyClosed()
{
    // The same 7 × 4 size as the open sprite, with the body in the same column, so swapping the
    // two moves only the wings.
    static Rows const rows { "..p.p..", ".pPkPp.", "..pkp..", "...k..." };
    return rows;
}

PixelCanvas DockPixelSprites::canvas(Rows const& rows)
{
    std::size_t width = 0;
    for (auto const& row : rows)
        width = std::max(width, row.size());
    // Starts out clear, so short rows and letters the palette lacks simply leave their pixels
    // untouched.
    PixelCanvas result(static_cast<std::int64_t>(width), static_cast<std::int64_t>(rows.size()), RGBAColor::clear);
    auto const& colours = palette();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (auto found = colours.find(rows[y][x]); found != colours.end())
                result.paint(found->second, static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
    return result;
}

std::array<DockPixelSprites::Rows, 4> DockPixelSprites::swaying(Rows const& rows)
{
    auto lean = [&](int n) {
        Rows leaning = rows;
        // Only the head's three rows move, and the stem stays rooted. The minimum covers sprites
        // with fewer rows.
        for (std::size_t y = 0; y < std::min<std::size_t>(3, rows.size()); ++y) {
            auto const& row = rows[y];
            std::string moved(row.size(), '.');
            for (int j = 0; j < static_cast<int>(row.size()); ++j) {
                // Positive n shifts to the right. For n = 1 "r.R.r" becomes ".r.R.": the vacated
                // pixel is clear, and the one pushed over the edge is lost, which keeps the width
                // unchanged.
                int const from = j - n;
                if (from >= 0 && from < static_cast<int>(row.size()))
                    moved[static_cast<std::size_t>(j)] = row[static_cast<std::size_t>(from)];
            }
            leaning[y] = moved;
        }
        return leaning;
    };
    // Upright appears twice so that the loop passes through the middle on the way to either side.
    return { rows, lean(-1), rows, lean(1) };
}

}
