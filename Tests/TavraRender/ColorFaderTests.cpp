/*
 * Exercises a colour fader that cycles a gradient layer through a list of colours, with a virtual
 * media clock in place of real waiting. Each test builds a fader through the fixture, starts it,
 * moves virtual time by running the main run loop or setting the clock, and then reads the layer,
 * the timer and the log. Fades last 3.5 s and are expected to begin 3.5 s before a step ends, so a
 * 30 s step first fades at 26.5 s.
 */
#include "TavraRender/ColorFader.hpp"

#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::GraphicsColor;

namespace {

RGBAColor const red { 200, 0, 0, 255 };
RGBAColor const green { 0, 200, 0, 255 };
RGBAColor const blue { 0, 0, 200, 255 };

class ColorFaderTest : public testing::Test {
protected:
    ColorFaderTest()
        : log(DebugLog::System {
              .debugSwitch = [] { return false; },
              .writeSystemLog = [](std::string const&) { },
              .stamp = [] { return std::string("00:00:00.000"); },
              .uptimeNanoseconds = [] { return std::uint64_t { 0 }; },
          })
    {
    }

    // Wall time 0 is media time 100.
    std::shared_ptr<ColorFader> fader(std::vector<RGBAColor> colors, double seconds)
    {
        // Both gradient stops get the same colour, which is why the helpers below need to read
        // only the first one.
        auto made = ColorFader::make(layer, "colors", std::move(colors), seconds,
            [](RGBAColor c) { return platform::AnimationValue { std::vector { cgColor(c), cgColor(c) } }; }, log);
        made->now = [] { return platform::MediaClock::now() - 100; };
        return made;
    }

    // The layer's set value, which jumps to the target as soon as a fade is added; shownColor()
    // gives the blend visible at the current media time.
    GraphicsColor modelColor() const { return layer->colors().at(0); }
    GraphicsColor shownColor() const
    {
        auto value = layer->presentationValue("colors", platform::MediaClock::now());
        return std::get<std::vector<GraphicsColor>>(*value).at(0);
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        // The stamp "00:00:00.000" is 12 characters, so dropping 13 removes it and the separator
        // after it.
        for (auto const& line : log.recentLines())
            result.push_back(line.substr(13));
        return result;
    }

    // Declared first, so virtual time is in place before the log and layer are built and until
    // after they are destroyed.
    test::VirtualClock clock { 100 };
    DebugLog::Log log;
    std::shared_ptr<platform::GradientLayer> layer = platform::GradientLayer::make();
};

}

TEST_F(ColorFaderTest, SetsTheCurrentColourAtOnceThenFadesAtTheStartOfEachChange)
{
    auto f = fader({ red, green, blue }, 30);
    f->start();
    EXPECT_EQ(modelColor(), cgColor(red));
    EXPECT_FALSE(layer->animation(ColorFader::fadeKey));
    // The timer runs on media time: start at 100, plus 26.5 s to the fade, plus the margin that
    // puts the wake just past the boundary.
    EXPECT_DOUBLE_EQ(f->timer()->fireDate, 100 + 26.5 + ColorFader::wakeMargin);
    EXPECT_DOUBLE_EQ(f->timer()->tolerance, 0.2 * 26.5);

    struct Wake {
        double at;
        RGBAColor from;
        RGBAColor to;
    };
    double const m = ColorFader::wakeMargin;
    Wake const wakes[] = {
        { 126.5 + m, red, green },
        { 156.5 + m, green, blue },
        { 186.5 + m, blue, red },
        { 216.5 + m, red, green },
    };
    for (auto const& wake : wakes) {
        SCOPED_TRACE(wake.at);
        platform::RunLoop::main().runUntil(wake.at);
        EXPECT_EQ(modelColor(), cgColor(wake.to));
        auto fade = std::dynamic_pointer_cast<platform::BasicAnimation const>(layer->animation(ColorFader::fadeKey));
        ASSERT_TRUE(fade);
        EXPECT_EQ(std::get<std::vector<GraphicsColor>>(*fade->fromValue).at(0), cgColor(wake.from));
        EXPECT_DOUBLE_EQ(fade->duration, 3.5);
        EXPECT_EQ(fade->preferredFrameRateRange, (platform::FrameRateRange { 5, 10, 10 }));
        // The wake already includes the margin, so successive fire dates lie one whole step apart.
        EXPECT_NEAR(f->timer()->fireDate, wake.at + 30, 1e-9);
    }
    EXPECT_EQ(lines().front(), "colour fade: start");
    EXPECT_EQ(lines().at(1), "colour fade: colour 0 of 3, next in 26 s");
    // The fourth wake has wrapped past blue and red to green, index 1. It comes the margin after
    // the fade's start, so slightly under 30 s remain and the log says 29.
    EXPECT_EQ(lines().back(), "colour fade: colour 1 of 3, next in 29 s");
}

TEST_F(ColorFaderTest, AWakeUpRightOnTheStartOfAFadeKeepsTheOldColour)
{
    // Wall time is exactly 26.5. The boundary itself still counts as the old colour, so the next
    // wake is a full step away; wakeMargin keeps ordinary wakes off this edge.
    platform::MediaClock::setVirtualTime(126.5);
    auto f = fader({ red, green }, 30);
    f->start();
    EXPECT_EQ(f->shown(), 0);
    EXPECT_DOUBLE_EQ(f->timer()->fireDate, 126.5 + 30 + ColorFader::wakeMargin);
}

TEST_F(ColorFaderTest, StoppingMidFadeHoldsTheColourAndTheNextStartFadesFromIt)
{
    auto f = fader({ red, green }, 10);
    f->start();
    // With a 10 s step the fade starts at 106.5 plus the margin, and 1.75 s is half its length, so
    // both red and green show.
    platform::RunLoop::main().runUntil(106.5 + ColorFader::wakeMargin + 1.75);
    auto const mid = shownColor();
    EXPECT_GT(mid.green, 0.1);
    EXPECT_GT(mid.red, 0.1);
    f->stop();
    EXPECT_FALSE(f->timer());
    EXPECT_TRUE(f->heldMidFade());
    EXPECT_FALSE(layer->animation(ColorFader::fadeKey));
    EXPECT_EQ(modelColor(), mid);

    f->start();
    auto fade = std::dynamic_pointer_cast<platform::BasicAnimation const>(layer->animation(ColorFader::fadeKey));
    ASSERT_TRUE(fade);
    EXPECT_EQ(std::get<std::vector<GraphicsColor>>(*fade->fromValue).at(0), mid);
    // The model already holds the target while the restarted fade runs from the held blend.
    EXPECT_EQ(modelColor(), cgColor(green));
    EXPECT_FALSE(f->heldMidFade());

    // Once the fade has played out, stopping holds nothing.
    platform::MediaClock::setVirtualTime(115);
    f->stop();
    EXPECT_FALSE(f->heldMidFade());
    EXPECT_EQ(modelColor(), cgColor(green));
}

TEST_F(ColorFaderTest, StartWhileRunningAndShowStillWhileRunningDoNothing)
{
    auto f = fader({ red, green }, 10);
    f->start();
    auto timer = f->timer();
    f->start();
    EXPECT_EQ(f->timer(), timer);
    // Emptying the layer acts as a probe: had showStill() written anything, the colours would be
    // back.
    layer->setColors({});
    f->showStill();
    EXPECT_TRUE(layer->colors().empty());

    f->stop();
    // Wall time 8 is past the 6.5 s fade start, so the still colour is already green, set without
    // timer or animation.
    platform::MediaClock::setVirtualTime(108);
    f->showStill();
    EXPECT_EQ(modelColor(), cgColor(green));
    EXPECT_FALSE(f->timer());
    EXPECT_FALSE(layer->animation(ColorFader::fadeKey));
    EXPECT_EQ(f->shown(), 1);
}

TEST_F(ColorFaderTest, NothingHappensWithoutColoursOrAfterTheLayerIsGone)
{
    auto empty = fader({}, 30);
    empty->start();
    empty->showStill();
    EXPECT_FALSE(empty->timer());
    EXPECT_TRUE(layer->colors().empty());
    EXPECT_TRUE(lines().empty());

    auto f = fader({ red, green }, 10);
    f->start();
    layer.reset();
    // Runs past the first wake at about 106.5, which has to find the layer gone and drop the
    // timer. The calls after it need only return without harm.
    platform::RunLoop::main().runUntil(120);
    EXPECT_FALSE(f->timer());
    f->showStill();
    f->stop();
}

TEST_F(ColorFaderTest, TheStepIsClamped)
{
    struct Case {
        double seconds;
        std::size_t colors;
        ColorFadeSchedule schedule;
    };
    // A step of 5 s is raised to 10 and one of 600 s cut to 120, while 30 s passes unchanged. An
    // empty list still gives a count of 1.
    Case const cases[] = { { 5, 3, { 3, 10 } }, { 600, 3, { 3, 120 } }, { 30, 1, { 1, 30 } }, { 30, 0, { 1, 30 } } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(fader(std::vector<RGBAColor>(c.colors, red), c.seconds)->schedule(), c.schedule);
    }
}
