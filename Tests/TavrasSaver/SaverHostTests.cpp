#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/BuiltInPhoto.hpp"
#include "TavraKit/SaverSnapshot.hpp"
#include "TavrasSaver/SaverPlugin.hpp"
#include "TavrasSaver/VideoFixture.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

// A saver bundle of its own in a temporary folder, run through the host.
struct HostRun {
    test::TemporaryFolder temporary;
    fs::path bundle = temporary.path() / "Tavras.saver";
    fs::path resources = bundle / "Contents" / "Resources";
    fs::path out = temporary.path() / "out";

    explicit HostRun(fs::path const& library = TAVRAS_SAVER_LIBRARY)
    {
        fs::create_directories(bundle / "Contents" / "MacOS");
        fs::create_directories(resources / "Snapshot");
        fs::copy_file(library, bundle / "Contents" / "MacOS" / "libTavrasSaver.so");
        fs::copy(fs::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes", resources / "PixelScenes");
    }

    // The host's exit status; its error output in `errors`.
    int run(std::string const& options = "--seconds 1 --fps 5 --size 240x150", std::string const& environment = "")
    {
        auto const log = temporary.path() / "host.log";
        auto const command = environment + std::string(TAVRAS_SAVER_HOST) + " --bundle '" + bundle.string() + "' --out '" + out.string() + "' " + options + " > '"
            + log.string() + "' 2>&1";
        int const status = std::system(command.c_str());
        std::ifstream stream(log);
        errors.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    platform::ImageHandle frame(int index) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", index);
        auto source = platform::ImageSource::fromFile(out / name);
        if (!std::holds_alternative<platform::ImageSource>(source))
            return nullptr;
        auto image = std::get<platform::ImageSource>(source).image(0);
        return std::holds_alternative<platform::ImageHandle>(image) ? std::get<platform::ImageHandle>(image) : nullptr;
    }

    std::string errors;
};

std::size_t distinctColours(platform::Image const& image)
{
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.bytes.size(); i += 4)
        colours.insert(image.bytes[i] | (image.bytes[i + 1] << 8) | (image.bytes[i + 2] << 16));
    return colours.size();
}

}

TEST(SaverHost, RefusesWhatIsNoSaverPlugIn)
{
    HostRun missing;
    fs::remove(missing.bundle / "Contents" / "MacOS" / "libTavrasSaver.so");
    EXPECT_EQ(missing.run(), 1);
    EXPECT_NE(missing.errors.find("no saver library at"), std::string::npos) << missing.errors;

    HostRun other(TAVRAS_SAVER_SNAPSHOT);
    EXPECT_EQ(other.run(), 1);
    EXPECT_NE(other.errors.find("cannot load"), std::string::npos) << other.errors;

    HostRun earlier(TAVRAS_SAVER_OTHER_VERSION);
    EXPECT_EQ(earlier.run(), 1);
    auto const expected = (earlier.bundle / "Contents/MacOS/libTavrasSaver.so").string() + " speaks saver API version "
        + std::to_string(TAVRAS_SAVER_API_VERSION - 1) + "; this host speaks version " + std::to_string(TAVRAS_SAVER_API_VERSION);
    EXPECT_NE(earlier.errors.find(expected), std::string::npos) << earlier.errors;
    EXPECT_FALSE(fs::exists(earlier.out / "frame-0000.png"));
}

TEST(SaverHost, ShowsTheFirstBuiltInSceneLookWithoutSnapshot)
{
    HostRun host;
    ASSERT_EQ(host.run("--seconds 1 --fps 4 --size 240x150 --log"), 0) << host.errors;
    EXPECT_NE(host.errors.find("saver: showing builtin.snowed-in-cabin preview=false snapshot=false calm=false"), std::string::npos) << host.errors;
    std::set<std::vector<std::uint8_t>> shown;
    for (int i = 0; i < 4; ++i) {
        auto frame = host.frame(i);
        ASSERT_TRUE(frame) << i;
        EXPECT_EQ(frame->width, 240);
        EXPECT_GT(distinctColours(*frame), 20U) << "a scene, not a flat fill";
        shown.insert(frame->bytes);
    }
    EXPECT_EQ(shown.size(), 4U) << "the snow falls";
    EXPECT_TRUE(fs::exists(host.out / "saver.apng.png"));
    auto animation = platform::ImageSource::fromFile(host.out / "saver.apng.png");
    ASSERT_TRUE(std::holds_alternative<platform::ImageSource>(animation));
    EXPECT_EQ(std::get<platform::ImageSource>(animation).count(), 4U);
}

TEST(SaverHost, BuiltInPhotoLookShowsItsPhotoWhenTheBundleCarriesIt)
{
    // The snapshot writer copies the photo out of the bundle, as the app does.
    auto writeSnapshot = [](HostRun& host) {
        auto const log = host.temporary.path() / "snapshot.log";
        auto const command = std::string(TAVRAS_SAVER_SNAPSHOT) + " '" + host.bundle.string() + "' builtin.concrete-studio 2> '" + log.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return platform::readFile(log).value_or("");
    };
    // The widest spread of one colour channel along a row: the gradient has none.
    auto rowSpread = [](platform::Image const& frame) {
        int widest = 0;
        for (int y = 0; y < frame.height; ++y) {
            int low = 255, high = 0;
            for (int x = 0; x < frame.width; ++x) {
                low = std::min<int>(low, frame.pixel(x, y)[0]);
                high = std::max<int>(high, frame.pixel(x, y)[0]);
            }
            widest = std::max(widest, high - low);
        }
        return widest;
    };

    HostRun host;
    fs::copy(fs::path(TAVRAS_SOURCE_DIR) / "Resources" / BuiltInPhoto::folderName, host.resources / BuiltInPhoto::folderName);
    EXPECT_EQ(writeSnapshot(host), "");
    EXPECT_TRUE(fs::exists(host.resources / "Snapshot" / "scene-concrete-curve.heic"));
    ASSERT_EQ(host.run("--seconds 0.2 --fps 5 --size 240x150"), 0) << host.errors;
    auto frame = host.frame(0);
    ASSERT_TRUE(frame);
    EXPECT_GT(rowSpread(*frame), 100) << "the curved wall's light and shade";

    HostRun bare;
    EXPECT_NE(writeSnapshot(bare).find("the built-in media file scene-concrete-curve.heic is not shipped here"), std::string::npos);
    ASSERT_EQ(bare.run("--seconds 0.2 --fps 5 --size 240x150"), 0) << bare.errors;
    frame = bare.frame(0);
    ASSERT_TRUE(frame);
    EXPECT_LT(rowSpread(*frame), 3) << "the gradient";
}

TEST(SaverHost, AnimatedPictureLookMovesAndABrokenOneShowsTheGradient)
{
    HostRun host;
    fs::copy_file(fs::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Images/animated.gif", host.resources / "Snapshot" / "moving.gif");
    Look look { .id = "mine", .name = "Mine", .backdrop = Backdrop::ofMedia({ "moving.gif", MediaKind::animatedImage, MediaFit::stretch }) };
    std::ofstream(host.resources / "Snapshot" / "look.json") << platform::encodeJson(SaverSnapshot::make(look, {}, false));
    ASSERT_EQ(host.run("--seconds 0.4 --fps 10 --size 64x64"), 0) << host.errors;
    std::set<std::vector<std::uint8_t>> shown;
    for (int i = 0; i < 4; ++i) {
        auto frame = host.frame(i);
        ASSERT_TRUE(frame);
        shown.insert(frame->bytes);
    }
    EXPECT_GE(shown.size(), 2U) << "the flip-book moves";

    HostRun broken;
    std::ofstream(broken.resources / "Snapshot" / "still.png") << "no picture";
    look.backdrop = Backdrop::ofMedia({ "still.png", MediaKind::image, MediaFit::fill });
    std::ofstream(broken.resources / "Snapshot" / "look.json") << platform::encodeJson(SaverSnapshot::make(look, {}, false));
    ASSERT_EQ(broken.run("--seconds 0.2 --fps 5 --size 64x64 --log"), 0) << broken.errors;
    EXPECT_NE(broken.errors.find("saver: couldn't decode the backdrop picture; showing the gradient"), std::string::npos) << broken.errors;
    auto frame = broken.frame(0);
    ASSERT_TRUE(frame);
    // The accent's gradient: dark at the bottom, lighter at the top.
    EXPECT_GT(frame->pixel(32, 1)[2], frame->pixel(32, 62)[2]);
}

TEST(SaverHost, VideoLookLoopsSilently)
{
    HostRun host;
    ASSERT_TRUE(test::writeVideo(host.resources / "Snapshot" / "clip.mp4"));
    Look look { .id = "mine", .name = "Mine", .backdrop = Backdrop::ofMedia({ "clip.mp4", MediaKind::video, MediaFit::stretch }) };
    std::ofstream(host.resources / "Snapshot" / "look.json") << platform::encodeJson(SaverSnapshot::make(look, {}, false));
    // Two seconds of clip shown over three: it starts again from the top.
    ASSERT_EQ(host.run("--seconds 3 --fps 5 --size 64x48"), 0) << host.errors;
    auto brightness = [&](int index) {
        auto frame = host.frame(index);
        return frame ? int(frame->pixel(32, 24)[1]) : -1;
    };
    EXPECT_GT(brightness(1), 0) << "the video shows, not black";
    EXPECT_LT(brightness(1), brightness(8)) << "it gets lighter as it plays";
    EXPECT_LT(brightness(11), brightness(8)) << "and loops";
}

TEST(SaverHost, FramesKeptInMemoryWriteNothing)
{
    HostRun host;
    fs::create_directories(host.out);
    std::ofstream(host.out / "frame-0000.png") << "earlier run";
    ASSERT_EQ(host.run("--seconds 0.4 --fps 5 --size 64x48 --memory-only"), 0) << host.errors;
    EXPECT_NE(host.errors.find("2 frames drawn in memory, none written"), std::string::npos) << host.errors;
    EXPECT_EQ(host.errors.find("animated:"), std::string::npos) << host.errors;
    EXPECT_FALSE(fs::exists(host.out / "saver.apng.png"));
    EXPECT_TRUE(fs::exists(host.out / "frame-0000.png")) << "an earlier run's frames stay";
}

TEST(SaverHost, ShowsTheFramesInAWindowOnAnXDisplay)
{
    if (!fs::exists("/usr/bin/Xvfb"))
        GTEST_SKIP() << "no Xvfb";
    HostRun host;
    // A display number of our own, unlikely to be taken.
    int const display = 90 + static_cast<int>(getpid() % 9);
    auto const xlog = host.temporary.path() / "xvfb.log";
    std::system(("Xvfb :" + std::to_string(display) + " -screen 0 320x240x24 -nolisten tcp > '" + xlog.string() + "' 2>&1 & echo $! > '"
        + (host.temporary.path() / "xvfb.pid").string() + "'")
                    .c_str());
    auto const socket = fs::path("/tmp/.X11-unix") / ("X" + std::to_string(display));
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int const status = host.run("--seconds 0.5 --fps 10 --size 64x48 --window", "DISPLAY=:" + std::to_string(display) + " ");
    std::ifstream pidFile(host.temporary.path() / "xvfb.pid");
    int pid = 0;
    pidFile >> pid;
    if (pid > 0)
        kill(pid, SIGTERM);
    ASSERT_TRUE(fs::exists(socket) || status == 0) << "Xvfb did not start";
    EXPECT_EQ(status, 0) << host.errors;
    EXPECT_NE(host.errors.find("shown in a window"), std::string::npos) << host.errors;
}
