#pragma once

// Internal to the video player: turns decoded frames into pictures.

#include "Platform/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace tavras::platform {

// How the stored picture is turned and mirrored to be shown: a display
// matrix rounded to quarter turns. A shown pixel (x, y) takes the stored one
// at (a·x + b·y, c·x + d·y), counted from whichever corner keeps it inside.
struct VideoOrientation {
    int a = 1, b = 0, c = 0, d = 1;

    bool operator==(VideoOrientation const&) const = default;
    bool swapsSides() const { return a == 0; }
    // From a display matrix as libavutil keeps it (16.16 fixed point, row
    // vectors); upright when there is none or it is not a quarter turn.
    static VideoOrientation fromDisplayMatrix(std::int32_t const* matrix);
};

// A frame's size on screen: its width stretched by the sample aspect ratio,
// then its sides swapped by a quarter turn.
struct VideoShownSize {
    int width = 0;
    int height = 0;
    bool operator==(VideoShownSize const&) const = default;
    static VideoShownSize of(int width, int height, int aspectNumerator, int aspectDenominator, VideoOrientation orientation);
};

// The memory of pictures given back when their last user lets them go, so
// that the next picture of the same size is written over pages already
// mapped instead of fresh ones the kernel must clear first (which costs
// more than the conversion). Shared with the pictures' own ends, on any thread.
class VideoPictureMemory : public std::enable_shared_from_this<VideoPictureMemory> {
public:
    // Bytes of that size, their contents left over from an earlier picture.
    std::vector<std::uint8_t> take(std::size_t size);
    void give(std::vector<std::uint8_t> bytes);
    // A picture of those bytes, which come back here at its end.
    ImageHandle picture(int width, int height, std::vector<std::uint8_t> bytes);

private:
    static constexpr std::size_t keptAtMost = 2;
    std::mutex m_lock;
    std::vector<std::vector<std::uint8_t>> m_kept;
};

// Makes the pictures of one stream's frames as players show them: colours
// through the matrix and range the frame is tagged with, widened to its
// display aspect, turned upright and premultiplied. One per decoding thread.
class VideoPictureMaker {
public:
    explicit VideoPictureMaker(std::size_t budget);
    ~VideoPictureMaker();
    VideoPictureMaker(VideoPictureMaker const&) = delete;
    VideoPictureMaker& operator=(VideoPictureMaker const&) = delete;

    // Whether a frame of that size and its picture (with the copy a turn
    // needs) each fit the budget.
    bool fits(int width, int height, int aspectNumerator, int aspectDenominator, VideoOrientation orientation) const;
    // Nothing when the shown picture would not fit the budget or the frame
    // does not convert.
    ImageHandle make(AVFrame const& frame, int aspectNumerator, int aspectDenominator, VideoOrientation orientation);

private:
    std::size_t m_budget;
    std::shared_ptr<VideoPictureMemory> m_memory;
    SwsContext* m_scaler = nullptr;
    // What the scaler was last set up for, so its colour tables are set again
    // only when a frame's tags or sizes change.
    struct Setup {
        int width = 0, height = 0, format = -1, shownWidth = 0, shownHeight = 0, colorspace = -1, range = -1;
        bool operator==(Setup const&) const = default;
    };
    Setup m_setup;
};

}
