#include "Platform/Video/VideoPicture.hpp"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace tavras;

namespace {

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameFree>;

// A grey yuv420p ramp through every code, 0 to 255, so that limited and full
// range make different pictures.
Frame ramp(AVColorRange range)
{
    Frame frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 16;
    frame->height = 16;
    frame->color_range = range;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    for (int y = 0; y < frame->height; ++y)
        for (int x = 0; x < frame->width; ++x)
            frame->data[0][(y * frame->linesize[0]) + x] = static_cast<std::uint8_t>((y * frame->width) + x);
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < frame->height / 2; ++y)
            for (int x = 0; x < frame->width / 2; ++x)
                frame->data[plane][(y * frame->linesize[plane]) + x] = 128;
    return frame;
}

}

// The maker keeps its scaler between frames; a frame's own range tags must
// still hold, not those of the frame before it.
TEST(VideoPicture, AnUntaggedFrameAfterAFullRangeOneIsLimitedRange)
{
    constexpr std::size_t budget = 1 << 20;
    auto const full = ramp(AVCOL_RANGE_JPEG);
    auto const untagged = ramp(AVCOL_RANGE_UNSPECIFIED);
    ASSERT_TRUE(full && untagged);

    platform::VideoPictureMaker maker(budget);
    auto const first = maker.make(*full, 0, 0, {});
    auto const second = maker.make(*untagged, 0, 0, {});
    platform::VideoPictureMaker fresh(budget);
    auto const expected = fresh.make(*untagged, 0, 0, {});
    ASSERT_TRUE(first && second && expected);

    EXPECT_NE(first->bytes, expected->bytes);
    EXPECT_EQ(second->bytes, expected->bytes);
}
