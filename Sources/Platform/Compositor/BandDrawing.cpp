#include "Platform/Compositor/BandDrawing.hpp"

#include "Platform/Compositor/DamageFinder.hpp"
#include "Platform/Compositor/StillScene.hpp"

#include <algorithm>
#include <cstring>

namespace tavras::platform::compositing {

Bands::Bands(int threads)
    : threads_(std::max(1, threads))
{
    if (threads_ > 1)
        pool_ = std::make_unique<BandPool>(threads_);
}

void Bands::run(int count, std::function<void(int)> const& job)
{
    if (pool_)
        pool_->run(count, job, drawing_);
    else
        for (int band = 0; band < count; ++band)
            job(band);
}

// Every band draws over the whole frame, clipped to its rows or boxes: a
// band of its own would move where scaled pictures are sampled, and the
// frame would depend on the number of threads.
void Bands::drawWhole(std::uint8_t* into, int pixelWidth, int pixelHeight, BandStart const& start, bool paints, BandPaint const& paint)
{
    int const bands = count(pixelHeight);
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    auto drawBand = [&](int band) {
        int const y0 = static_cast<int>(static_cast<std::int64_t>(pixelHeight) * band / bands);
        int const y1 = static_cast<int>(static_cast<std::int64_t>(pixelHeight) * (band + 1) / bands);
        std::size_t const offset = static_cast<std::size_t>(y0) * rowBytes, length = static_cast<std::size_t>(y1 - y0) * rowBytes;
        if (start.still)
            start.still->copy(into, pixelWidth, Box { 0, y0, pixelWidth, y1 });
        else if (start.clear)
            std::fill(into + offset, into + offset + length, std::uint8_t { 0 });
        if (!paints || y1 <= y0)
            return;
        Box const rows { 0, y0, pixelWidth, y1 };
        paint(into, { &rows, 1 }, DeviceClip { 0, static_cast<double>(y0), static_cast<double>(pixelWidth), static_cast<double>(y1), false });
    };
    run(bands, drawBand);
}

bool Bands::drawDamage(std::uint8_t* pixels, int pixelWidth, int pixelHeight, BandStart const& start, bool paints, std::vector<Box> const& wholeBoxes,
    std::vector<std::span<Box const>> const& fine, BandPaint const& paint, std::vector<Box>& drawn)
{
    drawn.clear();
    if (wholeBoxes.empty() && fine.empty())
        return true;
    bool const overStill = start.still != nullptr;
    // Each band finds its own boxes in the damage, in cells of its own rows,
    // then walks the tree once, clipped to them.
    int const bands = count(pixelHeight);
    int constexpr cell = DamageFinder::cell;
    cells_.resize(static_cast<std::size_t>(bands));
    pieces_.resize(static_cast<std::size_t>(bands));
    found_.resize(static_cast<std::size_t>(bands));
    for (auto& band : pieces_)
        band.clear();
    auto& pieces = pieces_;
    std::vector<char> whole(static_cast<std::size_t>(bands), 0);
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    auto const bandRows = [&](int band) {
        return std::pair { static_cast<int>(static_cast<std::int64_t>(pixelHeight) * band / bands),
            static_cast<int>(static_cast<std::int64_t>(pixelHeight) * (band + 1) / bands) };
    };
    // The rows of cells a band marks: its own, out to the frame's cells.
    std::vector<std::pair<int, int>> cellRows(static_cast<std::size_t>(bands));
    for (int band = 0; band < bands; ++band) {
        auto const [y0, y1] = bandRows(band);
        cellRows[static_cast<std::size_t>(band)] = { y0 / cell * cell, std::min(pixelHeight, ((y1 + cell - 1) / cell) * cell) };
    }
    // The strips each band marks, sorted out once rather than read by every band.
    strips_.resize(static_cast<std::size_t>(bands));
    for (auto& strips : strips_)
        strips.clear();
    // The first band whose cells reach each row, rather than a division for
    // each of thousands of strips.
    auto& firstBand = firstBandOfRow_;
    firstBand.resize(static_cast<std::size_t>(pixelHeight));
    for (int band = bands - 1; band >= 0; --band)
        std::fill(firstBand.begin() + cellRows[static_cast<std::size_t>(band)].first, firstBand.begin() + cellRows[static_cast<std::size_t>(band)].second, band);
    for (auto const& strips : fine)
        for (auto const& strip : strips) {
            if (strip.y1 <= 0 || strip.y0 >= pixelHeight)
                continue;
            for (int band = firstBand[static_cast<std::size_t>(std::max(strip.y0, 0))]; band < bands && cellRows[static_cast<std::size_t>(band)].first < strip.y1; ++band)
                if (strip.y0 < cellRows[static_cast<std::size_t>(band)].second)
                    strips_[static_cast<std::size_t>(band)].push_back(strip);
        }
    auto drawBand = [&](int band) {
        int const y0 = bandRows(band).first, y1 = bandRows(band).second;
        if (y0 >= y1)
            return;
        // The band's cells start on a row of the frame's cells.
        int const first = cellRows[static_cast<std::size_t>(band)].first, last = cellRows[static_cast<std::size_t>(band)].second;
        DamageGrid& cells = cells_[static_cast<std::size_t>(band)];
        cells.reset(pixelWidth, last - first, cell);
        auto const shifted = [&](Box const& box) { return PixelBox { box.x0, box.y0 - first, box.x1 - box.x0, box.y1 - box.y0 }; };
        for (auto const& strip : strips_[static_cast<std::size_t>(band)])
            cells.mark(shifted(strip));
        auto& parts = pieces[static_cast<std::size_t>(band)];
        Box const rows { 0, y0, pixelWidth, y1 };
        for (auto const& box : wholeBoxes) {
            cells.clear(shifted(box));
            if (Box const piece = box.cut(rows); !piece.empty())
                parts.push_back(piece);
        }
        auto const wholePieces = static_cast<std::ptrdiff_t>(parts.size());
        std::vector<PixelBox>& found = found_[static_cast<std::size_t>(band)];
        found.clear();
        cells.boxes(found);
        std::int64_t area = 0;
        for (auto const& box : found)
            if (Box const piece = Box { box.x, box.y + first, box.x + box.width, box.y + first + box.height }.cut(rows); !piece.empty())
                parts.push_back(piece);
        for (auto const& piece : parts)
            area += piece.area();
        if (parts.empty())
            return;
        // Over most of the band the whole band costs less than its boxes.
        if (area * 2 > rows.area()) {
            whole[static_cast<std::size_t>(band)] = 1;
            parts.assign(1, rows);
            std::size_t const offset = static_cast<std::size_t>(y0) * rowBytes, length = static_cast<std::size_t>(y1 - y0) * rowBytes;
            if (overStill)
                start.still->copy(pixels, pixelWidth, rows);
            else if (start.clear)
                std::fill(pixels + offset, pixels + offset + length, std::uint8_t { 0 });
            if (paints)
                paint(pixels, parts, DeviceClip { 0, static_cast<double>(y0), static_cast<double>(pixelWidth), static_cast<double>(y1), false });
            return;
        }
        // Rows top down, as the parts of a picture are looked up; the grid
        // gives its boxes so already, and the few whole ones go in among them.
        auto const above = [](Box const& a, Box const& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; };
        std::sort(parts.begin(), parts.begin() + wholePieces, above);
        std::inplace_merge(parts.begin(), parts.begin() + wholePieces, parts.end(), above);
        // Rows a frame's width apart are not fetched ahead by the machine:
        // the rows of the boxes a little further on are asked for while
        // one box is copied. A compacted still scene is in cache.
        bool const fetchesStill = overStill && !start.still->compacted();
        auto fetchLines = [&](std::uint8_t const* from, std::size_t at, std::size_t length, int rows) {
            for (int y = 0; y < rows; ++y, at += rowBytes) {
                auto const start = reinterpret_cast<std::uintptr_t>(from + at), end = start + length;
                for (std::uintptr_t line = start & ~std::uintptr_t { 63 }; line < end; line += 64)
                    fetchEarly(reinterpret_cast<std::uint8_t const*>(line));
            }
        };
        auto fetchRows = [&](Box const& piece) {
            std::size_t const at = (static_cast<std::size_t>(piece.y0) * rowBytes) + (static_cast<std::size_t>(piece.x0) * 4);
            std::size_t const length = static_cast<std::size_t>(piece.x1 - piece.x0) * 4;
            if (fetchesStill)
                fetchLines(start.still->pixels(), at, length, piece.y1 - piece.y0);
            fetchLines(pixels, at, length, piece.y1 - piece.y0);
        };
        std::size_t constexpr ahead = 2;
        if (overStill)
            for (std::size_t i = 0; i < std::min(ahead, parts.size()); ++i)
                fetchRows(parts[i]);
        Box extents;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Box const& piece = parts[i];
            extents = extents.joined(piece);
            if (overStill && i + ahead < parts.size())
                fetchRows(parts[i + ahead]);
            if (overStill) {
                start.still->copy(pixels, pixelWidth, piece);
                continue;
            }
            if (!start.clear)
                continue;
            std::size_t const offset = static_cast<std::size_t>(piece.x0) * 4, length = static_cast<std::size_t>(piece.x1 - piece.x0) * 4;
            for (int y = piece.y0; y < piece.y1; ++y)
                std::fill_n(pixels + (static_cast<std::size_t>(y) * rowBytes) + offset, length, std::uint8_t { 0 });
        }
        if (!paints)
            return;
        paint(pixels, parts,
            DeviceClip { static_cast<double>(extents.x0), static_cast<double>(extents.y0), static_cast<double>(extents.x1), static_cast<double>(extents.y1),
                false, &parts, true });
    };
    run(bands, drawBand);
    if (std::all_of(whole.begin(), whole.end(), [](char w) { return w != 0; }))
        return false;
    for (auto const& band : pieces)
        drawn.insert(drawn.end(), band.begin(), band.end());
    return true;
}

}
