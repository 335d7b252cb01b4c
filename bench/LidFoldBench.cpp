/*
 * Times lid fold frames on the GPU against Cairo's composite of the same frame size. Both
 * benchmarks share foldFrame and differ only in whether each frame takes the picture in anew.
 */
#include "Platform/Gpu/GpuDevice.hpp"
#include "Platform/Gpu/GpuTexture.hpp"
#include "TavraRender/LidFoldRenderer.hpp"

#include "FrameReference.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tavras;
using namespace tavras::platform;

namespace {

constexpr int width = 2880;
constexpr int height = 1800;

ImageHandle screenPicture()
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The bytes wrap at 256, so x = 300 gives 44; the pattern repeats but has no flat
            // areas, and it is opaque.
            auto* p = bytes.data() + ((static_cast<std::size_t>(y) * width + x) * 4);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = 255;
        }
    return Image::make(width, height, std::move(bytes));
}

// One fold frame at a lid angle halfway through the fold, drawn and waited
// for; `newPicture` adds the copy into the mip chain and its generation.
void foldFrame(benchmark::State& state, bool newPicture)
{
    std::shared_ptr<GpuDevice> device;
    try {
        device = GpuDevice::systemDefault();
    } catch (GpuError const& error) {
        // Without a usable device the benchmark is reported as skipped and the others still run.
        state.SkipWithError(error.what());
        return;
    }
    LidFoldRenderer renderer(device);
    std::shared_ptr<GpuTexture const> source = GpuTexture::fromImage(device, *screenPicture());
    auto target = GpuRenderTarget::make(device, LidFoldRenderer::pixelFormat, width, height);
    LidFold const fold = LidFold::at(45, 110);
    // Passes true once, so that the frames drawn with false find a filled mip chain.
    renderer.encode(*target, source, fold, true);
    // Keeps this first frame's work out of the first timed one.
    device->finish();

    bench::measureAgainstFrame(state, width, height, [&](std::int64_t) {
        renderer.encode(*target, source, fold, newPicture);
        // Waiting belongs to the measure: encode alone may return before the GPU has drawn.
        device->finish();
    });
    state.SetLabel(device->rendererName());
}

void BM_LidFoldFrame(benchmark::State& state) { foldFrame(state, false); }
void BM_LidFoldFrameNewPicture(benchmark::State& state) { foldFrame(state, true); }

}

// Real time, because CPU time would leave out the wait for the GPU.
BENCHMARK(BM_LidFoldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LidFoldFrameNewPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
