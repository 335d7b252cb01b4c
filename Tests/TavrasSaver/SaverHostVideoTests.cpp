#include "Platform/Json.hpp"
#include "TavraKit/SaverSnapshot.hpp"
#include "TavrasSaver/HostRun.hpp"
#include "TavrasSaver/VideoFixture.hpp"
#include "TestSupport/CostlyPictures.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

using namespace tavras;

// What cannot be played leaves the saver running, showing black where the
// video would be: a FIFO, which nothing ever writes to, and a Motion-JPEG
// frame of 16000 × 16000 pixels, a gibibyte as a picture.
TEST(SaverHost, VideoThatCannotPlayLeavesTheSaverRunning)
{
    struct Case {
        char const* name;
        std::function<bool(std::filesystem::path const&)> make;
    };
    std::vector<Case> const cases {
        { "a FIFO", [](auto const& path) { return ::mkfifo(path.c_str(), 0600) == 0; } },
        { "16000 × 16000 Motion JPEG",
            [](auto const& path) { return test::writeMotionJpeg(path, test::greyJPEG(16000), 16000, 16000); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        test::HostRun host;
        ASSERT_TRUE(c.make(host.resources / "Snapshot" / "clip.mov"));
        Look const look { .id = "mine", .name = "Mine", .backdrop = Backdrop::ofMedia({ "clip.mov", MediaKind::video, MediaFit::fill }) };
        std::ofstream(host.resources / "Snapshot" / "look.json") << platform::encodeJson(SaverSnapshot::make(look, {}, false));
        // A host that hangs is ended, failing the case.
        ASSERT_EQ(host.run("--seconds 0.4 --fps 5 --size 64x48", "timeout 120 "), 0) << host.errors;
        auto const frame = host.frame(1);
        ASSERT_TRUE(frame);
        auto const* middle = frame->pixel(32, 24);
        EXPECT_EQ(middle[0] + middle[1] + middle[2], 0) << "black, the gradient hidden by the player";
    }
}
