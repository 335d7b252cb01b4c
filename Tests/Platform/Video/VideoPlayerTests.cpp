/*
 * Plays short generated clips through QueuePlayer and PlayerLooper and compares the picture shown
 * at chosen times with ffmpeg's own decoding, pixel for pixel. The ffmpeg command both makes each
 * clip in a temporary folder and decodes it into raw reference frames. A virtual clock sets the
 * playing time, so nothing waits for real seconds. A case whose encoder is not installed is
 * skipped without failing.
 */
#include "Platform/Video/VideoPlayer.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

// The ffmpeg command, quiet; its standard output, or nothing when it failed.
std::optional<std::string> ffmpeg(std::vector<std::string> arguments)
{
    // The program's path must come first in the list. -nostdin keeps ffmpeg off the test's own
    // input, and -y lets it overwrite without asking.
    arguments.insert(arguments.begin(), { "/usr/bin/ffmpeg", "-nostdin", "-v", "error", "-y" });
    auto exit = platform::ChildProcess::run(arguments, platform::ChildProcess::Output::read);
    return exit.status == 0 ? std::optional(std::move(exit.output)) : std::nullopt;
}

bool hasEncoder(std::string const& name)
{
    // Listed once and kept for later cases. Without ffmpeg the list is empty, so no encoder is
    // found and each case is skipped.
    static std::string const encoders = fs::exists("/usr/bin/ffmpeg") ? ffmpeg({ "-hide_banner", "-encoders" }).value_or("") : "";
    // The spaces on both sides demand the whole name; otherwise "libx264" would also be found in
    // "libx264rgb".
    return encoders.find(" " + name + " ") != std::string::npos;
}

// The frames ffmpeg itself decodes, in order, as RGBA.
std::string framesOf(fs::path const& file, std::string const& filter)
{
    // With passthrough ffmpeg neither repeats nor drops frames to even out the rate, so a position
    // in the output is the number of the decoded frame.
    std::vector<std::string> arguments { "-i", file.string(), "-fps_mode", "passthrough" };
    if (!filter.empty())
        arguments.insert(arguments.end(), { "-vf", filter });
    // Raw video has no headers: frame n starts at n times width times height times 4 bytes.
    arguments.insert(arguments.end(), { "-pix_fmt", "rgba", "-f", "rawvideo", "-" });
    return ffmpeg(arguments).value_or("");
}

// Gives the largest difference in any channel of any pixel, 0 to 255, or 256 when the reference is
// too short to hold the frame. Both sides are read as RGBA without padding between rows. With
// premultiply, the reference colours are first multiplied by their alpha, which ffmpeg leaves
// separate; alpha itself is compared as it is.
int largestDifference(platform::Image const& picture, std::string const& frames, int index, bool premultiply)
{
    std::size_t const size = picture.bytes.size();
    if (frames.size() < (index + 1) * size)
        return 256;
    int largest = 0;
    for (std::size_t i = 0; i < size; i += 4) {
        auto const* theirs = reinterpret_cast<std::uint8_t const*>(frames.data()) + (index * size) + i;
        int const alpha = theirs[3];
        for (int c = 0; c < 4; ++c) {
            int expected = theirs[c];
            // Adding 127 rounds to the nearest: 201 at alpha 128 is 25728, with 127 added 25855,
            // and divided by 255 gives 101.
            if (premultiply && c < 3)
                expected = ((expected * alpha) + 127) / 255;
            largest = std::max(largest, std::abs(expected - picture.bytes[i + c]));
        }
    }
    return largest;
}

// A playing time in seconds, and the index of the reference frame that must be showing then.
struct Due {
    double time;
    int frame;
};

// One clip, how it is made, and what the player must show. Width and height are those of the shown
// picture, so a 64x48 source turned a quarter is 48x64, and 96 pixels of double width become 192.
struct Case {
    char const* name;
    char const* encoder;
    // The ffmpeg runs that make the clip; "@" stands for the test's folder.
    std::vector<std::vector<std::string>> making;
    // The last run writes its standard output to the clip, so the clip
    // cannot be gone back over to note its length.
    bool piped;
    char const* clip;
    char const* referenceFilter;
    bool premultiply;
    int width, height;
    std::vector<Due> due;
};

std::string const source = "testsrc2=size=64x48:rate=10:duration=2";

}

// Two seconds of ten distinct frames a second, each compared with the frame
// ffmpeg decodes at that time; a time past two seconds is on the next pass.
TEST(QueuePlayer, ShowsTheFrameDueAsFfmpegDecodesIt)
{
    // The times lie inside a frame's tenth of a second, not on its edge: 0.75 is in frame 7, which
    // lasts from 0.7 to 0.8. 2.35 is 0.35 into the second pass, so frame 3. The clip whose
    // timestamps start at 3 s must still play from its first frame at once.
    std::vector<Case> const cases {
        { "tagged BT.709", "libx264",
            { { "-f", "lavfi", "-i", source, "-c:v", "libx264", "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-color_primaries", "bt709",
                "-color_trc", "bt709", "@clip.mp4" } },
            false, "clip.mp4", "", false, 64, 48, { { 0.75, 7 } } },
        { "turned a quarter", "mpeg4",
            { { "-f", "lavfi", "-i", source, "-c:v", "mpeg4", "@upright.mp4" }, { "-i", "@upright.mp4", "-c", "copy", "-metadata:s:v:0", "rotate=90", "@clip.mp4" } },
            false, "clip.mp4", "", false, 48, 64, { { 0.75, 7 } } },
        { "pixels twice as wide as tall", "mpeg4",
            { { "-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10:duration=2", "-vf", "setsar=2", "-c:v", "mpeg4", "@clip.mp4" } }, false, "clip.mp4",
            "scale=iw*sar:ih", false, 192, 64, { { 0.75, 7 } } },
        { "ProRes 4444 with an alpha ramp", "prores_ks",
            { { "-f", "lavfi", "-i", source, "-vf", "format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='4*X'", "-c:v", "prores_ks", "-profile:v", "4444",
                "-pix_fmt", "yuva444p10le", "@clip.mov" } },
            false, "clip.mov", "", true, 64, 48, { { 0.75, 7 } } },
        { "starting at 3 s", "mpeg4", { { "-f", "lavfi", "-i", source, "-c:v", "mpeg4", "-output_ts_offset", "3", "@clip.mp4" } }, false, "clip.mp4", "",
            false, 64, 48, { { 0.05, 0 }, { 0.75, 7 }, { 2.35, 3 } } },
        { "no timestamps", "libx264", { { "-f", "lavfi", "-i", source, "-c:v", "libx264", "-f", "h264", "@clip.h264" } }, false, "clip.h264", "", false,
            64, 48, { { 0.05, 0 }, { 0.75, 7 }, { 2.35, 3 } } },
        { "no duration", "libvpx", { { "-f", "lavfi", "-i", source, "-c:v", "libvpx", "-f", "webm", "-" } }, true, "clip.webm", "", false, 64, 48,
            { { 0.75, 7 }, { 2.35, 3 } } },
    };
    // One case's failed assertion ends that case only.
    auto check = [](Case const& c) {
        if (!hasEncoder(c.encoder)) {
            std::printf("skipped \"%s\": ffmpeg has no %s encoder here\n", c.name, c.encoder);
            return;
        }
        test::TemporaryFolder folder;
        auto const clip = folder.path() / c.clip;
        for (std::size_t step = 0; step < c.making.size(); ++step) {
            // A copy, since the "@" arguments are rewritten for this run's folder and the table is
            // constant.
            auto arguments = c.making[step];
            for (auto& argument : arguments)
                if (argument.starts_with("@"))
                    argument = (folder.path() / argument.substr(1)).string();
            auto const made = ffmpeg(arguments);
            ASSERT_TRUE(made) << "ffmpeg could not make the clip";
            if (c.piped && step + 1 == c.making.size())
                std::ofstream(clip, std::ios::binary) << *made;
        }
        auto const frames = framesOf(clip, c.referenceFilter);
        ASSERT_FALSE(frames.empty());

        test::VirtualClock clock;
        auto player = platform::QueuePlayer::make();
        // Declared after the player, so it is destroyed before it.
        platform::PlayerLooper looper(player, clip);
        player->play();
        for (auto const& due : c.due) {
            platform::MediaClock::setVirtualTime(due.time);
            auto const picture = player->currentPicture();
            ASSERT_TRUE(picture) << "at " << due.time << " s";
            ASSERT_EQ(picture->width, c.width);
            ASSERT_EQ(picture->height, c.height);
            EXPECT_EQ(largestDifference(*picture, frames, due.frame, c.premultiply), 0) << "at " << due.time << " s, frame " << due.frame;
        }
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}
