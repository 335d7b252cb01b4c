/*
 * Builds whole saver views from a fixture that supplies the catalogue, screen width and motion
 * setting and records the scene and effects views asked for. Making a view settles what is shown:
 * a usable snapshot look comes first, then a built-in look, then a bare gradient. The tests read
 * that choice from the log, the recorded requests and the subviews. Later calls drive what was
 * chosen: startAnimation, stopAnimation and the will-stop notification switch playback, and the
 * records show the state passed on.
 */
#include "TavrasSaver/TavrasSaverView.hpp"

#include "Platform/DistributedNotifications.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavrasSaver/SaverFixture.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using test::SaverFixture;

namespace {

platform::Rect const fullScreen { 0, 0, 1440, 900 };

// Gives nothing when there is no media view or it holds a picture or video, so comparing the
// result with a colour also checks the kind of content.
std::optional<platform::GraphicsColor> gradientStart(TavrasSaverView const& view)
{
    if (!view.media() || !std::holds_alternative<SaverMediaView::Gradient>(view.media()->content()))
        return std::nullopt;
    return view.media()->gradientLayer()->colors().front();
}

// Mixing in 85% black leaves 15% of each channel, which is the gradient's dark first stop: 156
// becomes 23.
platform::GraphicsColor darkOf(RGBAColor accent)
{
    return cgColor(accent.mixed({ 0, 0, 0, 255 }, 0.85));
}

}

TEST(TavrasSaverView, WithoutSnapshotShowsTheFirstBuiltInSceneLook)
{
    SaverFixture fixture;
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    ASSERT_TRUE(view->sky());
    ASSERT_EQ(fixture.skies->size(), 1U);
    EXPECT_EQ(fixture.skies->front().sceneID, "cabin");
    // Full screen passes no scale; previews do, as PreviewScalesTheScene shows.
    EXPECT_FALSE(fixture.skies->front().pixelScale);
    // The second value follows whether the view is running. startAnimation has not been called
    // yet, so it is false.
    EXPECT_EQ(fixture.skies->front().effects.back(), std::pair(true, false));
    EXPECT_FALSE(view->media());
    EXPECT_TRUE(test::logHas("saver: no snapshot"));
    EXPECT_TRUE(test::logHas("saver: showing builtin.snowed-in-cabin preview=false snapshot=false calm=false"));
    ASSERT_TRUE(view->effects());
    EXPECT_EQ(fixture.effects->front().layers, (std::vector<EffectLayer> { { EffectKind::snow, 0.5 } }));
    EXPECT_EQ(fixture.effects->front().pace, 1);
    // Back to front: the scene, then the effects.
    ASSERT_EQ(view->subviews().size(), 2U);
    EXPECT_EQ(view->subviews()[0], view->sky()->view);
    EXPECT_EQ(view->subviews()[1], view->effects()->view);
    EXPECT_TRUE(contains(view->sky()->view->autoresizingMask(), platform::Autoresizing::flexibleHeight));
}

TEST(TavrasSaverView, UnreadableSnapshotFallsBack)
{
    SaverFixture fixture;
    fixture.writeText("look.json", "{}");
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    EXPECT_TRUE(test::logHasPrefix("saver: unreadable snapshot: "));
    ASSERT_EQ(fixture.skies->size(), 1U);
    EXPECT_EQ(fixture.skies->front().sceneID, "cabin");
}

TEST(TavrasSaverView, RejectedSnapshotUsesNothingOfIt)
{
    SaverFixture fixture;
    fixture.writePicture("a.png");
    // The picture exists and could be shown, but the look names an unknown scene and rejection
    // covers all of it. A media view would mean that part of the rejected look had been used.
    auto look = SaverFixture::sceneLook("mine", "nowhere");
    look.backdrop = Backdrop::ofMedia({ "a.png", MediaKind::image, MediaFit::fill });
    look.backdrop.sceneID = "nowhere";
    look.displayBackdrops = { { "x", Backdrop::scene("nowhere") } };
    fixture.writeSnapshot(SaverSnapshot::make(look, {}, false));
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    EXPECT_TRUE(test::logHasPrefix("saver: snapshot look rejected: "));
    EXPECT_TRUE(test::logHas("saver: showing builtin.snowed-in-cabin preview=false snapshot=false calm=false"));
    EXPECT_FALSE(view->media());
    // The single request is the fallback's scene; none was made for the rejected look before it.
    ASSERT_EQ(fixture.skies->size(), 1U);
}

TEST(TavrasSaverView, SnapshotSceneLookIsShown)
{
    SaverFixture fixture;
    fixture.writeSnapshot(SaverSnapshot::make(SaverFixture::sceneLook("mine", "pier"), {}, false));
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    ASSERT_EQ(fixture.skies->size(), 1U);
    EXPECT_EQ(fixture.skies->front().sceneID, "pier");
    EXPECT_TRUE(test::logHas("saver: showing mine preview=false snapshot=true calm=false"));
    EXPECT_FALSE(view->effects()) << "a look without effect layers gets no effects view";
}

TEST(TavrasSaverView, WithoutContentTheGradientStands)
{
    SaverFixture fixture;
    fixture.catalogFails = true;
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    EXPECT_TRUE(test::logHas("saver: built-in content failed to load: no built-in content found"));
    // With neither catalogue nor snapshot there is no look to take an accent from, so the fixed
    // last-resort accent is used.
    EXPECT_EQ(gradientStart(*view), darkOf(TavrasSaverView::lastResortAccent));
    EXPECT_FALSE(view->effects());
    EXPECT_TRUE(fixture.skies->empty());

    // A snapshot scene look is then used unchecked: its accent's gradient under its effects.
    SaverFixture withSnapshot;
    withSnapshot.catalogFails = true;
    // With a catalogue at hand, a look naming this scene is rejected, as in
    // RejectedSnapshotUsesNothingOfIt.
    auto look = SaverFixture::sceneLook("mine", "nowhere", { { EffectKind::rain, 1 } });
    withSnapshot.writeSnapshot(SaverSnapshot::make(look, {}, false));
    auto shown = TavrasSaverView::make(fullScreen, false, withSnapshot.services());
    EXPECT_EQ(gradientStart(*shown), darkOf(look.accent));
    ASSERT_TRUE(shown->effects());
    // The gradient takes the place at the back that a scene would have, so the effects are drawn
    // over it.
    EXPECT_EQ(shown->subviews().front(), shown->media());
}

TEST(TavrasSaverView, MediaWallpaperAndSlideshowBackdrops)
{
    auto const accent = SaverFixture::sceneLook("x", "cabin").accent;
    struct Case {
        char const* name;
        Backdrop backdrop;
        // Passed on as wallpaperEnabled. When false, the look's own backdrop is ignored even if
        // its file exists, and the saved desktop picture is used if there is one.
        bool showsBackdrop;
        bool hasWallpaper;
        // What is really written to the snapshot folder, which may be less than the backdrop
        // names.
        std::vector<std::string> files;
        // "gradient", "picture", "video", "slideshow"
        std::string shown;
        std::size_t slides = 0;
    };
    MediaReference const a { "a.png", MediaKind::image, MediaFit::fit };
    MediaReference const clip { "clip.mp4", MediaKind::video, MediaFit::fill };
    // Absent files lead to the look's own accent gradient, not to the fallback look. The first
    // slideshow names four entries; b.png is not written, so three slides remain, and the repeated
    // a.png counts twice.
    for (auto const& c : std::vector<Case> {
             { "picture", Backdrop::ofMedia(a), true, false, { "a.png" }, "picture" },
             { "video", Backdrop::ofMedia(clip), true, false, { "clip.mp4" }, "video" },
             { "missing file", Backdrop::ofMedia(a), true, false, {}, "gradient" },
             { "desktop with wallpaper", Backdrop::ofMedia(a), false, true, { "_wallpaper.jpg" }, "picture" },
             { "desktop without wallpaper", Backdrop::ofMedia(a), false, false, { "a.png" }, "gradient" },
             { "slideshow of the files there", Backdrop::slideshow({ a, { "b.png", MediaKind::image, MediaFit::fill }, { "c.gif", MediaKind::animatedImage, MediaFit::fill }, a }, 5),
                 true, false, { "a.png", "c.gif" }, "slideshow", 3 },
             { "slideshow without files", Backdrop::slideshow({ a }, 30), true, false, {}, "gradient" },
         }) {
        SCOPED_TRACE(c.name);
        SaverFixture fixture;
        // clip.mp4 gets picture data too: the kind of view made here depends on the file being
        // there, not on what it contains.
        for (auto const& file : c.files)
            fixture.writePicture(file);
        auto look = SaverFixture::sceneLook("mine", "cabin");
        look.backdrop = c.backdrop;
        fixture.writeSnapshot(SaverSnapshot::make(look, { .wallpaperEnabled = c.showsBackdrop }, c.hasWallpaper));
        auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
        // A media backdrop displaces the look's cabin scene, even when it ends as a gradient.
        EXPECT_TRUE(fixture.skies->empty());
        if (c.shown == "slideshow") {
            ASSERT_TRUE(view->slideshow());
            EXPECT_EQ(view->slideshow()->slides().size(), c.slides);
            // Five is the shortest interval the slideshow allows, so it arrives unchanged.
            EXPECT_EQ(view->slideshow()->seconds(), 5);
            EXPECT_FALSE(view->slideshow()->still());
            // A slideshow is reached through slideshow() instead of media(), so the checks below
            // do not apply to it.
            continue;
        }
        ASSERT_TRUE(view->media());
        auto const& content = view->media()->content();
        if (c.shown == "gradient")
            EXPECT_EQ(gradientStart(*view), darkOf(accent));
        else if (c.shown == "picture")
            EXPECT_TRUE(std::holds_alternative<SaverMediaView::Picture>(content));
        else
            EXPECT_TRUE(std::holds_alternative<SaverMediaView::Video>(content));
    }
}

TEST(TavrasSaverView, PreviewScalesTheScene)
{
    struct Case {
        double width;
        std::optional<double> screenWidth;
        char const* scene;
        std::optional<double> pixelScale;
    };
    // The scale depends on both width and scene: cabin gets 1, 2 and 8 at widths 100, 320 and
    // 2000, while pier gets 1 at 320. Without a known screen width, cabin at 320 still gets 2.
    for (auto const& c : std::vector<Case> {
             { 320, 1440, "cabin", 2 },
             { 320, 1440, "pier", 1 },
             { 2000, 1440, "cabin", 8 },
             { 100, 1440, "cabin", 1 },
             { 320, std::nullopt, "cabin", 2 },
         }) {
        SCOPED_TRACE(c.width);
        SaverFixture fixture;
        fixture.screenWidth = c.screenWidth;
        fixture.writeSnapshot(SaverSnapshot::make(SaverFixture::sceneLook("mine", c.scene), {}, false));
        // The view itself is dropped at once; the scale was passed on while it was being made and
        // is read from the fixture's record.
        TavrasSaverView::make({ 0, 0, c.width, 200 }, true, fixture.services());
        ASSERT_EQ(fixture.skies->size(), 1U);
        EXPECT_EQ(fixture.skies->front().pixelScale, c.pixelScale);
    }
    // A preview's factor is its share of the screen width, held between 0.1 and 1: 100 / 1440 is
    // about 0.07 and rises to 0.1, while 3000 / 1440 is above 2 and drops to 1. Outside a preview
    // the factor is 1 even at width 320.
    EXPECT_DOUBLE_EQ(TavrasSaverView::sizeFactor(true, 320, 1440), 320.0 / 1440);
    EXPECT_DOUBLE_EQ(TavrasSaverView::sizeFactor(true, 100, 1440), 0.1);
    EXPECT_DOUBLE_EQ(TavrasSaverView::sizeFactor(true, 3000, 1440), 1);
    EXPECT_DOUBLE_EQ(TavrasSaverView::sizeFactor(false, 320, 1440), 1);
}

TEST(TavrasSaverView, StartStopAndWillStop)
{
    for (bool preview : { false, true }) {
        SCOPED_TRACE(preview);
        SaverFixture fixture;
        auto view = TavrasSaverView::make(fullScreen, preview, fixture.services());
        view->startAnimation();
        EXPECT_TRUE(view->isRunning());
        EXPECT_EQ(fixture.skies->front().effects.back(), std::pair(true, true));
        EXPECT_EQ(fixture.effects->front().effects.back(), std::pair(true, true));

        // The run loop gets one pass to deliver the notification before the state is read.
        platform::DistributedNotificationCenter::post(TavrasSaverView::willStopNotification);
        platform::RunLoop::main().runOnce();
        // A preview ignores will-stop and keeps running, while full screen stops, so the expected
        // state equals the preview flag.
        EXPECT_EQ(view->isRunning(), preview);
        EXPECT_EQ(fixture.skies->front().effects.back(), std::pair(true, preview));

        // For full screen this is a second stop in a row, which must leave the view stopped.
        view->stopAnimation();
        EXPECT_FALSE(view->isRunning());
    }
}

TEST(TavrasSaverView, WillStopReleasesTheVideoPlayerAndStartMakesANewOne)
{
    test::VirtualClock clock;
    SaverFixture fixture;
    // Picture data will do, because only the player's presence and its requested rate are checked.
    fixture.writePicture("clip.mp4");
    auto look = SaverFixture::sceneLook("mine", "cabin");
    look.backdrop = Backdrop::ofMedia({ "clip.mp4", MediaKind::video, MediaFit::fill });
    fixture.writeSnapshot(SaverSnapshot::make(look, {}, false));
    auto window = platform::Window::make(nullptr);
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    window->setContentView(view);
    view->startAnimation();
    // Kept across the stop so that the old player can still be asked its rate and told from its
    // successor.
    auto const first = view->media()->player();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rate(), 1);

    // Will-stop goes further than a pause: the player and its layer are both given up, so starting
    // again has to make a new player.
    view->screenSaverWillStop();
    EXPECT_FALSE(view->media()->player());
    EXPECT_EQ(first->rate(), 0);
    EXPECT_FALSE(view->media()->playerLayer());

    view->startAnimation();
    ASSERT_TRUE(view->media()->player());
    EXPECT_NE(view->media()->player(), first);
    EXPECT_EQ(view->media()->player()->rate(), 1);
    // Made from an archive, the view does not listen for the will-stop notification.
    auto archived = TavrasSaverView::makeFromArchive(fullScreen, false, fixture.services());
    // The archived view takes the first one's place in the window.
    window->setContentView(archived);
    archived->startAnimation();
    platform::DistributedNotificationCenter::post(TavrasSaverView::willStopNotification);
    platform::RunLoop::main().runOnce();
    // It is not a preview, so a view from make would have stopped here.
    EXPECT_TRUE(archived->isRunning());
}

TEST(TavrasSaverView, ReducedMotionCalms)
{
    SaverFixture fixture;
    fixture.reduceMotion = true;
    auto view = TavrasSaverView::make(fullScreen, false, fixture.services());
    EXPECT_TRUE(test::logHas("saver: showing builtin.snowed-in-cabin preview=false snapshot=false calm=true"));
    // Calm gives the scene and the effects separate paces. The effects run at 0.5 where they
    // otherwise run at 1, and the snow's intensity falls from 0.5 to 0.2.
    EXPECT_EQ(fixture.skies->front().pace, 0.25);
    EXPECT_EQ(fixture.effects->front().pace, 0.5);
    ASSERT_EQ(fixture.effects->front().layers.size(), 1U);
    EXPECT_DOUBLE_EQ(fixture.effects->front().layers.front().intensity, 0.2);

    SaverFixture slides;
    slides.reduceMotion = true;
    slides.writePicture("a.png");
    auto look = SaverFixture::sceneLook("mine", "cabin");
    look.backdrop = Backdrop::slideshow({ { "a.png", MediaKind::image, MediaFit::fill } }, 20);
    slides.writeSnapshot(SaverSnapshot::make(look, {}, false));
    auto still = TavrasSaverView::make(fullScreen, false, slides.services());
    ASSERT_TRUE(still->slideshow());
    // Calm reaches a slideshow as its still flag, which drops the pan but keeps the changes and
    // fades.
    EXPECT_TRUE(still->slideshow()->still());
}

TEST(TavrasSaverView, FallbackLookOrder)
{
    SaverFixture fixture;
    // A local copy, so the looks removed below stay in the fixture.
    auto catalog = fixture.catalog();
    // The photo look stands first in the list, yet the cabin scene look is preferred. Once only
    // the first entry is left, the photo look serves.
    EXPECT_EQ(TavrasSaverView::fallbackLook(&catalog)->id, "builtin.snowed-in-cabin");
    catalog.looks.erase(catalog.looks.begin() + 1, catalog.looks.end());
    EXPECT_EQ(TavrasSaverView::fallbackLook(&catalog)->id, "builtin.photo");
    catalog.looks.clear();
    // An empty list and a null catalogue both give no look, so a caller must check the result
    // before using it.
    EXPECT_FALSE(TavrasSaverView::fallbackLook(&catalog));
    EXPECT_FALSE(TavrasSaverView::fallbackLook(nullptr));
}
