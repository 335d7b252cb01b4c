/*
 * Checks the view that turns a list of effects and intensities into running layers. Applying a
 * list only records it until the first layout gives a size; later lists adjust the layers in
 * place. A change of pace, size or refresh rate clears the rendered size, or makes it differ, and
 * the next layout rebuilds. Switches, window and rest decide whether layers run, freeze, hide or
 * go away. The log is part of what is tested, since its lines tell an adjustment from a rebuild.
 */
#include "TavraRender/EffectsView.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "TavraRender/FramePacedEmitter.hpp"
#include "TestSupport/VirtualClock.hpp"
#include "FrameClockSupport.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using K = EffectKind;
using Lines = std::vector<std::string>;

namespace {

class EffectsViewTest : public testing::Test {
protected:
    // Fixed functions replace the clock and the system log, so each line carries the same stamp
    // and can be compared as text.
    EffectsViewTest()
        : log({
              .debugSwitch = [] { return false; },
              .writeSystemLog = [](std::string const&) { },
              .stamp = [] { return std::string("00:00:00.000"); },
              .uptimeNanoseconds = [] { return std::uint64_t { 0 }; },
          })
    {
    }

    std::shared_ptr<EffectsView> makeView(std::shared_ptr<platform::Screen> screen = test::freshScreen(60))
    {
        auto view = EffectsView::make({ 0, 0, 1440, 900 }, log);
        // Seeds count up from 0 instead of being random, so fireworks are the same in each run.
        // Passing a null screen leaves the view without a window.
        view->fireworkSeeds = [n = std::uint64_t { 0 }]() mutable { return n++; };
        if (screen) {
            window = platform::Window::make(std::move(screen));
            window->setContentView(view);
        }
        return view;
    }

    // Without their time stamps.
    Lines linesSince(std::size_t from) const
    {
        auto all = log.recentLines();
        Lines result;
        // The stamp has a fixed length, so cutting that many characters leaves just the message.
        for (std::size_t i = from; i < all.size(); ++i)
            result.push_back(all[i].substr(std::string("00:00:00.000 ").size()));
        return result;
    }

    // Needs at least one logged line, because the count is reduced by one before it is used as an
    // index.
    std::string lastLine() const { return linesSince(log.recentLines().size() - 1).back(); }

    // For kinds drawn by an emitter layer only. Fog and clouds have no emitter, so asking for
    // theirs would dereference null.
    float birthRate(EffectsView const& view, K kind) const { return std::dynamic_pointer_cast<platform::EmitterLayer>(view.emitter(kind)->layer())->birthRate(); }

    test::VirtualClock clock { 100 };
    DebugLog::Log log;
    std::shared_ptr<platform::Window> window;
};

}

TEST_F(EffectsViewTest, BuildsAtTheFirstLayoutAndAdjustsInPlace)
{
    auto view = makeView();
    view->apply({ { K::snow, 0.5 }, { K::fog, 0.4 } });
    // No layer exists yet, because nothing can be sized before the first layout.
    EXPECT_FALSE(view->effectLayer(K::snow));
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(view->renderedSize(), (platform::Size { 1440, 900 }));
    ASSERT_TRUE(view->effectLayer(K::snow));
    ASSERT_TRUE(view->effectLayer(K::fog));
    EXPECT_EQ(view->effectLayer(K::snow)->superlayer(), view->layer());
    EXPECT_EQ(view->effectLayer(K::snow)->frame(), (platform::Rect { 0, 0, 1440, 900 }));
    EXPECT_TRUE(view->layer()->masksToBounds());
    EXPECT_TRUE(view->emitter(K::snow)->isRunning());
    // Fog drifts in bands and has no particles, so it has a layer but no emitter. This is why the
    // log line below counts one emitter for two layers.
    EXPECT_FALSE(view->emitter(K::fog));
    // The first build is not a rebuild and must not be logged as one.
    for (auto const& line : linesSince(0))
        EXPECT_EQ(line.find("effects rebuilt"), std::string::npos);
    EXPECT_EQ(lastLine(), R"(effects running=true layers=["snow", "fog"] size=(1440.0, 900.0) emitters 1 free, 0 stepped)");

    auto const snowLayer = view->effectLayer(K::snow);
    auto const before = log.recentLines().size();
    view->apply({ { K::snow, 0.5 }, { K::fog, 0.4 } });
    // An unchanged list writes its one status line and keeps the same layer, so particles already
    // on screen carry on.
    EXPECT_EQ(linesSince(before).size(), 1U);
    EXPECT_EQ(view->effectLayer(K::snow), snowLayer);

    // The emitter and its layer are held here so that they can still be examined after the view
    // has dropped them: the layer must be detached and the emitter stopped.
    auto const snow = view->emitter(K::snow);
    view->apply({ { K::fog, 1 }, { K::fireworks, 0.5 } });
    EXPECT_FALSE(view->effectLayer(K::snow));
    EXPECT_EQ(snowLayer->superlayer(), nullptr);
    EXPECT_FALSE(snow->isRunning());
    EXPECT_FLOAT_EQ(view->effectLayer(K::fog)->opacity(), 1);
    ASSERT_TRUE(view->emitter(K::fireworks));
    auto launchers = view->emitter(K::fireworks)->layer()->sublayers();
    ASSERT_EQ(launchers.size(), 4U);
    // √0.5 of 4 launchers.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::EmitterLayer>(launchers[2])->birthRate(), 1);
    // √0.5 × 4 is about 2.83, which comes to three launchers. The fourth is still built but emits
    // nothing, so a later change of intensity need not add layers.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::EmitterLayer>(launchers[3])->birthRate(), 0);

    // The effects lie over other content, so a hit test must find nothing and let clicks through.
    EXPECT_EQ(view->hitTest({ 10, 10 }), nullptr);
}

TEST_F(EffectsViewTest, IntensityBecomesBirthRateOrOpacity)
{
    auto view = makeView();
    view->apply({ { K::rain, 0.25 }, { K::snow, 1.7 }, { K::leaves, 0 }, { K::clouds, 0 } });
    view->layoutSubtreeIfNeeded();
    // The rate is the square root of the intensity: √0.25 = 0.5. Intensities above 1 count as 1,
    // so 1.7 gives a full rate, and 0 gives none. Clouds use opacity instead, which stays at 0.25
    // even for intensity 0.
    EXPECT_FLOAT_EQ(birthRate(*view, K::rain), 0.5F);
    EXPECT_FLOAT_EQ(birthRate(*view, K::snow), 1);
    EXPECT_FLOAT_EQ(birthRate(*view, K::leaves), 0);
    EXPECT_FLOAT_EQ(view->effectLayer(K::clouds)->opacity(), 0.25F);

    auto const before = log.recentLines().size();
    view->setStepBack(0.5);
    EXPECT_EQ(linesSince(before).front(), "effects step back 1.0 -> 0.5, in place");
    // Stepping back by half multiplies the rate, 0.5 × 0.5 = 0.25, and lowers the frame rate to
    // 30. The rendered size is kept, which shows that no rebuild is waiting.
    EXPECT_FLOAT_EQ(birthRate(*view, K::rain), 0.25F);
    EXPECT_DOUBLE_EQ(view->emitter(K::rain)->fps(), 30);
    EXPECT_EQ(view->renderedSize(), (platform::Size { 1440, 900 }));
}

TEST_F(EffectsViewTest, ChangingPaceRebuildsAtTheNextLayout)
{
    auto view = makeView();
    view->apply({ { K::embers, 0.5 } });
    view->layoutSubtreeIfNeeded();
    // Holding the old layer keeps it alive, so the rebuilt one cannot have the same address and
    // the comparison below means something.
    auto const old = view->effectLayer(K::embers);
    view->setPace(0.5);
    EXPECT_FLOAT_EQ(view->layer()->speed(), 0.5F);
    // An empty rendered size is the mark that the next layout must rebuild. The layer's speed, by
    // contrast, changes at once.
    EXPECT_EQ(view->renderedSize(), (platform::Size {}));
    auto const before = log.recentLines().size();
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(linesSince(before).front(), "effects rebuilt: pace 1.0 -> 0.5");
    EXPECT_NE(view->effectLayer(K::embers), old);
    // Pace scales the rate on top of intensity: √0.5 × 0.5 ≈ 0.354.
    EXPECT_FLOAT_EQ(birthRate(*view, K::embers), std::sqrt(0.5F) * 0.5F);

    view->setFrame({ 0, 0, 800, 600 });
    auto const resized = log.recentLines().size();
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(linesSince(resized).front(), "effects rebuilt: size (1440.0, 900.0) -> (800.0, 600.0)");
}

TEST_F(EffectsViewTest, SwitchesFreezeOrHideTheLayers)
{
    auto view = makeView();
    view->apply({ { K::bubbles, 0.5 }, { K::fog, 0.5 } });
    view->layoutSubtreeIfNeeded();
    // The first switch decides whether effects show and the second whether they move. Shown but
    // not moving leaves a frozen picture. Not shown means hidden and also paused, even with motion
    // allowed.
    view->setEffects(true, false);
    EXPECT_FALSE(view->effectLayer(K::bubbles)->isHidden());
    EXPECT_TRUE(view->isPaused(K::bubbles));
    EXPECT_TRUE(view->isPaused(K::fog));
    EXPECT_FALSE(view->emitter(K::bubbles)->isRunning());
    view->setEffects(false, true);
    EXPECT_TRUE(view->effectLayer(K::bubbles)->isHidden());
    EXPECT_TRUE(view->isPaused(K::bubbles));
    view->setEffects(true, true);
    EXPECT_FALSE(view->isPaused(K::bubbles));
    EXPECT_TRUE(view->emitter(K::bubbles)->isRunning());
}

TEST_F(EffectsViewTest, WithoutAWindowItRunsOnlyWhenAskedTo)
{
    auto view = makeView(nullptr);
    view->apply({ { K::hearts, 0.5 } });
    view->layoutSubtreeIfNeeded();
    // Without a window nobody can see the effect, so it is built but stays paused.
    EXPECT_TRUE(view->isPaused(K::hearts));
    EXPECT_FALSE(view->emitter(K::hearts)->isRunning());
    view->setRunsOffscreen(true);
    // Both switches are on here, so running offscreen lifts only the missing window and not the
    // other reasons to pause.
    view->setEffects(true, true);
    EXPECT_FALSE(view->isPaused(K::hearts));
    EXPECT_TRUE(view->emitter(K::hearts)->isRunning());
}

TEST_F(EffectsViewTest, RestingRemovesEverythingAndWakingBringsItBack)
{
    auto view = makeView();
    view->apply({ { K::sand, 0.5 }, { K::clouds, 0.5 } });
    view->layoutSubtreeIfNeeded();
    view->setResting(true);
    EXPECT_TRUE(view->isResting());
    EXPECT_FALSE(view->effectLayer(K::sand));
    EXPECT_FALSE(view->effectLayer(K::clouds));
    EXPECT_FLOAT_EQ(view->layer()->opacity(), 0);

    // A list applied during rest is remembered but builds nothing. On waking the latest list
    // counts, so sand returns and clouds, no longer in it, do not. No layout call is needed, as
    // the size is already known.
    view->apply({ { K::sand, 0.7 } });
    EXPECT_FALSE(view->effectLayer(K::sand));
    view->setResting(false);
    EXPECT_TRUE(view->effectLayer(K::sand));
    EXPECT_FALSE(view->effectLayer(K::clouds));
}

TEST_F(EffectsViewTest, OnAFasterScreenEmittersAreSteppedAndWakingStepsThem)
{
    auto view = makeView(test::freshScreen(120));
    view->apply({ { K::dandelions, 0.5 } });
    view->layoutSubtreeIfNeeded();
    // At 120 Hz the emitter does not run free but is stepped, and at 60 Hz it runs free. Moving
    // the window between such screens therefore needs a rebuild, not an adjustment.
    EXPECT_FALSE(view->emitter(K::dandelions)->runsFree());
    EXPECT_EQ(lastLine(), R"(effects running=true layers=["dandelions"] size=(1440.0, 900.0) emitters 0 free, 1 stepped)");

    window->setScreen(test::freshScreen(60));
    EXPECT_EQ(view->renderedSize(), (platform::Size {}));
    auto const before = log.recentLines().size();
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(linesSince(before).front(), "effects rebuilt: a display of another refresh rate");
    EXPECT_TRUE(view->emitter(K::dandelions)->runsFree());

    // Waking the display steps the emitter for 8 seconds even on a 60 Hz screen, where it ran free
    // a moment ago.
    view->wakeDisplay();
    EXPECT_EQ(lastLine(), "effects: stepped for 8.0 s, somebody is watching again");
    EXPECT_FALSE(view->emitter(K::dandelions)->runsFree());
    // Pausing stops the stepped emitter before the test ends.
    view->setEffects(true, false);
}
