#include "Yardstick.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Video/VideoPlayer.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/VirtualClock.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <vector>

using namespace tavras;

namespace {

constexpr int clipSeconds = 4;
constexpr double displayRate = 30;

// Four seconds of 1920 × 1080 at 60 frames a second, H.264 at 8 Mbit/s as a
// downloaded HD video is, with grain so that every frame costs its decoding.
std::optional<std::filesystem::path> clip()
{
    static test::TemporaryFolder folder;
    static std::optional<std::filesystem::path> const made = []() -> std::optional<std::filesystem::path> {
        auto const path = folder.path() / "clip.mp4";
        auto const exit = platform::ChildProcess::run({ "/usr/bin/ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
            "testsrc2=size=1920x1080:rate=60:duration=" + std::to_string(clipSeconds) + ",noise=alls=8:allf=t", "-c:v", "libx264", "-preset", "veryfast",
            "-b:v", "8M", "-pix_fmt", "yuv420p", path.string() });
        return exit.status == 0 ? std::optional(path) : std::nullopt;
    }();
    return made;
}

// ffmpeg's own decoding of every frame on one thread; the frames decoded.
int decodeEveryFrame(std::filesystem::path const& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return 0;
    int frames = 0;
    AVCodec const* decoder = nullptr;
    int const stream = avformat_find_stream_info(format, nullptr) >= 0 ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0) : -1;
    AVCodecContext* codec = stream >= 0 ? avcodec_alloc_context3(decoder) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0) {
        codec->thread_count = 1;
        if (avcodec_open2(codec, decoder, nullptr) >= 0) {
            auto drain = [&] {
                while (avcodec_receive_frame(codec, frame) == 0)
                    ++frames;
            };
            while (av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == stream)
                    avcodec_send_packet(codec, packet);
                av_packet_unref(packet);
                drain();
            }
            avcodec_send_packet(codec, nullptr);
            drain();
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

struct Playing {
    int shown = 0;
    platform::QueuePlayer::FrameCounts counts;
};

// The player as its layer drives it on a 30 Hz display: the picture due at
// each frame, the next frame's asked for ahead.
Playing play(std::filesystem::path const& path)
{
    test::VirtualClock clock;
    auto player = platform::QueuePlayer::make();
    platform::PlayerLooper looper(player, path);
    player->play();
    Playing playing;
    platform::ImageHandle last;
    int const frames = static_cast<int>(clipSeconds * displayRate);
    for (int i = 0; i < frames; ++i) {
        platform::MediaClock::setVirtualTime(i / displayRate);
        auto picture = player->currentPicture();
        if (picture && picture != last)
            ++playing.shown;
        last = std::move(picture);
        player->prepareFor((i + 1) / displayRate);
    }
    playing.counts = player->frameCounts();
    return playing;
}

}

// CPU time (all threads) per picture shown of a 1080p60 clip played on a
// 30 Hz display, against ffmpeg's decoding of the same frames on one thread
// over the same number of pictures (xdecode; the target is at most 1.3).
// Each round decodes once and plays once, and its ratio is taken between
// the two, as load on a shared machine comes and goes; the medians are
// given, with the counts of frames decoded and converted: no more
// converted than shown.
static void BM_VideoPlayerCPUPerShownPicture(benchmark::State& state)
{
    auto const path = clip();
    if (!path) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    std::vector<double> decodeCost, playCost, ratios;
    Playing playing;
    for (auto _ : state) {
        double start = bench::processSeconds();
        int const decoded = decodeEveryFrame(*path);
        double const decoding = bench::processSeconds() - start;
        start = bench::processSeconds();
        playing = play(*path);
        double const playingCost = bench::processSeconds() - start;
        if (decoded == 0 || playing.shown == 0) {
            state.SkipWithError("the clip did not play");
            return;
        }
        decodeCost.push_back(decoding / playing.shown);
        playCost.push_back(playingCost / playing.shown);
        ratios.push_back(playingCost / decoding);
    }
    state.counters["decode_ms"] = bench::median(decodeCost) * 1000;
    state.counters["player_ms"] = bench::median(playCost) * 1000;
    state.counters["xdecode"] = bench::median(ratios);
    state.counters["shown"] = playing.shown;
    state.counters["decoded"] = static_cast<double>(playing.counts.decoded);
    state.counters["converted"] = static_cast<double>(playing.counts.converted);
}
BENCHMARK(BM_VideoPlayerCPUPerShownPicture)->Unit(benchmark::kMillisecond)->Iterations(9);
