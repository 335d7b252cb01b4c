/*
 * Turns decoded video frames into shared RGBA images. VideoPictureMaker::make checks the size
 * against the budget, converts and widens the frame with swscale, premultiplies it where its
 * format has alpha, and last turns it upright. The scaler is kept from frame to frame without a
 * lock, so calls to make on one maker must not overlap. Pixel buffers come from VideoPictureMemory
 * and return there when a picture's last handle goes, which can happen on another thread, hence
 * its lock.
 */
#include "Platform/Video/VideoPicture.hpp"

#include "Platform/ImageDecoding.hpp"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace tavras::platform {

namespace {

int sign(std::int32_t value) { return (value > 0) - (value < 0); }

// The matrix a frame's tags name, as libavfilter's scaler takes it: an
// unknown or unusable tag (RGB, YCgCo, the chromaticity-derived ones) is
// read as BT.601.
int const* yuvCoefficients(AVColorSpace colorspace)
{
    int const value = colorspace;
    return sws_getCoefficients(value < 1 || value > 10 || value == AVCOL_SPC_YCGCO ? AVCOL_SPC_BT470BG : value);
}

// Copies whole pixels so that shown (x, y) comes from stored column x0 + a·x + b·y and row y0 +
// c·x + d·y. The buffers must be distinct and hold the same number of pixels. For a 3×2 picture
// with a, b, c, d = 0, 1, -1, 0 the walk starts at index 3 with across = -3 and down = 1, reading
// 3, 0, then 4, 1, then 5, 2: a clockwise quarter turn.
void turn(std::vector<std::uint8_t> const& stored, int width, int height, VideoOrientation o, std::vector<std::uint8_t>& shown)
{
    int const shownWidth = o.swapsSides() ? height : width;
    int const shownHeight = o.swapsSides() ? width : height;
    // The stored pixel of shown (0, 0), and the steps one shown pixel right
    // and one row down take through the stored ones.
    int const x0 = (o.a < 0 ? shownWidth - 1 : 0) + (o.b < 0 ? shownHeight - 1 : 0);
    int const y0 = (o.c < 0 ? shownWidth - 1 : 0) + (o.d < 0 ? shownHeight - 1 : 0);
    auto const* from = reinterpret_cast<std::uint32_t const*>(stored.data());
    auto* to = reinterpret_cast<std::uint32_t*>(shown.data());
    std::ptrdiff_t const across = std::ptrdiff_t { o.a } + (std::ptrdiff_t { o.c } * width);
    std::ptrdiff_t const down = std::ptrdiff_t { o.b } + (std::ptrdiff_t { o.d } * width);
    std::ptrdiff_t row = x0 + (std::ptrdiff_t { y0 } * width);
    for (int y = 0; y < shownHeight; ++y, row += down) {
        // An index, not a pointer: the step after a row's last pixel can leave the buffer, as from
        // 0 to -3 in the example above.
        std::ptrdiff_t at = row;
        for (int x = 0; x < shownWidth; ++x, at += across)
            *to++ = from[at];
    }
}

}

// Keeps only the signs of the matrix, dropping scale and skew. The matrix maps stored to shown,
// while turn needs the way back; for quarter turns and mirrorings that is the transpose, so
// entries 0, 1, 3 and 4 serve directly as a, b, c and d.
VideoOrientation VideoOrientation::fromDisplayMatrix(std::int32_t const* matrix)
{
    if (!matrix)
        return {};
    VideoOrientation o;
    // Widened first because the absolute value of the smallest 32-bit integer does not fit in 32
    // bits.
    if (std::abs(std::int64_t { matrix[0] }) >= std::abs(std::int64_t { matrix[1] }))
        o = { sign(matrix[0]), 0, 0, sign(matrix[4]) };
    else
        o = { 0, sign(matrix[1]), sign(matrix[3]), 0 };
    // With one of the pair zero, turn would read the same row or column over and over, so such a
    // matrix counts as no turn.
    bool const quarterTurn = o.a != 0 ? o.d != 0 : (o.b != 0 && o.c != 0);
    return quarterTurn ? o : VideoOrientation {};
}

VideoShownSize VideoShownSize::of(int width, int height, int aspectNumerator, int aspectDenominator, VideoOrientation orientation)
{
    // The aspect belongs to the stored pixels, so it is applied before the sides swap: 720×576 at
    // 16:15 becomes 768×576, or 576×768 after a quarter turn. An unknown aspect such as 0:1
    // changes nothing.
    if (aspectNumerator > 0 && aspectDenominator > 0 && aspectNumerator != aspectDenominator)
        width = static_cast<int>(std::max<std::int64_t>(1, std::llround(double(width) * aspectNumerator / aspectDenominator)));
    return orientation.swapsSides() ? VideoShownSize { height, width } : VideoShownSize { width, height };
}

// A reused buffer still holds an older picture, so the caller must overwrite every byte.
std::vector<std::uint8_t> VideoPictureMemory::take(std::size_t size)
{
    {
        std::lock_guard guard(m_lock);
        auto const kept = std::find_if(m_kept.begin(), m_kept.end(), [size](auto const& bytes) { return bytes.size() == size; });
        if (kept != m_kept.end()) {
            auto bytes = std::move(*kept);
            m_kept.erase(kept);
            return bytes;
        }
    }
    return std::vector<std::uint8_t>(size);
}

void VideoPictureMemory::give(std::vector<std::uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    // The buffer held longest goes first, so sizes no longer asked for do not stay.
    if (m_kept.size() == keptAtMost)
        m_kept.erase(m_kept.begin());
    m_kept.push_back(std::move(bytes));
}

ImageHandle VideoPictureMemory::picture(int width, int height, std::vector<std::uint8_t> bytes)
{
    // Weak, so a picture may outlive the maker; its bytes are then simply freed with it.
    std::weak_ptr<VideoPictureMemory> memory = shared_from_this();
    // Made here, not const, so its bytes may be taken back at its end.
    auto* image = new Image { width, height, std::move(bytes), 1 };
    return std::shared_ptr<Image const>(image, [memory](Image const* done) {
        auto* mine = const_cast<Image*>(done);
        if (auto kept = memory.lock())
            kept->give(std::move(mine->bytes));
        delete mine;
    });
}

VideoPictureMaker::VideoPictureMaker(std::size_t budget)
    : m_budget(budget)
    , m_memory(std::make_shared<VideoPictureMemory>())
{
}

VideoPictureMaker::~VideoPictureMaker()
{
    sws_freeContext(m_scaler);
}

bool VideoPictureMaker::fits(int width, int height, int aspectNumerator, int aspectDenominator, VideoOrientation orientation) const
{
    auto const wide = VideoShownSize::of(width, height, aspectNumerator, aspectDenominator, {});
    // A turned picture is made beside the stored one.
    int const copies = orientation != VideoOrientation {} ? 2 : 1;
    // The stored size is checked too, since a narrow aspect can make the result smaller than the
    // frame. A turned 1920×1080 picture counts as 1920×2160.
    return imagedecoding::fits(width, height, m_budget) && imagedecoding::fits(wide.width, std::int64_t { wide.height } * copies, m_budget);
}

ImageHandle VideoPictureMaker::make(AVFrame const& frame, int aspectNumerator, int aspectDenominator, VideoOrientation orientation)
{
    int const width = frame.width, height = frame.height;
    if (width <= 0 || height <= 0)
        return nullptr;
    if (!fits(width, height, aspectNumerator, aspectDenominator, orientation))
        return nullptr;
    // Widened but not yet turned.
    auto const wide = VideoShownSize::of(width, height, aspectNumerator, aspectDenominator, {});
    bool const turned = orientation != VideoOrientation {};
    auto const format = static_cast<AVPixelFormat>(frame.format);
    // Orientation is left out, as it is applied after scaling and needs no new scaler.
    Setup const setup { width, height, format, wide.width, wide.height, frame.colorspace, frame.color_range };
    if (!m_scaler || setup != m_setup) {
        // ffmpeg's own conversion: bicubic, with the frame's matrix and, where
        // tagged, its range (a yuvj format is full range untagged).
        // A cached scaler keeps the range set for the frame before, so one
        // whose tags changed starts again from the format's own.
        if (m_scaler && (setup.colorspace != m_setup.colorspace || setup.range != m_setup.range)) {
            sws_freeContext(m_scaler);
            m_scaler = nullptr;
        }
        m_scaler = sws_getCachedContext(m_scaler, width, height, format, wide.width, wide.height, AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!m_scaler) {
            m_setup = {};
            return nullptr;
        }
        int *inverse = nullptr, *table = nullptr;
        int sourceFull = 0, shownFull = 0, brightness = 0, contrast = 0, saturation = 0;
        // Reads the current settings first, so that those not changed below are handed back as
        // they were.
        sws_getColorspaceDetails(m_scaler, &inverse, &sourceFull, &table, &shownFull, &brightness, &contrast, &saturation);
        int const* coefficients = yuvCoefficients(frame.colorspace);
        if (frame.color_range != AVCOL_RANGE_UNSPECIFIED)
            sourceFull = frame.color_range == AVCOL_RANGE_JPEG;
        sws_setColorspaceDetails(m_scaler, coefficients, sourceFull, coefficients, shownFull, brightness, contrast, saturation);
        m_setup = setup;
    }
    auto bytes = m_memory->take(std::size_t(wide.width) * std::size_t(wide.height) * 4);
    std::uint8_t* planes[4] = { bytes.data(), nullptr, nullptr, nullptr };
    // Rows are packed without padding, which turn relies on when it steps by the width.
    int strides[4] = { wide.width * 4, 0, 0, 0 };
    if (sws_scale(m_scaler, frame.data, frame.linesize, 0, height, planes, strides) != wide.height)
        return nullptr;
    auto const* description = av_pix_fmt_desc_get(format);
    if (description && (description->flags & AV_PIX_FMT_FLAG_ALPHA))
        imagedecoding::premultiply(bytes);
    if (!turned)
        return m_memory->picture(wide.width, wide.height, std::move(bytes));
    auto const shown = VideoShownSize::of(width, height, aspectNumerator, aspectDenominator, orientation);
    // Turning keeps the pixel count, so the same size fits. Both buffers are held at once here,
    // which is why fits counts two copies.
    auto upright = m_memory->take(bytes.size());
    turn(bytes, wide.width, wide.height, orientation, upright);
    m_memory->give(std::move(bytes));
    return m_memory->picture(shown.width, shown.height, std::move(upright));
}

}
