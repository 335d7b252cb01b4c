/*
 * Runs the saver host as a process of its own on temporary bundles and judges it by its exit
 * status, its error output and the frames it writes. A test sets up a HostRun, puts media and a
 * look.json in the bundle's Snapshot folder if it needs a certain look, calls run() with the
 * options, and reads the frames back by number. The slideshow test compares two runs made side by
 * side, and the window test watches the host's window on a virtual X server from outside while the
 * host runs.
 */
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/BuiltInPhoto.hpp"
#include "TavraKit/SaverSnapshot.hpp"
#include "TavrasSaver/SaverPlugin.hpp"
#include "TavrasSaver/HostRun.hpp"
#include "TavrasSaver/VideoFixture.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/VirtualDisplay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

// Last: its Xlib macros would rename words of the headers above.
#include "TestSupport/SaverWindowOnlooker.hpp"

using namespace tavras;
namespace fs = std::filesystem;

namespace {

using test::HostRun;

// Packs the first three bytes of each pixel into one number and leaves alpha out, so pixels that
// differ only in alpha count as one colour. An empty image gives 0.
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
    // All three refusals end with status 1, so the error text is what tells them apart.
    HostRun missing;
    fs::remove(missing.bundle / "Contents" / "MacOS" / "libTavrasSaver.so");
    EXPECT_EQ(missing.run(), 1);
    EXPECT_NE(missing.errors.find("no saver library at"), std::string::npos) << missing.errors;

    // This path names a program, run as a command in a test further down, so there is a file to
    // load but it is no saver library.
    HostRun other(TAVRAS_SAVER_SNAPSHOT);
    EXPECT_EQ(other.run(), 1);
    EXPECT_NE(other.errors.find("cannot load"), std::string::npos) << other.errors;

    HostRun earlier(TAVRAS_SAVER_OTHER_VERSION);
    EXPECT_EQ(earlier.run(), 1);
    // The message has to name the library's path and both versions, the one the library speaks
    // being one below the host's.
    auto const expected = (earlier.bundle / "Contents/MacOS/libTavrasSaver.so").string() + " speaks saver API version "
        + std::to_string(TAVRAS_SAVER_API_VERSION - 1) + "; this host speaks version " + std::to_string(TAVRAS_SAVER_API_VERSION);
    EXPECT_NE(earlier.errors.find(expected), std::string::npos) << earlier.errors;
    EXPECT_FALSE(fs::exists(earlier.out / "frame-0000.png"));
}

TEST(SaverHost, ShowsTheFirstBuiltInSceneLookWithoutSnapshot)
{
    HostRun host;
    // One second at 4 frames a second gives frames 0 to 3, and the animation file has to hold the
    // same four.
    ASSERT_EQ(host.run("--seconds 1 --fps 4 --size 240x150 --log"), 0) << host.errors;
    EXPECT_NE(host.errors.find("saver: showing builtin.snowed-in-cabin preview=false snapshot=false calm=false"), std::string::npos) << host.errors;
    // A set keeps equal frames once, so a size of 4 means that no two frames are alike.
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
        // The quotes keep a path with spaces in one piece for the shell, and the program's error
        // output goes to a file of its own to be read back.
        auto const command = std::string(TAVRAS_SAVER_SNAPSHOT) + " '" + host.bundle.string() + "' builtin.concrete-studio 2> '" + log.string() + "'";
        // Status 0 is expected even for the bundle without the photo: the missing file is
        // reported, and the snapshot is still made.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return platform::readFile(log).value_or("");
    };
    // The widest spread of one colour channel along a row: the gradient has none.
    auto rowSpread = [](platform::Image const& frame) {
        // Measured within a row because the gradient changes only from top to bottom: a row from
        // 90 to 220 has a spread of 130, a row of the gradient next to none.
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
    // Without options fs::copy takes the files directly in the folder and no subfolders. The
    // photos must be in the bundle before the snapshot is written, since the writer copies from
    // there.
    fs::copy(fs::path(TAVRAS_SOURCE_DIR) / "Resources" / BuiltInPhoto::folderName, host.resources / BuiltInPhoto::folderName);
    EXPECT_EQ(writeSnapshot(host), "");
    EXPECT_TRUE(fs::exists(host.resources / "Snapshot" / "scene-concrete-curve.heic"));
    ASSERT_EQ(host.run("--seconds 0.2 --fps 5 --size 240x150"), 0) << host.errors;
    auto frame = host.frame(0);
    ASSERT_TRUE(frame);
    EXPECT_GT(rowSpread(*frame), 100) << "the curved wall's light and shade";

    // The same steps without the photos: the writer names the missing file, and the host still
    // runs but draws the gradient.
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
    // Two different frames are enough, not four: the file's pictures last 0.1, 0.1 and 0.2 seconds
    // and the host draws every 0.1, so one picture can fill two frames.
    EXPECT_GE(shown.size(), 2U) << "the flip-book moves";

    HostRun broken;
    // The file exists under a picture's name, so it is the decoding that fails; the host has to go
    // on and end with status 0.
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
    // A missing frame gives -1, below any real byte, so a missing frame 1 fails the check against
    // 0.
    auto brightness = [&](int index) {
        auto frame = host.frame(index);
        return frame ? int(frame->pixel(32, 24)[1]) : -1;
    };
    EXPECT_GT(brightness(1), 0) << "the video shows, not black";
    // At 5 frames a second, frame 1 is at 0.2 seconds, frame 8 at 1.6 and frame 11 at 2.2, which
    // is 0.2 into the second round of a two-second clip.
    EXPECT_LT(brightness(1), brightness(8)) << "it gets lighter as it plays";
    EXPECT_LT(brightness(11), brightness(8)) << "and loops";
}

TEST(SaverHost, FramesKeptInMemoryWriteNothing)
{
    HostRun host;
    fs::create_directories(host.out);
    // Takes the name the host gives its first frame, so a run that cleared away old frames would
    // be noticed at the end.
    std::ofstream(host.out / "frame-0000.png") << "earlier run";
    ASSERT_EQ(host.run("--seconds 0.4 --fps 5 --size 64x48 --memory-only"), 0) << host.errors;
    // 0.4 seconds at 5 frames a second make two frames.
    EXPECT_NE(host.errors.find("2 frames drawn in memory, none written"), std::string::npos) << host.errors;
    EXPECT_EQ(host.errors.find("animated:"), std::string::npos) << host.errors;
    EXPECT_FALSE(fs::exists(host.out / "saver.apng.png"));
    EXPECT_TRUE(fs::exists(host.out / "frame-0000.png")) << "an earlier run's frames stay";
}

TEST(SaverHost, SlideshowFramesAreTheSameOnABusyMachine)
{
    // Each slide's pan and zoom is drawn from the wall clock's second, so
    // the two runs go side by side and count only when they started their
    // slideshows within one second; one of them shares its processor with
    // a thread that never rests.
    auto slideshow = [] {
        // Each attempt gets new HostRuns with folders of their own, so frames of an attempt that
        // did not count cannot slip into the comparison.
        auto host = std::make_unique<HostRun>();
        auto const photos = fs::path(TAVRAS_SOURCE_DIR) / "Resources" / BuiltInPhoto::folderName;
        fs::copy_file(photos / "scene-fog-pier.heic", host->resources / "Snapshot" / "pier.heic");
        fs::copy_file(photos / "scene-concrete-curve.heic", host->resources / "Snapshot" / "wall.heic");
        Look look { .id = "mine",
            .name = "Mine",
            .backdrop = Backdrop::slideshow({ { "pier.heic", MediaKind::image, MediaFit::fill }, { "wall.heic", MediaKind::image, MediaFit::fill } }, 5) };
        std::ofstream(host->resources / "Snapshot" / "look.json") << platform::encodeJson(SaverSnapshot::make(look, {}, false));
        return host;
    };
    auto secondStarted = [](std::string const& log) {
        auto const at = log.find(" saver: showing mine");
        // The stamp takes the 12 characters before the match, and its first 8 are the time down to
        // the second: 12:34:56.789 gives 12:34:56. Without such a line the result is empty, which
        // the test checks before comparing.
        return at == std::string::npos || at < 12 ? std::string() : log.substr(at - 12, 8);
    };
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int busiest = -1;
    // Leaves the highest-numbered processor this process may run on, which need not be the
    // machine's last one if its affinity is restricted.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            busiest = cpu;
    cpu_set_t busy, quiet = allowed;
    CPU_ZERO(&busy);
    CPU_SET(busiest, &busy);
    // With a single processor both sets stay the same, because a thread cannot be given an empty
    // set; both runs then share it with the spinning thread.
    if (CPU_COUNT(&allowed) > 1)
        CPU_CLR(busiest, &quiet);

    std::unique_ptr<HostRun> calm, loaded;
    for (int attempt = 0; attempt < 5; ++attempt) {
        calm = slideshow();
        loaded = slideshow();
        // Starting 10 ms after a whole second leaves nearly all of that second for both hosts to
        // show their look. If a slow start still puts them in different seconds, the next attempt
        // tries again.
        auto const wholeSecond = std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now());
        std::this_thread::sleep_until(wholeSecond + std::chrono::milliseconds(10));
        std::atomic<bool> done = false;
        int calmStatus = -1, loadedStatus = -1;
        // A process started from a thread takes the thread's processors.
        auto on = [](cpu_set_t const& cpus, auto work) {
            // The set is captured by reference, which holds because busy and quiet outlive the
            // threads: all three are joined within the attempt.
            return std::thread([&cpus, work] {
                pthread_setaffinity_np(pthread_self(), sizeof cpus, &cpus);
                work();
            });
        };
        auto spinning = on(busy, [&] {
            // Relaxed order is enough, as the flag only ends the loop and guards no other data.
            while (!done.load(std::memory_order_relaxed)) {
            }
        });
        std::string const options = "--seconds 7 --fps 5 --size 240x150 --log";
        auto calmRun = on(quiet, [&] { calmStatus = calm->run(options); });
        auto loadedRun = on(busy, [&] { loadedStatus = loaded->run(options); });
        // The spinning thread is stopped only after both runs have ended, so the loaded run is
        // disturbed to its last frame. The assertions wait until all threads are joined: a fatal
        // one returns from the test, and destroying a thread that is still joinable ends the whole
        // program.
        calmRun.join();
        loadedRun.join();
        done = true;
        spinning.join();
        ASSERT_EQ(calmStatus, 0) << calm->errors;
        ASSERT_EQ(loadedStatus, 0) << loaded->errors;
        ASSERT_NE(secondStarted(calm->errors), "") << calm->errors;
        if (secondStarted(calm->errors) == secondStarted(loaded->errors))
            break;
    }
    // The loop can also end by using up its five attempts, so the match is checked again before
    // any frames are compared.
    ASSERT_EQ(secondStarted(calm->errors), secondStarted(loaded->errors)) << "the runs never started within one second";
    int frames = 0;
    // Stops at the first number without a frame, which leaves the count in frames: 7 seconds at 5
    // a second make 35, numbered 0 to 34.
    for (auto frame = calm->frame(0); frame; frame = calm->frame(++frames)) {
        auto other = loaded->frame(frames);
        ASSERT_TRUE(other) << frames;
        EXPECT_TRUE(frame->bytes == other->bytes) << "frame " << frames << " differs";
    }
    ASSERT_EQ(frames, 35);
    EXPECT_FALSE(calm->frame(0)->bytes == calm->frame(34)->bytes) << "the slides move and change";
}

TEST(SaverHost, AWindowShowsTheFrameAgainOnceUncovered)
{
    if (!test::VirtualDisplay::installed())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it), so the host's window is not tried";
    struct Case {
        char const* name;
        std::vector<std::string> serverOptions;
        bool sharesMemory;
    };
    // Both ways of getting pixels to the server are tried, and the host's message further down
    // shows which one it took.
    for (auto const& c : std::vector<Case> { { "shared memory", {}, true }, { "a server without shared memory", { "-extension", "MIT-SHM" }, false } }) {
        SCOPED_TRACE(c.name);
        test::VirtualDisplay server(640, 400, c.serverOptions);
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        test::SaverWindowOnlooker onlooker(server.name());
        ASSERT_TRUE(onlooker.display);

        constexpr int width = 320, height = 200;
        HostRun host;
        int status = -1;
        // Long enough for a slow machine; the key press below ends it sooner.
        std::thread running([&] { status = host.run("--seconds 30 --fps 10 --size 320x200 --window", "DISPLAY=" + server.name() + " "); });
        // After each way of losing the window, a few looks a frame apart:
        // one may fall between the requests of a frame.
        std::vector<std::pair<std::string, std::vector<std::vector<std::uint8_t>>>> seen;
        // The host is running on its own thread here, so a fatal assertion before the join would
        // end the program. A window that never shows just leaves seen empty, which is checked
        // after the join.
        if (::Window const saver = onlooker.saverWindow(std::chrono::seconds(25))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            auto look = [&](std::string const& after) {
                seen.push_back({ after, {} });
                // The first look waits 300 ms for the window to be painted again, the others 100
                // ms, one frame at 10 a second.
                for (int i = 0; i < 5; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 300 : 100));
                    seen.back().second.push_back(onlooker.pixels(saver, width, height));
                }
            };
            onlooker.cover(std::chrono::milliseconds(600), 40, 30, 200, 120);
            look("partly covered");
            onlooker.cover(std::chrono::milliseconds(600));
            look("wholly covered");
            onlooker.unmap(saver, std::chrono::milliseconds(600));
            look("unmapped");
            onlooker.pressKey(saver);
        }
        running.join();
        ASSERT_EQ(status, 0) << host.errors;
        EXPECT_NE(host.errors.find(c.sharesMemory ? "shown in a window through shared memory" : "shown in a window\n"), std::string::npos) << host.errors;
        ASSERT_EQ(seen.size(), 3U) << "the host's window never showed";

        std::vector<std::vector<std::uint8_t>> written;
        // The number of frames read so far is also the number of the next one, so this stops at
        // the first gap.
        for (auto frame = host.frame(0); frame; frame = host.frame(static_cast<int>(written.size())))
            written.push_back(frame->bytes);
        ASSERT_GE(written.size(), 10U);
        // Counts pixels and not bytes, and leaves the fourth byte out of the comparison.
        auto differing = [](std::vector<std::uint8_t> const& a, std::vector<std::uint8_t> const& b) {
            std::size_t count = 0;
            for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
                count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
            return count;
        };
        for (auto const& [after, looks] : seen) {
            // It is not known which frame a look caught, and a look may fall in the middle of an
            // update, so each is compared with every written frame. A fewest of 0 means that at
            // least one look equals one frame exactly.
            std::size_t fewest = SIZE_MAX;
            for (auto const& shown : looks)
                for (auto const& frame : written)
                    fewest = std::min(fewest, differing(shown, frame));
            EXPECT_EQ(fewest, 0U) << "pixels of the window " << after << " unlike every written frame, at best";
        }
        // Guards against a match that proves nothing: if the scene itself were black here, a lost
        // paint would look the same. The loops cover the 200 × 120 rectangle at (40, 30) that was
        // covered first and read the second byte of each pixel, at (30 × 320 + 40) × 4 + 1 = 38561
        // for the first. Fewer than 12000 of the 24000 pixels may be dark.
        std::size_t dark = 0;
        for (int y = 30; y < 150; ++y)
            for (int x = 40; x < 240; ++x)
                dark += written.back()[(std::size_t(y) * width + x) * 4 + 1] < 8;
        EXPECT_LT(dark, 200U * 120U / 2) << "the covered part shows the scene, which a lost paint would not";
    }
}
