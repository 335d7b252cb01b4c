#include "Platform/ImageSource.hpp"

#include "ChildReading.hpp"
#include "TestSupport/CostlyPictures.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "Yardstick.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

std::filesystem::path written(std::filesystem::path const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A 256-pixel thumbnail of a picture read from a file, as the saver asks
// for one: 1 when drawn, 2 when refused.
std::size_t thumbnailOfFile(std::filesystem::path const& path)
{
    auto opened = platform::ImageSource::fromFile(path);
    auto const* source = std::get_if<platform::ImageSource>(&opened);
    if (!source)
        return 0;
    auto const result = source->thumbnail(0, 256);
    benchmark::DoNotOptimize(result);
    return std::holds_alternative<platform::ImageHandle>(result) ? 1 : 2;
}

// Pictures that cost what their size on disk does, whatever they declare,
// against an ordinary picture of the same size on disk, taking turns: a
// 16-bit interlaced PNG after 300 zTXt chunks of 7 MiB of text each, and a
// JPEG of 64 × 64 pixels declaring 65500 × 65500 (the same file, as it was).
void pictureAgainstAnOrdinaryOneOfItsSize(benchmark::State& state)
{
    test::TemporaryFolder folder;
    bool const texts = state.range(0) == 0;
    std::string costly, ordinary;
    if (texts) {
        costly = test::deepInterlacedPNGWithTexts(300, 7);
        ordinary = test::noisePNG(costly.size());
    } else {
        ordinary = test::gradientJPEG(64, 64, test::JPEGScans::baseline);
        costly = test::claimingSize(ordinary, 65500, 65500);
    }
    auto const costlyFile = written(folder.path() / "costly", costly), ordinaryFile = written(folder.path() / "ordinary", ordinary);
    if (thumbnailOfFile(ordinaryFile) != 1 || thumbnailOfFile(costlyFile) != (texts ? 1 : 2))
        state.SkipWithError("the ordinary picture was not drawn, or the costly one not as expected");
    bench::measureInTurns(state, "ordinary", [&] { thumbnailOfFile(ordinaryFile); }, [&] { thumbnailOfFile(costlyFile); });
    state.SetLabel(texts ? "deep PNG after texts" : "JPEG declaring 65500");
    state.counters["bytes"] = static_cast<double>(costly.size());
    state.counters["ordinaryBytes"] = static_cast<double>(ordinary.size());
}

// The peak memory of reading an 8192 × 8192 RGBA PNG, 256 MiB of pixels and
// so right at the default budget, as its image and as a 256-pixel thumbnail,
// each in a child process, against the budget (`xbudget`).
void pictureAtTheBudget(benchmark::State& state)
{
    auto const png = test::rgbaPNG(8192);
    bool const thumbnail = state.range(0) == 1;
    auto const reading = bench::readInChildEachIteration(state, [&] {
        auto opened = platform::ImageSource::fromBytes(png);
        auto const& source = std::get<platform::ImageSource>(opened);
        auto const result = thumbnail ? source.thumbnail(0, 256) : source.image(0);
        return std::holds_alternative<platform::ImageHandle>(result) ? std::size_t { 1 } : std::size_t { 0 };
    });
    if (reading.count != 1)
        state.SkipWithError("the picture was not read");
    double const budget = static_cast<double>(platform::defaultDecodeBudget) / (1 << 20);
    state.SetLabel(thumbnail ? "thumbnail" : "image");
    state.counters["peak_MB"] = reading.peakMegabytes;
    state.counters["budget_MB"] = budget;
    state.counters["xbudget"] = reading.peakMegabytes / budget;
    state.counters["ms"] = reading.seconds * 1e3;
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
BENCHMARK(pictureAgainstAnOrdinaryOneOfItsSize)->ArgName("jpeg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pictureAtTheBudget)->ArgName("thumbnail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
