/*
 * Renders whole sky views into images and checks their pixels: that a scene changes between 0 and
 * 2 seconds, stands the right way up and shows a painted picture unsmoothed. A test builds the
 * content, hands it to render and compares the frames that come back. On the way render writes the
 * two frames with effects as PNG files, so a result can be looked at. The virtual clock and the
 * time passed to the compositor have to agree for a frame, as both describe the same moment.
 */
#include "TavraRender/SkyView.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/Json.hpp"
#include "TavraKit/SkyComposer.hpp"
#include "TavraRender/ContentCatalog.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tavras;
using platform::ImageHandle;
using platform::Size;

namespace {

// The build has to define TAVRAS_BUILD_DIR and TAVRAS_SOURCE_DIR; frames are written below the
// first, pictures read from below the second.
std::filesystem::path const framesFolder = std::filesystem::path(TAVRAS_BUILD_DIR) / "sky-frames";
std::filesystem::path const picturesFolder = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes";

char const* const sprites = R"([
  {"name": "sparkle", "width": 5, "height": 5, "palette": {"w": "#FFFFFF", "b": "#BFDFFF"},
   "frames": {"star": ["..b..", "..w..", "bwwwb", "..w..", "..b.."]}, "animations": {}},
  {"name": "clouds", "width": 12, "height": 4, "palette": {"c": "#D8E0F0", "s": "#A8B4CC"},
   "frames": {"wisp": ["...cccc.....", ".cccccccc...", "cccccccccccc", ".ssssssssss."]}, "animations": {}},
  {"name": "birds", "width": 5, "height": 3, "palette": {"b": "#101018"},
   "frames": {"up": ["b...b", ".b.b.", "..b.."], "down": ["..b..", ".b.b.", "b...b"]}, "animations": {}}
])";

// A night over water with something of every family in it.
char const* const nightScene = R"({
    "pixelScale": 4,
    "sky": {"gradient": ["#050A1E", "#14204A", "#2E3F78"], "steps": 12},
    "stars": {"density": 0.02, "twinkleFraction": 0.4, "colors": ["#FFFFFF", "#FFE8B0"], "sparkle": {"sprite": "sparkle", "frame": "star"}, "concentration": 1.5, "seed": 7, "maxY": 0.6},
    "clouds": {"sprite": "clouds", "frames": ["wisp"], "count": 3, "secondsToCross": 40, "opacity": 0.8, "minY": 0.1, "maxY": 0.3},
    "shootingStars": {"minInterval": 5, "maxInterval": 9, "color": "#FFFFFF"},
    "aurora": {"colors": ["#3DFFA8", "#3FD9FF"], "bands": 3, "top": 0.08, "bottom": 0.4, "opacity": 0.7, "seconds": 6, "seed": 3},
    "water": {"top": 0.72, "seed": 5, "reflection": {"x": 0.7, "width": 0.05}, "shimmer": {"color": "#FFF8C0", "count": 30, "length": 5, "nearReflection": 0.5}},
    "props": [{"x": 0.2, "y": 0.68, "glow": {"color": "#FFC86A", "radius": 6, "flicker": 1.3}, "smoke": {"color": "#C8D0E2A0", "puffs": 4, "rise": 30, "seconds": 4}},
              {"x": 0.85, "y": 0.6, "beam": {"color": "#FFFBE0C0", "length": 0.3, "spread": 4, "seconds": 5}}],
    "drifters": [{"sprite": "birds", "frames": ["up", "down"], "fps": 4, "count": 4, "secondsToCross": 12, "direction": "left", "minLane": 0.3, "maxLane": 0.45, "sway": 2, "scale": 2}],
    "lightRays": {"color": "#FFF4C060", "count": 2}
})";

struct Frames {
    ImageHandle first;
    ImageHandle second;
    // The effects hidden.
    ImageHandle backdrop;
};

void writePNG(ImageHandle const& image, std::string const& name)
{
    std::filesystem::create_directories(framesFolder);
    auto encoded = platform::encodePNG(*image);
    // An ASSERT leaves only this function, so render carries on after a failed encoding; the
    // failure is still recorded.
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(framesFolder / name, std::ios::binary) << std::get<std::string>(encoded);
}

// Frames at t = 0 and t = 2 s of a live view in a window.
Frames render(SceneContent content, PixelArtScene art, Size size, std::string const& name, bool launchStar = false)
{
    // Has to exist before the view, so that its layers start at time 0. The fixed second 1 given
    // to the view keeps its random choices the same from run to run.
    test::VirtualClock clock(0);
    auto view = SkyView::make({ 0, 0, size.width, size.height }, std::move(content), std::move(art), std::nullopt, false,
        { [] { return std::int64_t { 1 }; } });
    auto window = platform::Window::make(std::make_shared<platform::Screen>(platform::ScreenDescription { { 0, 0, size.width, size.height }, 1, 60, 1 }));
    window->setContentView(view);
    // Composes the scene. Before this, launchShootingStar does nothing.
    view->layoutSubtreeIfNeeded();

    platform::Compositor compositor;
    int const w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    Frames frames;
    frames.first = compositor.render(*view->layer(), 0, w, h, 1);
    if (launchStar) {
        // A shooting star flies for 0.9 s, so one launched at 1.6 is 0.4 s into its flight in the
        // frame at 2.
        platform::MediaClock::setVirtualTime(1.6);
        view->launchShootingStar();
    }
    platform::MediaClock::setVirtualTime(2);
    frames.second = compositor.render(*view->layer(), 2, w, h, 1);
    // Must come after the second frame: it hides the effects, leaving the bare backdrop for exact
    // comparisons.
    view->setEffects(false, false);
    frames.backdrop = compositor.render(*view->layer(), 2, w, h, 1);
    if (frames.first && frames.second) {
        writePNG(frames.first, name + "-0s.png");
        writePNG(frames.second, name + "-2s.png");
    }
    return frames;
}

SceneContent contentOf(SpriteLibrary library)
{
    return { {}, std::make_shared<SpriteImages>(std::move(library)), std::make_shared<ScenePictures>(picturesFolder) };
}

std::array<std::uint8_t, 4> at(platform::Image const& image, int x, int y)
{
    auto const* p = image.pixel(x, y);
    // The tests read index 2 as blue and index 3 as alpha.
    return { p[0], p[1], p[2], p[3] };
}

std::size_t changedPixels(platform::Image const& a, platform::Image const& b)
{
    std::size_t changed = 0;
    // Both images must have the same size, since a's bounds are used for b too. A pixel counts
    // once, however many of its channels differ.
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
            changed += at(a, x, y) != at(b, x, y);
    }
    return changed;
}

}

TEST(SkyViewRender, ComposedNightSkyMovesAndStandsUpright)
{
    auto art = platform::decodeJson<PixelArtScene>(nightScene);
    auto frames = render(contentOf(SpriteLibrary::fromJson(sprites)), art, { 960, 540 }, "night", true);
    ASSERT_TRUE(frames.first);
    ASSERT_TRUE(frames.second);
    EXPECT_GT(changedPixels(*frames.first, *frames.second), 1000u);
    // Row 0 of the picture is the top of the sky, the darkest colour; the
    // water at the bottom is lighter.
    auto top = at(*frames.first, 3, 0);
    // Row 539 is the last of 540 and lies in the water, which starts at 0.72 of the height. Blue
    // is the channel compared.
    auto bottom = at(*frames.first, 3, 539);
    EXPECT_LT(top[2], bottom[2]);
}

TEST(SkyViewRender, PaintedPictureFillsTheViewUpright)
{
    auto art = platform::decodeJson<PixelArtScene>(nightScene);
    art.picture = "polar-night.png";
    auto content = contentOf(SpriteLibrary::fromJson(sprites));
    auto picture = content.pictures->image(*art.picture);
    ASSERT_TRUE(picture);
    auto frames = render(content, art, { 1920, 1080 }, "polar-night-picture");
    ASSERT_TRUE(frames.first);
    // 480 × 270 fills 1920 × 1080 at exactly 4: the frame's bottom-left
    // pixel is the picture's bottom-left, nearest, not smoothed.
    ASSERT_TRUE(frames.backdrop);
    auto const& frame = *frames.backdrop;
    // (0, 1079) and (3, 1076) are opposite corners of the 4 × 4 block that shows picture pixel (0,
    // 269). Smoothing would mix a neighbour into the second.
    EXPECT_EQ(at(frame, 0, 1079), at(*picture, 0, 269));
    EXPECT_EQ(at(frame, 3, 1076), at(*picture, 0, 269));
    EXPECT_EQ(at(frame, 1919, 0)[3], 255);
    EXPECT_GT(changedPixels(*frames.first, *frames.second), 100u);
}

TEST(SkyViewRender, EveryBuiltInSceneAtFullHD)
{
    ContentCatalog catalog(std::make_shared<ScenePictures>(picturesFolder));
    for (auto const& scene : catalog.scenes()) {
        SCOPED_TRACE(scene.id);
        auto content = *catalog.scene(scene.id);
        // The id also names the PNG files, so it has to work as part of a file name.
        auto frames = render(content, scene.pixelArt, { 1920, 1080 }, scene.id);
        ASSERT_TRUE(frames.first && frames.second && frames.backdrop);
        // Still scenes are exempt from the movement check.
        if (SkyComposer::compose(scene.pixelArt, 480, 270).moves()) {
            EXPECT_GT(changedPixels(*frames.first, *frames.second), 0u);
        }
        auto picture = scene.pixelArt.picture ? content.pictures->image(*scene.pixelArt.picture) : nullptr;
        // A built-in scene must have a picture that loads. A failure here ends the test and leaves
        // later scenes unchecked.
        ASSERT_TRUE(picture);
        // The corner check needs a whole scale: 1920 / 480 = 1080 / 270 = 4, which puts picture
        // pixel (479, 0) at (1919, 0).
        if (picture->width == 480 && picture->height == 270) {
            EXPECT_EQ(at(*frames.backdrop, 0, 1079), at(*picture, 0, 269));
            EXPECT_EQ(at(*frames.backdrop, 1919, 0), at(*picture, 479, 0));
        }
    }
}
