#include "Platform/ImageSource.hpp"

#include "ChildReading.hpp"
#include "TestSupport/CostlyPictures.hpp"
#include "Yardstick.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <variant>

using namespace tavras;

namespace {

// 1 when the thumbnail was drawn, 2 when it was refused as too large.
std::size_t thumbnailOutcome(std::string const& bytes, int maxPixelSize)
{
    auto opened = platform::ImageSource::fromBytes(bytes);
    auto const* source = std::get_if<platform::ImageSource>(&opened);
    if (!source)
        return 0;
    auto const result = source->thumbnail(0, maxPixelSize);
    if (std::holds_alternative<platform::ImageHandle>(result))
        return 1;
    return std::get<platform::ImageError>(result).kind == platform::ImageError::Kind::tooLarge ? 2 : 0;
}

// A 256-pixel thumbnail of a small progressive JPEG whose frame header
// claims the given side, against the same thumbnail of the 1024 × 1024
// picture it was made from: peak memory and time, each in a child process.
void thumbnailOfAProgressiveJPEGClaimingAHugeSize(benchmark::State& state)
{
    auto const jpeg = test::progressiveJPEG(1024, 1024);
    auto const side = static_cast<std::uint16_t>(state.range(0));
    auto const claiming = test::claimingSize(jpeg, side, side);
    auto const yardstick = bench::readInChild([&] { return thumbnailOutcome(jpeg, 256); });
    auto const huge = bench::readInChildEachIteration(state, [&] { return thumbnailOutcome(claiming, 256); });
    if (huge.count != 2 || yardstick.count != 1)
        state.SkipWithError("the huge picture was not refused, or the real one not drawn");
    state.counters["bytes"] = static_cast<double>(claiming.size());
    state.counters["peak_MB"] = huge.peakMegabytes;
    state.counters["realPeak_MB"] = yardstick.peakMegabytes;
    state.counters["ms"] = huge.seconds * 1e3;
    state.counters["real_ms"] = yardstick.seconds * 1e3;
    state.counters["xReal"] = huge.seconds / yardstick.seconds;
}

// The image and a 64-pixel thumbnail of a 100 × 100 grey PNG whose data runs
// on for the given MiB of zeros past its last row, against the same of the
// picture without them.
void pngRunningOnPastItsLastRow(benchmark::State& state)
{
    auto const ordinary = test::greyPNGRunningOn(100, 100, 0);
    auto const runningOn = test::greyPNGRunningOn(100, 100, static_cast<std::size_t>(state.range(0)));
    auto read = [](std::string const& bytes) {
        auto opened = platform::ImageSource::fromBytes(bytes);
        auto const& source = std::get<platform::ImageSource>(opened);
        benchmark::DoNotOptimize(source.image(0));
        benchmark::DoNotOptimize(source.thumbnail(0, 64));
    };
    bench::measureInTurns(state, "ordinary", [&] { read(ordinary); }, [&] { read(runningOn); });
    state.counters["bytes"] = static_cast<double>(runningOn.size());
}

// Every frame of a 60-frame 512 × 512 GIF asked as its image and right
// after as a 128-pixel thumbnail, against the thumbnails alone: the frame
// composed for the image serves its thumbnail, so the ratio is 1 plus what
// the images cost, not a drawing again from the first frame each time.
void gifThumbnailRightAfterItsImage(benchmark::State& state)
{
    auto const bytes = test::animatedGIF(512, 60);
    auto read = [&](bool images) {
        auto opened = platform::ImageSource::fromBytes(bytes);
        auto const& source = std::get<platform::ImageSource>(opened);
        for (std::size_t i = 0; i < source.count(); ++i) {
            if (images)
                benchmark::DoNotOptimize(source.image(i));
            benchmark::DoNotOptimize(source.thumbnail(i, 128));
        }
    };
    bench::measureInTurns(state, "thumbnails", [&] { read(false); }, [&] { read(true); });
}

}

BENCHMARK(thumbnailOfAProgressiveJPEGClaimingAHugeSize)->ArgName("side")->Arg(20000)->Arg(65500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(pngRunningOnPastItsLastRow)->ArgName("MiB")->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(gifThumbnailRightAfterItsImage)->Unit(benchmark::kMillisecond)->Iterations(3);
