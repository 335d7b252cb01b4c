/*
 * Turns a picture into a small outlined sprite in steps that build on each other. downsample()
 * crops and averages the source into the grid, still premultiplied and with soft edges. finish()
 * expects exactly that state: it undoes the premultiplication, reduces the colours through
 * medianCut() and adds the outline. isSane() counts fully opaque pixels, so it is meaningful after
 * finish(), and upscale() enlarges the grid for display. Running finish() twice would treat the
 * first outline as part of the subject and draw another around it.
 */
#include "TavraKit/PixelArt.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace tavras::PixelArt {

namespace {

constexpr std::size_t gridPixels = grid * grid;
constexpr std::size_t gridBytes = gridPixels * 4;

// Bounds with inclusive edges. The starting right of -1 lies left of 0 and marks the box as empty,
// so the first included point replaces the bounds instead of stretching them from the origin.
struct Box {
    std::int64_t left = 0, top = 0, right = -1, bottom = -1;

    bool empty() const { return right < left; }
    void include(std::int64_t x, std::int64_t y)
    {
        if (empty()) {
            *this = { x, y, x, y };
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

void write(Colour const& colour, std::size_t index, Bytes& bytes)
{
    for (std::size_t c = 0; c < 3; ++c)
        bytes[index * 4 + c] = static_cast<std::uint8_t>(std::round(std::clamp(colour[c], 0.0, 255.0)));
    bytes[index * 4 + 3] = 255;
}

}

std::optional<Bytes> downsample(Bytes const& source, std::int64_t width, std::int64_t height)
{
    // The product is taken in doubles because huge dimensions could overflow an integer and let a
    // short buffer pass. The pixel reads below rely on this check.
    if (width < 1 || height < 1 || static_cast<double>(source.size()) < static_cast<double>(width) * static_cast<double>(height) * 4)
        return std::nullopt;
    Box solid, visible;
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            auto const alpha = source[static_cast<std::size_t>((y * width + x) * 4 + 3)];
            if (alpha >= 128)
                solid.include(x, y);
            if (alpha != 0)
                visible.include(x, y);
        }
    }
    // Faint pixels such as a soft shadow do not widen the crop when something at least half opaque
    // exists. A picture that is faint throughout still falls back to its visible bounds.
    Box const box = solid.empty() ? visible : solid;
    if (box.empty())
        return std::nullopt;
    double const bw = static_cast<double>(box.right - box.left + 1);
    double const bh = static_cast<double>(box.bottom - box.top + 1);
    // A 52 by 26 subject gets f = 0.5 and becomes 26 by 13 cells, with margins ox = 3 and oy =
    // 9.5. One cell then covers g = 4 source pixels.
    double const f = static_cast<double>(content) / std::max(bw, bh);
    double const ox = (grid - f * bw) * 0.5;
    double const oy = (grid - f * bh) * 0.5;
    double const g = 1 / (f * f);

    Bytes result(gridBytes, 0);
    for (std::int64_t k = 0; k < grid; ++k) {
        // Maps the cell's edges back into the crop and clamps them there. Cells wholly in the
        // margin end up with no height or width and stay transparent.
        double const y0 = std::max(0.0, (static_cast<double>(k) - oy) / f);
        double const y1 = std::min(bh, (static_cast<double>(k) + 1 - oy) / f);
        if (!(y1 > y0))
            continue;
        for (std::int64_t l = 0; l < grid; ++l) {
            double const x0 = std::max(0.0, (static_cast<double>(l) - ox) / f);
            double const x1 = std::min(bw, (static_cast<double>(l) + 1 - ox) / f);
            if (!(x1 > x0))
                continue;
            double sums[4] {};
            for (auto sy = static_cast<std::int64_t>(y0); sy < static_cast<std::int64_t>(std::ceil(y1)); ++sy) {
                // Share of this source row that lies inside the cell, so that pixels cut by a cell
                // edge count in part.
                double const coverY = std::min(y1, static_cast<double>(sy) + 1) - std::max(y0, static_cast<double>(sy));
                for (auto sx = static_cast<std::int64_t>(x0); sx < static_cast<std::int64_t>(std::ceil(x1)); ++sx) {
                    double const area = coverY * (std::min(x1, static_cast<double>(sx) + 1) - std::max(x0, static_cast<double>(sx)));
                    auto const at = static_cast<std::size_t>(((box.top + sy) * width + box.left + sx) * 4);
                    for (std::size_t c = 0; c < 4; ++c)
                        sums[c] += source[at + c] * area;
                }
            }
            auto const out = static_cast<std::size_t>((k * grid + l) * 4);
            // Dividing by the full cell area, not the covered part, gives border cells a soft
            // alpha. In the 52 by 26 example, grid row 9 covers one source row of two, so an
            // opaque subject gets alpha 127.5, rounded to 128.
            for (std::size_t c = 0; c < 4; ++c)
                result[out + c] = static_cast<std::uint8_t>(std::min(std::round(sums[c] / g), 255.0));
        }
    }
    return result;
}

// Splits groups of pixel indices until there are `size` groups or no group has differing colours,
// then gives the pixels of a group their mean colour. A size below 2 leaves one group, and empty
// input gives an empty result.
std::map<std::int64_t, Colour> medianCut(std::map<std::int64_t, Colour> const& colours, std::int64_t size)
{
    std::vector<std::vector<std::int64_t>> boxes;
    std::vector<std::int64_t> first;
    for (auto const& [index, colour] : colours)
        first.push_back(index);
    boxes.push_back(std::move(first));

    // Finds the channel with the widest spread in a group. Ties go to the earlier channel, and a
    // group of one pixel reports 0 so that it is not split.
    auto channelRange = [&](std::vector<std::int64_t> const& box) -> std::pair<std::size_t, double> {
        if (box.size() < 2)
            return { 0, 0 };
        std::pair<std::size_t, double> best { 0, -1 };
        for (std::size_t channel = 0; channel < 3; ++channel) {
            double low = colours.at(box.front())[channel], high = low;
            for (auto index : box) {
                low = std::min(low, colours.at(index)[channel]);
                high = std::max(high, colours.at(index)[channel]);
            }
            if (high - low > best.second)
                best = { channel, high - low };
        }
        return best;
    };

    if (size >= 2) {
        while (static_cast<std::int64_t>(boxes.size()) < size) {
            std::size_t chosen = 0;
            std::pair<std::size_t, double> chosenRange { 0, -1 };
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                auto const range = channelRange(boxes[b]);
                if (range.second > chosenRange.second) {
                    chosen = b;
                    chosenRange = range;
                }
            }
            if (!(chosenRange.second > 0))
                break;
            auto& box = boxes[chosen];
            std::size_t const channel = chosenRange.first;
            std::stable_sort(box.begin(), box.end(), [&](std::int64_t a, std::int64_t b) {
                double const va = colours.at(a)[channel], vb = colours.at(b)[channel];
                // Equal values are ordered by pixel index, so the result is the same on each run.
                return va != vb ? va < vb : a < b;
            });
            // The split is by count: five pixels become two and three. The upper half is copied
            // before the resize drops it, and push_back comes last because it may move the groups
            // and leave `box` dangling.
            std::vector<std::int64_t> second(box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2), box.end());
            box.resize(box.size() / 2);
            boxes.push_back(std::move(second));
        }
    }

    std::map<std::int64_t, Colour> result;
    for (auto const& box : boxes) {
        if (box.empty())
            continue;
        Colour sum {};
        for (auto index : box) {
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += colours.at(index)[c];
        }
        for (auto& channel : sum)
            channel /= static_cast<double>(box.size());
        for (auto index : box)
            result[index] = sum;
    }
    return result;
}

void finish(Bytes& bytes)
{
    if (bytes.size() != gridBytes)
        return;
    std::map<std::int64_t, Colour> colours;
    for (std::size_t i = 0; i < gridPixels; ++i) {
        double const a = bytes[i * 4 + 3];
        // Half opacity decides between kept and dropped, which also keeps the division below away
        // from zero.
        if (a < 128)
            continue;
        // A premultiplied 64 at alpha 128 becomes 127.5. The cap covers channels larger than their
        // alpha.
        auto straight = [&](std::size_t c) { return std::min(255.0, bytes[i * 4 + c] * 255.0 / a); };
        colours[static_cast<std::int64_t>(i)] = { straight(0), straight(1), straight(2) };
    }
    // With the outline colour added, 14 palette colours make at most 15, the upper limit in
    // isSane().
    auto const palette = medianCut(colours, paletteSize);

    std::fill(bytes.begin(), bytes.end(), 0);
    for (auto const& [index, colour] : palette)
        write(colour, static_cast<std::size_t>(index), bytes);
    if (palette.empty())
        return;

    Colour darkest = palette.begin()->second;
    auto luminance = [](Colour const& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    for (auto const& [index, colour] : palette) {
        if (luminance(colour) < luminance(darkest))
            darkest = colour;
    }
    Colour const outline { darkest[0] * 0.45, darkest[1] * 0.45, darkest[2] * 0.45 };

    for (std::size_t i = 0; i < gridPixels; ++i) {
        // Neighbours are looked up in `colours`, not in the bytes, so outline pixels written
        // earlier in this loop do not spawn more and the outline stays one pixel thick.
        if (colours.contains(static_cast<std::int64_t>(i)))
            continue;
        auto coloured = [&](std::size_t j) { return colours.contains(static_cast<std::int64_t>(j)); };
        // The column tests stop the last pixel of one row from counting as a neighbour of the
        // first pixel in the next. Diagonal contact does not count.
        bool const touches = (i >= grid && coloured(i - grid)) || (i < gridPixels - grid && coloured(i + grid))
            || (i % grid != 0 && coloured(i - 1)) || (i % grid != grid - 1 && coloured(i + 1));
        if (touches)
            write(outline, i, bytes);
    }
}

bool isSane(Bytes const& bytes)
{
    if (bytes.size() != gridBytes)
        return false;
    std::size_t opaque = 0;
    bool someNotBlack = false, someNotWhite = false;
    std::set<std::array<std::uint8_t, 3>> distinct;
    for (std::size_t i = 0; i < gridPixels; ++i) {
        if (bytes[i * 4 + 3] != 255)
            continue;
        std::array<std::uint8_t, 3> const rgb { bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2] };
        ++opaque;
        someNotBlack = someNotBlack || *std::max_element(rgb.begin(), rgb.end()) > 23;
        someNotWhite = someNotWhite || *std::min_element(rgb.begin(), rgb.end()) <= 232;
        distinct.insert(rgb);
    }
    // A share of 0.08 means at least 82 of the 1024 pixels.
    return static_cast<double>(opaque) / gridPixels >= 0.08 && someNotBlack && someNotWhite && distinct.size() >= 2 && distinct.size() <= 15;
}

Bytes upscale(Bytes const& bytes, std::int64_t side)
{
    if (side < 1 || bytes.size() != gridBytes)
        return {};
    auto const n = static_cast<std::size_t>(side);
    Bytes result(n * n * 4);
    for (std::size_t y = 0; y < n; ++y) {
        for (std::size_t x = 0; x < n; ++x) {
            // Multiplying before dividing keeps the integer mapping exact: at side 64, column 63
            // reads grid column 31, and each grid pixel fills a 2 by 2 block.
            std::size_t const from = ((y * grid / n) * grid + x * grid / n) * 4;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), 4, result.begin() + static_cast<std::ptrdiff_t>((y * n + x) * 4));
        }
    }
    return result;
}

}
