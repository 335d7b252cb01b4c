/*
 * Checks the view that decorates the inside of the Dock: its masks, tint and turned art, and above
 * all the timing of its motion. The show call lays out the art and sets an event timer; each event
 * starts an episode or a visit and sets the timer for the next. Holding or pausing removes that
 * timer, and moving again sets a new one. The tests read a fire date, run virtual time up to it,
 * and then look at the layers, timers and emitters. A run loop call fires what falls due, while
 * setting the virtual time directly moves the clock alone.
 */
#include "TavraRender/DockInsideView.hpp"

#include "FrameClockSupport.hpp"
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/ColorFader.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/EpisodicLoops.hpp"
#include "TavraRender/FramePacedEmitter.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tavras;
using Motion = DockDecoration::Motion;
using platform::MediaClock::now;

namespace {

// No tint is set, so a test that needs one adds it to the result.
DockDecoration decorated(Motion motion)
{
    DockDecoration decoration;
    decoration.motion = motion;
    decoration.color = { 255, 120, 170, 255 };
    return decoration;
}

// The latest end of any bounded animation in a tree, in media time.
double latestEnd(platform::Layer const& layer)
{
    // Stays 0 when the tree has no bounded animation, as may happen when emitters alone carry the
    // motion.
    double end = 0;
    for (auto const& key : layer.animationKeys()) {
        auto a = layer.animation(key);
        // Endless loops and animations without a begin time are left out. Autoreversing doubles a
        // cycle and a repeat count below 1 counts as one run: 2 s autoreversing 3 times ends 12 s
        // after its start. The end is converted from the layer's own time, since layers may run on
        // different clocks.
        if (a && !std::isinf(a->repeatCount) && a->beginTime > 0)
            end = std::max(end, layer.mediaTime(a->beginTime + (a->duration * (a->autoreverses ? 2 : 1) * std::max(1.0, a->repeatCount))));
    }
    for (auto const& sub : layer.sublayers())
        end = std::max(end, latestEnd(*sub));
    return end;
}

// Holds the virtual clock, a silent log and the latest view with its window. The clock is declared
// first, so it is in place before a view is made and goes away last.
class DockInsideViewTest : public testing::Test {
protected:
    DockInsideViewTest()
        : log(DebugLog::System {
              .debugSwitch = [] { return false; },
              .writeSystemLog = [](std::string const&) { },
              .stamp = [] { return std::string("00:00:00.000"); },
              .uptimeNanoseconds = [] { return std::uint64_t { 0 }; },
          })
    {
    }
    // The view is closed before the clock thread is drained, and both happen while the clock and
    // the window still exist.
    ~DockInsideViewTest() override
    {
        if (view)
            view->close();
        test::drainClockThread();
    }

    // Replaces the view and window held so far, so a test can call it once per case. The fixed
    // seed makes the random choices repeatable.
    std::shared_ptr<DockInsideView> makeView(platform::Rect frame, int screenRate = 60, std::uint64_t seed = 1)
    {
        view = DockInsideView::make(frame, DockArtRandom::seeded(seed), log);
        window = platform::Window::make(test::freshScreen(screenRate));
        window->setContentView(view);
        return view;
    }

    void runUntil(double t) { platform::RunLoop::main().runUntil(t); }
    // Frame by frame, so that emitters stepped by the frame clock move too.
    void runFramesUntil(double t)
    {
        // The last step is cut short to land on the target: from 0 to 0.05 it runs at 0 and 0.033,
        // and the call after the loop covers 0.05. A target that is not ahead of the clock skips
        // the loop.
        for (double at = now(); at < t; at = std::min(t, at + (1.0 / 30))) {
            runUntil(at);
            // Waits for the clock thread's work for this step before time moves on.
            test::drainClockThread();
        }
        runUntil(t);
        test::drainClockThread();
    }

    // Media time starts at 100, which is why the fade clocks below subtract 100 to begin at 0.
    test::VirtualClock clock { 100 };
    DebugLog::Log log;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<DockInsideView> view;
};

}

TEST_F(DockInsideViewTest, ClicksPassThrough)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::fish), 18, 2, DockOrientation::bottom);
    // Two points lie on the art and one lies outside the view. None may hit, or the view would
    // take clicks meant for what is beneath it.
    for (auto p : { platform::Point { 10, 10 }, platform::Point { 300, 30 }, platform::Point { 900, 90 } })
        EXPECT_FALSE(view->hitTest(p));
}

TEST_F(DockInsideViewTest, TheGlassAndTheMotionAreaHaveSoftRoundedEdges)
{
    struct Case {
        char const* name;
        platform::Rect frame;
        double radius;
        bool exact;
        double feather;
        platform::Rect maskRect;
        double corner;
    };
    // The mask is inset by the feather on each side: 600 - 2 × 2.1 = 595.8. The corner shrinks by
    // the same amount, 18 - 2.1 = 15.9, but stays between 0 and half the mask's height: a radius
    // of 200 gives 55.8 / 2 = 27.9, and a radius of 0 stays 0.
    Case const cases[] = {
        { "600 × 60", { 0, 0, 600, 60 }, 18, false, 2.1, { 2.1, 2.1, 595.8, 55.8 }, 15.9 },
        { "exact", { 0, 0, 600, 60 }, 18, true, 0.5, { 0.5, 0.5, 599, 59 }, 17.5 },
        { "30 high", { 0, 0, 300, 30 }, 10, false, 1.5, { 1.5, 1.5, 297, 27 }, 8.5 },
        { "big radius", { 0, 0, 600, 60 }, 200, false, 2.1, { 2.1, 2.1, 595.8, 55.8 }, 27.9 },
        { "no radius", { 0, 0, 600, 60 }, 0, false, 2.1, { 2.1, 2.1, 595.8, 55.8 }, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        makeView(c.frame);
        // Has to be set before show, which lays out the mask.
        view->fitsGlassExactly = c.exact;
        view->show(decorated(Motion::none), c.radius, 2, DockOrientation::bottom);
        auto mask = view->glassMask();
        EXPECT_EQ(view->layer()->mask(), mask);
        // The soft edge is a shadow: fully opaque, without offset and on the mask's own path, so
        // its blur radius is the width of the feather.
        EXPECT_NEAR(mask->shadowRadius(), c.feather, 1e-9);
        EXPECT_EQ(mask->shadowOpacity(), 1);
        EXPECT_EQ(mask->shadowOffset(), (platform::Size { 0, 0 }));
        auto const box = mask->path()->boundingBox();
        EXPECT_NEAR(box.x, c.maskRect.x, 1e-9);
        EXPECT_NEAR(box.width, c.maskRect.width, 1e-9);
        EXPECT_NEAR(box.height, c.maskRect.height, 1e-9);
        EXPECT_EQ(mask->path(), platform::Path::roundedRect(view->bounds().insetBy(mask->shadowRadius(), mask->shadowRadius()), c.corner, c.corner));
        EXPECT_EQ(mask->shadowPath(), mask->path());
    }
    // The motion area: margin 3, feather 2.1, corner 18 − 3 − 2.1.
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::fish), 18, 2, DockOrientation::bottom);
    auto motionMask = std::dynamic_pointer_cast<platform::ShapeLayer>(view->motionLayer()->mask());
    ASSERT_TRUE(motionMask);
    EXPECT_NEAR(motionMask->shadowRadius(), 2.1, 1e-9);
    // The inset is 3 + 2.1 = 5.1 on each side, so the width is 600 - 10.2 = 589.8 and the height
    // 60 - 10.2 = 49.8.
    EXPECT_EQ(motionMask->path(), platform::Path::roundedRect({ 5.1, 5.1, 589.8, 49.8 }, 12.9, 12.9));
}

TEST_F(DockInsideViewTest, ASideDockTurnsTheArtSoItRunsAlongTheDock)
{
    struct Case {
        DockOrientation orientation;
        platform::Rect frame;
        double turn;
    };
    // The art is laid out as 600 by 60 in each case. For a side dock it is centred on the frame,
    // at 30, 300, and given a quarter turn, negative on the left and positive on the right.
    Case const cases[] = {
        { DockOrientation::bottom, { 0, 0, 600, 60 }, 0 },
        { DockOrientation::left, { 0, 0, 60, 600 }, -std::numbers::pi / 2 },
        { DockOrientation::right, { 0, 0, 60, 600 }, std::numbers::pi / 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        makeView(c.frame);
        auto decoration = decorated(Motion::fish);
        decoration.tint = RGBAColor { 10, 20, 30, 255 };
        decoration.tint2 = RGBAColor { 90, 80, 70, 255 };
        view->show(decoration, 18, 2, c.orientation);
        EXPECT_EQ(view->art()->bounds(), (platform::Rect { 0, 0, 600, 60 }));
        EXPECT_EQ(view->art()->position(), (platform::Point { c.frame.width / 2, c.frame.height / 2 }));
        EXPECT_NEAR(platform::Transform2DParts::of(view->art()->transform()).rotation, c.turn, 1e-12);
        EXPECT_EQ(view->tintLayer()->frame(), (platform::Rect { 0, 0, 600, 60 }));
        // The gradient is set in the art's own space, so it starts at the same point for each
        // orientation and the turn alone carries it along the dock.
        EXPECT_EQ(view->tintLayer()->startPoint(), (platform::Point { 0, 0.5 }));
        EXPECT_EQ(view->motionLayer()->bounds(), (platform::Rect { 0, 0, 600, 60 }));
        EXPECT_EQ(view->drawnSize(), (platform::Size { 600, 60 }));
        EXPECT_EQ(view->layer()->contentsScale(), 2);
    }
}

TEST_F(DockInsideViewTest, AResizedGlassStretchesTheArtAndANewShowRebuildsIt)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::koiPond), 18, 2, DockOrientation::bottom);
    // A copy of the list, kept to tell whether later layers are the same objects or new ones.
    auto const built = view->motionLayer()->sublayers();
    view->setFrame({ 0, 0, 900, 90 });
    view->fit(18);
    EXPECT_EQ(view->motionLayer()->sublayers(), built);
    EXPECT_EQ(view->motionLayer()->bounds(), (platform::Rect { 0, 0, 600, 60 }));
    // The scale is 900 / 600 = 90 / 60 = 1.5, applied to the old 600 by 60 bounds about the centre
    // of the new glass. Stretching keeps running art alive where a rebuild would restart it.
    EXPECT_EQ(view->motionLayer()->transform(), platform::Transform3D::scale(1.5, 1.5, 1));
    EXPECT_EQ(view->motionLayer()->position(), (platform::Point { 450, 45 }));
    // The tint takes the new size directly and is not scaled.
    EXPECT_EQ(view->tintLayer()->frame(), (platform::Rect { 0, 0, 900, 90 }));

    view->show(decorated(Motion::koiPond), 18, 2, DockOrientation::bottom);
    EXPECT_NE(view->motionLayer()->sublayers().front(), built.front());
    EXPECT_EQ(view->motionLayer()->bounds(), (platform::Rect { 0, 0, 900, 90 }));
    EXPECT_TRUE(view->motionLayer()->transform().isIdentity());
}

TEST_F(DockInsideViewTest, OnlyAWideEnoughGlassGetsAmbientArtButEventsStillRun)
{
    struct Case {
        platform::Rect frame;
        Motion motion;
        std::size_t layers;
    };
    // A width of 100 is too narrow for ambient art and 120 is enough. Autumn wind has none at full
    // width either, because its layers arrive with a visit.
    Case const cases[] = {
        { { 0, 0, 100, 60 }, Motion::fish, 0 },
        { { 0, 0, 600, 0 }, Motion::hearts, 0 },
        { { 0, 0, 120, 60 }, Motion::hearts, 1 },
        { { 0, 0, 600, 60 }, Motion::autumnWind, 0 },
        { { 0, 0, 600, 60 }, Motion::none, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.frame.width);
        makeView(c.frame);
        auto decoration = decorated(c.motion);
        decoration.tint = RGBAColor { 1, 2, 3, 255 };
        view->show(decoration, 10, 2, DockOrientation::bottom);
        EXPECT_EQ(view->motionLayer()->sublayers().size(), c.layers);
        EXPECT_FALSE(view->tintLayer()->isHidden());
        // The timer depends on the motion alone, so even glass without ambient art gets one.
        EXPECT_EQ(view->eventTimer() != nullptr, c.motion != Motion::none);
    }
    // No height, no visit: a flight over it would never end.
    makeView({ 0, 0, 600, 0 });
    view->show(decorated(Motion::butterflies), 10, 2, DockOrientation::bottom);
    EXPECT_EQ(view->playOccasionalMotion(), 0);
    EXPECT_TRUE(view->motionLayer()->sublayers().empty());
}

TEST_F(DockInsideViewTest, TheTintIsFlatAGradientAlongOrAcrossOrAFade)
{
    RGBAColor const a { 200, 40, 40, 255 }, b { 40, 40, 200, 255 };
    struct Case {
        char const* name;
        std::optional<RGBAColor> tint;
        std::optional<RGBAColor> tint2;
        DockDecoration::TintDirection direction;
        std::vector<RGBAColor> fade;
        bool hidden;
        std::vector<platform::GraphicsColor> colors;
        platform::Point start;
        bool fader;
    };
    using D = DockDecoration::TintDirection;
    // A single colour fills both ends of the gradient. Fade colours win over the tint: the last
    // case has tint a, yet shows b, the first colour of its fade.
    Case const cases[] = {
        { "off", std::nullopt, std::nullopt, D::along, {}, true, {}, { 0, 0.5 }, false },
        { "solid", a, std::nullopt, D::along, {}, false, { cgColor(a), cgColor(a) }, { 0, 0.5 }, false },
        { "along", a, b, D::along, {}, false, { cgColor(a), cgColor(b) }, { 0, 0.5 }, false },
        { "across", a, b, D::across, {}, false, { cgColor(a), cgColor(b) }, { 0.5, 0 }, false },
        { "fade", a, std::nullopt, D::along, { b, a }, false, { cgColor(b), cgColor(b) }, { 0, 0.5 }, true },
    };
    makeView({ 0, 0, 600, 60 });
    // Holds the fade at its very start, so the first colour is the one expected.
    view->fadeClock = [] { return 0.0; };
    // One view goes through all cases, so each show must also undo what the previous tint left
    // behind.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoration = decorated(Motion::none);
        decoration.tint = c.tint;
        decoration.tint2 = c.tint2;
        decoration.tintDirection = c.direction;
        decoration.fadeColors = c.fade;
        view->show(decoration, 10, 2, DockOrientation::bottom);
        EXPECT_EQ(view->tintLayer()->isHidden(), c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(view->tintLayer()->colors(), c.colors);
        }
        EXPECT_EQ(view->tintLayer()->startPoint(), c.start);
        EXPECT_EQ(view->fader() != nullptr, c.fader);
        if (c.fader) {
            EXPECT_TRUE(view->fader()->timer());
        }
    }
}

TEST_F(DockInsideViewTest, EventsComeSoonAfterShowThenAfterEachEpisodePlusARest)
{
    struct Case {
        Motion motion;
        double lower;
        double upper;
    };
    // The bounds are the rest in seconds between the end of an episode and the next event.
    Case const cases[] = {
        { Motion::fish, 4, 10 },
        { Motion::hearts, 4, 10 },
        { Motion::koiPond, 4, 10 },
        { Motion::crystalSnow, 4, 10 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.motion));
        makeView({ 0, 0, 600, 60 }, 30);
        double const shown = now();
        view->show(decorated(c.motion), 18, 2, DockOrientation::bottom);
        // The first event comes 0.5 to 1.5 s after show, well before the normal rest would be
        // over.
        double at = view->eventTimer()->fireDate;
        EXPECT_GE(at - shown, 0.5);
        EXPECT_LE(at - shown, 1.5);
        EXPECT_FALSE(EpisodicLoops::isAnimating(*view->motionLayer()));
        for (int event = 0; event < 3; ++event) {
            SCOPED_TRACE(event);
            // Running to the fire date starts the episode and sets the timer anew, so the next
            // date can be read only afterwards.
            runUntil(at);
            double const next = view->eventTimer()->fireDate;
            // The episode runs until its last loop or its emitters' last particles end.
            double end = latestEnd(*view->motionLayer());
            // Particles have an end of their own that may lie beyond the last layer animation, so
            // the later of the two counts.
            if (!view->pacedParticles().empty())
                end = std::max(end, view->particlesUntil());
            double const episode = end - at;
            EXPECT_GE(episode, *DockInsideView::episodeSeconds(c.motion) - 1e-9);
            // Staggered loops end together a cycle or so after the latest planned end.
            EXPECT_LE(episode, 2.5 * *DockInsideView::episodeSeconds(c.motion));
            // The rest is counted from the end of the episode, so a long episode doesn't shorten
            // it.
            EXPECT_GE(next - end, c.lower - 1e-6);
            EXPECT_LE(next - end, c.upper + 1e-6);
            // The tolerance is a quarter of the whole wait from event to event: a wait of 20 s
            // allows 5 s.
            EXPECT_NEAR(view->eventTimer()->tolerance, 0.25 * (next - at), 1e-9);
            at = next;
        }
        view->close();
    }
}

TEST_F(DockInsideViewTest, VisitsComeEveryEightToSixteenSecondsAndOnlyFinishedOnesAreCleared)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::butterflies), 18, 2, DockOrientation::bottom);
    double at = view->eventTimer()->fireDate;
    for (int event = 0; event < 4; ++event) {
        runUntil(at);
        // Visits are spaced from one start to the next, not from the end of a flight, so flights
        // can overlap.
        double const next = view->eventTimer()->fireDate;
        if (event > 0) {
            EXPECT_GE(next - at, 8);
            EXPECT_LE(next - at, 16);
        }
        at = next;
    }

    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::butterflies), 18, 2, DockOrientation::bottom);
    // With the view closed, the visits below are started by hand at chosen times.
    view->close();
    auto flights = [&] {
        std::size_t n = 0;
        // Flights are told from other layers by their name.
        for (auto const& sub : view->motionLayer()->sublayers())
            n += sub->name() == "butterflies" ? 1 : 0;
        return n;
    };
    double const t = now();
    EXPECT_EQ(view->playOccasionalMotion(), 0);
    EXPECT_EQ(flights(), 1u);
    // Moves the clock without running the loop, so any clearing seen below is done by the visit
    // itself. One second on, the first flight is still under way and stays.
    platform::MediaClock::setVirtualTime(t + 1);
    view->playOccasionalMotion();
    EXPECT_EQ(flights(), 2u);
    // Long after both flights only the newest remains.
    platform::MediaClock::setVirtualTime(t + 80);
    view->playOccasionalMotion();
    // The new visit removes the two finished flights and adds its own: 2 - 2 + 1 = 1.
    EXPECT_EQ(flights(), 1u);
}

TEST_F(DockInsideViewTest, FreezingHeartsKeepsTheRestOfTheirRun)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::hearts), 18, 2, DockOrientation::bottom);
    double const event = view->eventTimer()->fireDate;
    runUntil(event);
    auto const& paced = view->pacedParticles();
    ASSERT_EQ(paced.size(), 1u);
    struct Step {
        double at;
        char const* action;
        bool running;
        double until;
        bool paused;
    };
    // Times count from the event. The run is due to end at 21; freezing at 10 leaves 11 s, so
    // moving again at 70 ends it at 70 + 11 = 81. While frozen, the old end of 21 is still
    // reported.
    Step const steps[] = {
        { 0, "", true, 21, false },
        { 10, "freeze", false, 21, true },
        { 70, "move", true, 81, false },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.at);
        // Time is moved first, so the action takes effect exactly at its step.
        runUntil(event + step.at);
        if (std::string(step.action) == "freeze")
            view->setHold(MotionHold::freeze);
        else if (std::string(step.action) == "move")
            view->setHold(MotionHold::moving);
        EXPECT_EQ(paced.front()->isRunning(), step.running);
        EXPECT_NEAR(view->particlesUntil(), event + step.until, 1e-9);
        EXPECT_EQ(view->isPaused(), step.paused);
        EXPECT_EQ(view->eventTimer() != nullptr, !step.paused);
    }
    // The timer that waits for the end of the particles has to move with it, or it would cut the
    // resumed run short.
    EXPECT_NEAR(view->particlesTimer()->fireDate, event + 81, 1e-9);
}

TEST_F(DockInsideViewTest, ResumingBringsTheNextEventSoonAndTheFaderBack)
{
    makeView({ 0, 0, 600, 60 });
    view->fadeClock = [] { return now() - 100; };
    auto decoration = decorated(Motion::fish);
    decoration.fadeColors = { { 255, 0, 0, 255 }, { 0, 0, 255, 255 } };
    decoration.fadeSeconds = 10;
    view->show(decoration, 18, 2, DockOrientation::bottom);
    // This is 8 s on the fade clock, in the middle of a change of colour, so the pause catches the
    // fader part way.
    runUntil(108);
    view->setPaused(true);
    EXPECT_FALSE(view->eventTimer());
    EXPECT_FALSE(view->fader()->timer());
    EXPECT_TRUE(view->fader()->heldMidFade());
    // A layer speed of 0 stops time for everything below the art, so its animations hold where
    // they are.
    EXPECT_EQ(view->art()->speed(), 0);
    runUntil(200);
    view->setPaused(false);
    EXPECT_EQ(view->art()->speed(), 1);
    // After a pause the wait starts afresh from now. The old fire date has long passed and is not
    // used.
    EXPECT_GE(view->eventTimer()->fireDate - 200, 0.5);
    EXPECT_LE(view->eventTimer()->fireDate - 200, 1.5);
    EXPECT_TRUE(view->fader()->timer());
}

TEST_F(DockInsideViewTest, RestFadesOutThenSettlesAndAFrozenViewSettlesAtOnce)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::koiPond), 18, 2, DockOrientation::bottom);
    // Runs into an episode, so there is motion for the rest to fade out.
    runUntil(view->eventTimer()->fireDate);
    EXPECT_TRUE(EpisodicLoops::isAnimating(*view->motionLayer()));
    view->setHold(MotionHold::rest);
    EXPECT_TRUE(view->isResting());
    EXPECT_FALSE(view->eventTimer());
    EXPECT_TRUE(view->motionLayer()->animation("restFade"));
    // No new event may start, but the art keeps moving until it has faded away, so the view isn't
    // paused yet.
    EXPECT_FALSE(view->isPaused());
    runUntil(now() + 1);
    EXPECT_TRUE(view->isPaused());
    EXPECT_EQ(view->motionLayer()->opacity(), 0);
    // With the art's clock stopped, the check could pass although loops were still in place. It
    // runs at normal speed for the check and is stopped again after it.
    view->art()->setSpeed(1);
    EXPECT_FALSE(EpisodicLoops::isAnimating(*view->motionLayer()));
    view->art()->setSpeed(0);

    // Resting again changes nothing; leaving rest fades back in and moves.
    auto const fade = view->motionLayer()->animation("restFade");
    view->setHold(MotionHold::rest);
    EXPECT_EQ(view->motionLayer()->animation("restFade"), fade);
    view->setHold(MotionHold::moving);
    EXPECT_FALSE(view->isResting());
    EXPECT_FALSE(view->isPaused());
    EXPECT_EQ(view->motionLayer()->opacity(), 1);
    EXPECT_TRUE(view->eventTimer());

    view->setHold(MotionHold::freeze);
    // Clears the fade left from moving again, so one found after the next rest would have to be
    // new.
    view->motionLayer()->removeAnimation("restFade");
    view->setHold(MotionHold::rest);
    // A frozen layer can't play a fade, so the view goes straight to hidden and paused.
    EXPECT_FALSE(view->motionLayer()->animation("restFade"));
    EXPECT_EQ(view->motionLayer()->opacity(), 0);
    EXPECT_TRUE(view->isPaused());
}

TEST_F(DockInsideViewTest, RestingClearsVisits)
{
    makeView({ 0, 0, 600, 60 });
    view->show(decorated(Motion::autumnWind), 18, 2, DockOrientation::bottom);
    view->playOccasionalMotion();
    EXPECT_EQ(view->motionLayer()->sublayers().size(), 1u);
    // Frozen first, so the rest settles at once and the visit's layer is gone without waiting for
    // a fade.
    view->setHold(MotionHold::freeze);
    view->setHold(MotionHold::rest);
    EXPECT_TRUE(view->motionLayer()->sublayers().empty());
    EXPECT_EQ(view->playOccasionalMotion(), 0);
}

TEST_F(DockInsideViewTest, BetweenEpisodesTheFrameDoesNotChange)
{
    struct Case {
        Motion motion;
        int screenRate;
    };
    Case const cases[] = { { Motion::fish, 60 }, { Motion::hearts, 60 }, { Motion::koiPond, 60 }, { Motion::crystalSnow, 120 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.motion));
        makeView({ 0, 0, 600, 60 }, c.screenRate);
        view->show(decorated(c.motion), 18, 2, DockOrientation::bottom);
        platform::Compositor compositor;
        // Renders the view's own layer at the current media time: 600 by 60 points at scale 2 make
        // 1200 by 120 pixels.
        auto frame = [&] { return compositor.render(*view->layer(), now(), 1200, 120, 2); };
        auto const first = frame();
        // The first event is at least 0.5 s after show, so 0.3 s on nothing is due and the picture
        // must be the same.
        platform::MediaClock::setVirtualTime(now() + 0.3);
        EXPECT_EQ(frame(), first);
        double const event = view->eventTimer()->fireDate;
        runUntil(event);
        // Goes frame by frame so the paced emitters have moved by the time the picture is taken.
        runFramesUntil(event + 2);
        auto const moving = frame();
        EXPECT_NE(moving, first);
        // Another 0.2 s must change the picture, which shows motion going on and not just a
        // different still.
        runFramesUntil(event + 2.2);
        EXPECT_NE(frame(), moving);
        // After the episode and its particles, until the next event.
        double const next = view->eventTimer()->fireDate;
        // Both pictures fall in the last half second before the next event. The rest lasts at
        // least 4 s, so the episode and its particles are over, and stopping short of the fire
        // date keeps the next one from starting.
        runUntil(next - 0.5);
        test::drainClockThread();
        auto const rested = frame();
        platform::MediaClock::setVirtualTime(next - 0.1);
        // Lets the clock thread finish, so a late emitter step would show up as a difference.
        test::drainClockThread();
        EXPECT_EQ(frame(), rested);
        view->close();
    }
}
