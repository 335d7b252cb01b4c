/*
 * Measures CompactPicture copying many small boxes out of a kept scene into a frame of the same
 * size. The scene is built from a small random picture, taken into its compact form once, and then
 * only copied from. The benchmark's argument switches the wide lanes on or off for the same boxes.
 */
#include "Platform/Compositor/CompactPicture.hpp"
#include "Platform/Compositor/SpanBlit.hpp"

#include "FrameReference.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace tavras::platform;

// The boxes of a partial frame copied out of a kept scene scaled up 4.5
// times to fill a 2880×1800 frame: about 2,000 boxes, 300,000 pixels, as the
// saver's default look damages a frame. wide:0 gathers a pixel at a time.
static void BM_CompactPictureCopy(benchmark::State& state)
{
    int const width = 2880, height = 1800;
    std::mt19937 random(7);
    // The extra one covers the rounding: 641 columns, while the last x, 2879, reads column 639.
    int const smallWidth = (width * 2 / 9) + 1, smallHeight = (height * 2 / 9) + 1;
    std::vector<std::uint32_t> small(static_cast<std::size_t>(smallWidth) * smallHeight);
    for (auto& pixel : small)
        pixel = static_cast<std::uint32_t>(random());
    std::vector<std::uint32_t> scene(static_cast<std::size_t>(width) * height);
    // Whole-number division repeats the small pixels in runs of 5 and 4: x 0 to 4 read column 0, 5
    // to 8 column 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scene[(static_cast<std::size_t>(y) * width) + x] = small[(static_cast<std::size_t>(y * 2 / 9) * smallWidth) + static_cast<std::size_t>(x * 2 / 9)];
    CompactPicture compact;
    if (!compact.take(scene.data(), width, height)) {
        state.SkipWithError("scene not kept");
        return;
    }
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    double pixels = 0;
    for (int i = 0; i < 2000; ++i) {
        // Sides run from 4 to 20, 12 on average, so 2,000 boxes come to about 288,000 pixels.
        // Overlaps count twice.
        int const w = 4 + static_cast<int>(random() % 17), h = 4 + static_cast<int>(random() % 17);
        int const x0 = static_cast<int>(random() % (width - w)), y0 = static_cast<int>(random() % (height - h));
        boxes.push_back({ x0, y0, x0 + w, y0 + h });
        pixels += w * h;
    }
    std::vector<std::uint32_t> frame(scene.size());
    allowWideLanes(state.range(0) != 0);
    tavras::bench::measureAgainstFrame(state, width, height, [&](std::int64_t) {
        for (Box const& box : boxes)
            compact.copy(frame.data(), width, box.x0, box.y0, box.x1, box.y1);
        benchmark::ClobberMemory();
    });
    // The switch outlives this function, so it is turned back on for whatever runs next.
    allowWideLanes(true);
    state.counters["pixels"] = pixels;
}
BENCHMARK(BM_CompactPictureCopy)->ArgName("wide")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
