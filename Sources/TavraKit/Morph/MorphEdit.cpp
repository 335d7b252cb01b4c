/*
 * Computes the geometry of an edit without touching any pixels. outputSize runs the whole path:
 * turnedSize swaps the sides, cropRect cuts within that frame, and the cap on the longer side
 * comes last. The rotate and flip methods change the stored turn, mirror and crop together, so
 * that the crop keeps referring to the frame as it is seen.
 */
#include "TavraKit/Morph/MorphEdit.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace tavras {

namespace {

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

}

PixelSize MorphEdit::turnedSize(int width, int height) const
{
    if (turns() % 2 == 1)
        return { height, width };
    return { width, height };
}

PixelRect MorphEdit::cropRect(int width, int height) const
{
    double const W = width;
    double const H = height;
    double x = crop.x * W;
    double y = crop.y * H;
    double w = W * crop.width;
    double h = H * crop.height;
    // Trims the side that is too long and keeps the centre. A whole 4000 by 3000 picture at aspect
    // 1 becomes 3000 wide with x at 500.
    if (aspect && *aspect > 0 && h > 0) {
        if (w / h > *aspect) {
            double const shrunk = h * *aspect;
            x += (w - shrunk) / 2;
            w = shrunk;
        } else {
            double const shrunk = w / *aspect;
            y += (h - shrunk) / 2;
            h = shrunk;
        }
    }
    PixelRect rect;
    rect.width = std::min(width, std::max(1, rounded(w)));
    rect.height = std::min(height, std::max(1, rounded(h)));
    // Needs the final width, so that rounding cannot push the rectangle past the edge.
    rect.x = std::min(width - rect.width, std::max(0, rounded(x)));
    rect.y = std::min(height - rect.height, std::max(0, rounded(y)));
    return rect;
}

PixelSize MorphEdit::outputSize(int width, int height) const
{
    auto const turned = turnedSize(width, height);
    auto const rect = cropRect(turned.width, turned.height);
    PixelSize size { rect.width, rect.height };
    int const longer = std::max(size.width, size.height);
    // Only ever shrinks: 4000 by 3000 with a cap of 1000 gives 1000 by 750.
    if (longestSide && *longestSide > 0 && *longestSide < longer) {
        double const s = static_cast<double>(*longestSide) / longer;
        size = { std::max(1, rounded(size.width * s)), std::max(1, rounded(size.height * s)) };
    }
    return size;
}

void MorphEdit::rotate(bool clockwise)
{
    // The mirror is applied after the turn, so on a mirrored picture a clockwise turn has to be
    // stored as a counterclockwise one.
    int const d = clockwise != mirrored ? 1 : -1;
    quarterTurns = (quarterTurns + d) & 3;
    crop = UnitRect::whole;
}

void MorphEdit::flipHorizontally()
{
    mirrored = !mirrored;
    crop.x = 1 - (crop.x + crop.width);
}

void MorphEdit::flipVertically()
{
    mirrored = !mirrored;
    // The exclusive or adds a half turn within 0...3: 1 becomes 3 and 3 becomes 1.
    quarterTurns = (quarterTurns & 3) ^ 2;
    crop.y = 1 - (crop.y + crop.height);
}

std::optional<double> MorphEdit::ratio(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto const end = std::min(text.find(':', start), text.size());
        if (end > start) {
            if (auto const number = platform::doubleFromText(text.substr(start, end - start)))
                numbers.push_back(*number);
        }
        start = end + 1;
    }
    if (numbers.size() != 2)
        return std::nullopt;
    for (double n : numbers) {
        // Written as a negated range so that NaN is refused too.
        if (!(n > 0 && n < 100))
            return std::nullopt;
    }
    return numbers[0] / numbers[1];
}

}
