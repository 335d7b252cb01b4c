/*
 * Scores how alike two RGBA bitmaps of equal size are by correlating the brightness of pixels
 * opaque in both. The byte overload of correlation gathers paired lists and hands them to the
 * numeric overload; sharedDrawing repeats that numeric step cell by cell and returns the portion
 * of detailed cells that agree. Input that cannot be scored gives 0.
 */
#include "TavraKit/IconLikeness.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavras::IconLikeness {

namespace {

bool isOpaque(std::span<std::uint8_t const> pixels, std::size_t offset) { return pixels[offset + 3] > 250; }

double brightness(std::span<std::uint8_t const> pixels, std::size_t offset)
{
    // The weights add up to 1, so the result stays within 0...255.
    return 0.299 * pixels[offset] + 0.587 * pixels[offset + 1] + 0.114 * pixels[offset + 2];
}

double mean(std::span<double const> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

bool isFlat(std::span<double const> values)
{
    if (values.empty())
        return true;
    double const m = mean(values);
    double squares = 0;
    for (double v : values)
        squares += (v - m) * (v - m);
    // Flat means a variance of at most 1: 100 and 102 give squares of 2 for two values and are
    // flat, while 100 and 103 give 4.5 and are not.
    return !(squares > static_cast<double>(values.size()));
}

}

double correlation(std::span<double const> x, std::span<double const> y)
{
    if (x.empty() || y.empty())
        return 0;
    double const mx = mean(x);
    double const my = mean(y);
    double cov = 0, vx = 0, vy = 0;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        double const dx = x[i] - mx;
        double const dy = y[i] - my;
        cov += dx * dy;
        vx += dx * dx;
        vy += dy * dy;
    }
    // Dividing by a tiny variance would turn noise into a score; the negated tests also send NaN
    // to 0.
    if (!(vx > static_cast<double>(x.size())) || !(vy > static_cast<double>(y.size())))
        return 0;
    return cov / std::sqrt(vx * vy);
}

double correlation(std::span<std::uint8_t const> first, std::span<std::uint8_t const> second)
{
    if (first.size() != second.size() || first.size() % 4 != 0)
        return 0;
    std::vector<double> x, y;
    for (std::size_t offset = 0; offset < first.size(); offset += 4)
        if (isOpaque(first, offset) && isOpaque(second, offset)) {
            x.push_back(brightness(first, offset));
            y.push_back(brightness(second, offset));
        }
    if (x.size() < static_cast<std::size_t>(fewestPixels))
        return 0;
    return correlation(x, y);
}

double sharedDrawing(std::span<std::uint8_t const> of, std::span<std::uint8_t const> in, int side, int cells, double alike)
{
    // Tested left to right, so the modulo never sees zero cells.
    if (side < 1 || cells < 1 || side % cells != 0)
        return 0;
    auto const bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    if (of.size() != bytes || in.size() != bytes)
        return 0;
    int const c = side / cells;
    std::size_t const cellPixels = static_cast<std::size_t>(c) * static_cast<std::size_t>(c);
    int drawn = 0, shared = 0;
    std::vector<double> a, p, q;
    for (int cellRow = 0; cellRow < cells; ++cellRow)
        for (int cellColumn = 0; cellColumn < cells; ++cellColumn) {
            a.clear();
            p.clear();
            q.clear();
            for (int y = cellRow * c; y < (cellRow + 1) * c; ++y)
                for (int x = cellColumn * c; x < (cellColumn + 1) * c; ++x) {
                    auto const offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 4;
                    if (!isOpaque(of, offset))
                        continue;
                    a.push_back(brightness(of, offset));
                    if (isOpaque(in, offset)) {
                        p.push_back(brightness(of, offset));
                        q.push_back(brightness(in, offset));
                    }
                }
            // Doubling avoids a rounded half: a cell of 5 by 5 pixels needs 13 opaque ones, as 2 *
            // 12 is below 25.
            if (2 * a.size() < cellPixels || isFlat(a))
                continue;
            ++drawn;
            // A cell that `in` leaves mostly clear has already counted as drawn, so it lowers the
            // share.
            if (2 * p.size() >= cellPixels && correlation(p, q) >= alike)
                ++shared;
        }
    return drawn == 0 ? 0 : static_cast<double>(shared) / static_cast<double>(drawn);
}

}
