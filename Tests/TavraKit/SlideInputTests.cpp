/*
 * Feeds input to a state machine that decides whether a slide between Spaces may be coming, and
 * checks when it is armed. Input reaches it by two routes: single tapped events, each with an
 * immediate answer, and periodic reads that give the seconds since each event type last happened.
 * Both routes keep state from call to call, so the order of steps within a script matters. The
 * remaining tests cover the click and window geometry and the settle detector, which reports the
 * end of a movement.
 */
#include "TavraKit/SlideInput.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace tavras;
using R = SlideInput::Response;
using P = SlideInput::Point;

namespace {

// Modifier bits as they appear in an event's flags. The scripts also use 0x20000, the Shift bit,
// which must not count as a chord.
constexpr std::uint64_t control = 0x40000;
constexpr std::uint64_t command = 0x100000;
constexpr std::uint64_t function = 0x800000;

// One tapped event, its answer, and whether the machine is armed at the
// times that follow it.
struct Step {
    double now;
    std::uint32_t type;
    std::uint64_t flags = 0;
    P at {};
    // Key code 0 is a real key here, so an event without a key has to be the empty optional and
    // not 0.
    std::optional<int> key {};
    bool overFullScreen = false;
    bool inMenuBar = false;
    R answer = R::nothing;
    // Times to ask about after the event, each with the expected armed state.
    std::vector<std::pair<double, bool>> armed {};
};

// One machine takes all the steps, so each answer depends on the events before it. The armed times
// are asked before the next event and may lie far beyond it: the drag script asks about 50 and
// then goes on at 1.3, so asking must not use up or expire the armed state.
void play(SlideInput& input, std::vector<Step> const& steps)
{
    for (auto const& step : steps) {
        SCOPED_TRACE(testing::Message() << "event " << step.type << " at " << step.now);
        EXPECT_EQ(input.event(step.type, step.now, step.flags, step.at, step.key, step.overFullScreen, step.inMenuBar), step.answer);
        for (auto const& [time, armed] : step.armed) {
            SCOPED_TRACE(testing::Message() << "armed at " << time);
            EXPECT_EQ(input.isArmed(time), armed);
        }
    }
}

}

// Most arming lasts 1.5 s and excludes its end: a swipe at 10.0 holds at 11.4 and is over at 11.5.
// A held chord or drag has no such end. Letting go of a chord starts a last 1.5 s, while letting
// go of a drag disarms at once.
TEST(SlideInput, ScriptedEvents)
{
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    // In the drag script the distance is measured from the press at x = 100: 108 is 8 points away
    // and too little, 108.1 arms. In the chord script a release at 9.0 stays armed until 10.5, but
    // the one at 12.0 ends no chord and does nothing. Shift alone after Function counts as letting
    // go. Over a full-screen app, a plain key 0.5 s after the one that armed does not arm again,
    // while Escape does.
    Case const cases[] = {
        { "a swipe arms until 11.5",
            { { 10.0, 31, 0, {}, {}, false, false, R::arm, { { 11.4, true }, { 11.5, false } } } } },
        { "each gesture-like type arms",
            { { 1, 25, 0, {}, {}, false, false, R::arm }, { 1, 14, 0, {}, {}, false, false, R::arm }, { 1, 18, 0, {}, {}, false, false, R::arm },
                { 1, 19, 0, {}, {}, false, false, R::arm }, { 1, 20, 0, {}, {}, false, false, R::arm }, { 1, 29, 0, {}, {}, false, false, R::arm },
                { 1, 30, 0, {}, {}, false, false, R::arm }, { 1, 22, 0, {}, {}, false, false, R::nothing, { { 2.6, false } } } } },
        { "a chord held, then released",
            {
                { 5.0, 12, control, {}, {}, false, false, R::arm, { { 6.4, true }, { 8.0, true } } },
                { 9.0, 12, 0, {}, {}, false, false, R::arm, { { 10.4, true }, { 10.5, false } } },
                { 12.0, 12, 0, {}, {}, false, false, R::nothing, { { 12.0, false } } },
            } },
        { "Function alone is a chord, Shift is not",
            { { 1.0, 12, function, {}, {}, false, false, R::arm }, { 2.0, 12, 0x20000, {}, {}, false, false, R::arm, { { 3.6, false } } },
                { 4.0, 12, 0x20000, {}, {}, false, false, R::nothing } } },
        { "drags of 8 and 8.1 points",
            {
                { 1.0, 1, 0, { 100, 100 }, {}, false, false, R::lookForFullScreenButton },
                { 1.1, 6, 0, { 108, 100 }, {}, false, false, R::nothing, { { 1.1, false } } },
                { 1.2, 6, 0, { 108.1, 100 }, {}, false, false, R::arm, { { 50, true } } },
                { 1.3, 6, 0, { 300, 100 }, {}, false, false, R::nothing },
                { 1.4, 2, 0, { 300, 100 }, {}, false, false, R::nothing, { { 1.4, false } } },
                { 1.5, 6, 0, { 400, 100 }, {}, false, false, R::nothing },
            } },
        { "plain keys and Escape over a full-screen app",
            {
                { 3.0, 10, 0, {}, 0, true, false, R::arm },
                { 3.5, 10, 0, {}, 1, true, false, R::nothing },
                { 3.6, 10, 0, {}, 53, true, false, R::arm },
                { 3.7, 10, 0, {}, 2, false, false, R::nothing },
                { 5.2, 10, 0, {}, 2, true, false, R::arm },
            } },
        { "a key with Command arms anywhere",
            { { 1.0, 10, command, {}, 124, false, false, R::arm }, { 4.0, 10, 0x20000, {}, 124, false, false, R::nothing } } },
        { "a full-screen menu bar opens the menu window",
            {
                { 20.0, 1, 0, { 10, 5 }, {}, true, true, R::lookForFullScreenButton },
                { 20.5, 2, 0, { 10, 5 }, {}, true, true, R::nothing },
                { 25.0, 1, 0, { 500, 500 }, {}, false, false, R::arm, { { 26.4, true } } },
                { 27.0, 1, 0, { 500, 500 }, {}, false, false, R::lookForFullScreenButton },
                { 27.1, 2, 0, { 500, 500 }, {}, false, false, R::nothing },
            } },
        { "a release elsewhere closes the menu window",
            {
                { 20.0, 2, 0, {}, {}, true, true, R::nothing },
                { 49.9, 2, 0, {}, {}, false, false, R::arm },
                { 49.95, 1, 0, {}, {}, false, false, R::lookForFullScreenButton },
            } },
        { "the menu window lasts 30 s",
            { { 20.0, 1, 0, {}, {}, true, true, R::lookForFullScreenButton }, { 50.0, 1, 0, {}, {}, false, false, R::lookForFullScreenButton } } },
    };
    // The last three scripts concern a menu window opened by a press or release in a full-screen
    // menu bar. The next press or release elsewhere arms and closes it, so a second press at 27.0
    // only looks for the button. The window excludes its end: opened at 20.0, it still arms at
    // 49.9 but not at 50.0.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each script keeps held chords, presses and menu windows from leaking
        // into the next one.
        SlideInput input;
        play(input, c.steps);
    }
}

TEST(SlideInput, MissionControlByKey)
{
    SlideInput input;
    EXPECT_FALSE(input.isArmed(0));
    EXPECT_FALSE(input.missionControlAsked(0));
    // Before a first key, even a time far in the past must not look as if it followed a request.
    EXPECT_FALSE(input.missionControlAsked(-1e300));
    EXPECT_EQ(input.event(10, 4.0, 0, {}, 160, false, false), R::nothing);
    EXPECT_TRUE(input.missionControlAsked(5.19));
    EXPECT_FALSE(input.missionControlAsked(5.2));
    // Key 126 counts with Control held, where the chord also arms; at 12.0 the same key without
    // Control asks for nothing.
    EXPECT_EQ(input.event(10, 6.0, control, {}, 126, false, false), R::arm);
    EXPECT_TRUE(input.missionControlAsked(7.19));
    EXPECT_FALSE(input.missionControlAsked(7.2));
    EXPECT_EQ(input.event(10, 12.0, 0, {}, 126, false, false), R::nothing);
    EXPECT_FALSE(input.missionControlAsked(12.0));
}

// The first call arms until 15. The second would end at 11 but must not shorten that, so 14.9 is
// still armed; settling then clears it early.
TEST(SlideInput, SettlingDisarmsAndArmingOnlyExtends)
{
    SlideInput input;
    input.arm(10, 5);
    input.arm(10, 1);
    EXPECT_TRUE(input.isArmed(14.9));
    input.settled(11);
    EXPECT_FALSE(input.isArmed(11));
}

// Reads carry no events, so the machine works out when something happened from the time of the
// read less the seconds since. It must recognise one event seen in several reads.
TEST(SlideInput, PollingPath)
{
    std::map<std::uint32_t, double> const quiet { { 10, 1e9 } };
    struct Read {
        char const* name;
        double now;
        std::uint64_t modifiers;
        bool overFullScreen;
        // Where the pointer is while the button is down, empty once it is up. The first read with
        // a point sets the origin, so x = 18 is 8 points from 10 and x = 18.1 is 8.1.
        std::optional<P> pressed;
        std::map<std::uint32_t, double> secondsSince;
        bool mightSlide;
    };
    // Wraps a table as the lookup the machine calls; a type missing from it counts as 1e9 seconds
    // ago, long past every window.
    auto since = [](std::map<std::uint32_t, double> const& table) {
        return [table](std::uint32_t type) {
            auto found = table.find(type);
            return found == table.end() ? 1e9 : found->second;
        };
    };
    // One script: the machine keeps what each read taught it.
    std::vector<Read> const reads {
        { "nothing happened", 100, 0, false, std::nullopt, quiet, false },
        { "a swipe 1.4 s ago", 100, 0, false, std::nullopt, { { 10, 1e9 }, { 31, 1.4 } }, true },
        { "a swipe 1.5 s ago", 100, 0, false, std::nullopt, { { 10, 1e9 }, { 31, 1.5 } }, false },
        { "a magnify 0.2 s ago", 100, 0, false, std::nullopt, { { 10, 1e9 }, { 30, 0.2 } }, true },
        { "Control held", 101, control, false, std::nullopt, quiet, true },
        { "released 1.4 s later", 102.4, 0, false, std::nullopt, quiet, true },
        { "released 1.5 s later", 102.5, 0, false, std::nullopt, quiet, false },
        { "a press", 103, 0, false, P { 10, 10 }, quiet, false },
        { "moved 8 points", 103.1, 0, false, P { 18, 10 }, quiet, false },
        { "moved 8.1 points", 103.2, 0, false, P { 18.1, 10 }, quiet, true },
        { "released", 103.3, 0, false, std::nullopt, quiet, false },
        { "a plain key over a full-screen app", 110, 0, true, std::nullopt, { { 10, 0.5 } }, true },
        { "the same key read again", 110.9, 0, true, std::nullopt, { { 10, 1.4 } }, true },
        { "and after its 1.5 s", 111.0, 0, true, std::nullopt, { { 10, 1.5 } }, false },
        { "another key 0.5 s after it", 112, 0, true, std::nullopt, { { 10, 2.0 } }, false },
    };
    SlideInput input;
    for (auto const& read : reads) {
        SCOPED_TRACE(read.name);
        EXPECT_EQ(input.mightSlide(read.now, read.modifiers, read.overFullScreen, read.pressed, since(read.secondsSince)), read.mightSlide);
    }

    // Input from before the last settle is ignored.
    SlideInput settledInput;
    // Settled at 200, the machine drops a swipe from 200.5 - 1.0 = 199.5 and accepts one from
    // 200.1. The key in the last read dates from 199.7 and is dropped too, though it is only 0.9 s
    // old.
    settledInput.settled(200);
    EXPECT_FALSE(settledInput.mightSlide(200.5, 0, false, std::nullopt, since({ { 10, 1e9 }, { 31, 1.0 } })));
    EXPECT_TRUE(settledInput.mightSlide(200.5, 0, false, std::nullopt, since({ { 10, 1e9 }, { 31, 0.4 } })));
    EXPECT_FALSE(settledInput.mightSlide(200.6, 0, true, std::nullopt, since({ { 10, 0.9 } })));
}

TEST(SlideInput, ClicksAndWindows)
{
    SlideInput input;
    // A click is known by its moment, the time now less the seconds since. Both 10 - 1 and 10.5 -
    // 1.5 give 9.0, the same click. 9.0005 is still taken for it, since clocks read apart differ a
    // little, but 9.002 is a new one.
    EXPECT_TRUE(input.isNewClick(10, 1));
    EXPECT_FALSE(input.isNewClick(10.5, 1.5));
    EXPECT_FALSE(input.isNewClick(10.5, 1.4995));
    EXPECT_TRUE(input.isNewClick(10.5, 1.498));

    std::vector<DockRect> const displays { { 0, 0, 1440, 900 }, { 1440, -200, 1920, 1080 } };
    // The strip is 44 points high with its lower edge included. At y = 44 this point is 244 below
    // the second display's top, so it counts through the first display, whose right edge at 1440
    // is included as well.
    EXPECT_TRUE(SlideInput::inMenuBar({ 1440, 44 }, displays));
    EXPECT_FALSE(SlideInput::inMenuBar({ 700, 44.5 }, displays));
    // The second display begins at y = -200, so its strip is measured from there and not from
    // zero.
    EXPECT_TRUE(SlideInput::inMenuBar({ 2000, -200 }, displays));
    EXPECT_FALSE(SlideInput::inMenuBar({ 2000, -201 }, displays));

    SlideInput::ListedWindow const app { { 100, 100, 800, 600 }, 0 };
    SlideInput::ListedWindow const panel { { 100, 100, 200, 200 }, 3 };
    // The corner reaches 90 points right and 80 down from the window's origin, both included: 100
    // + 90 = 190 and 100 + 80 = 180.
    EXPECT_TRUE(SlideInput::clickCanToggleFullScreen({ 190, 180 }, { app }));
    EXPECT_FALSE(SlideInput::clickCanToggleFullScreen({ 191, 180 }, { app }));
    EXPECT_FALSE(SlideInput::clickCanToggleFullScreen({ 190, 181 }, { app }));
    // The panel is listed first and covers the point, so it decides, even though the app's corner
    // lies beneath it.
    EXPECT_FALSE(SlideInput::clickCanToggleFullScreen({ 150, 150 }, { panel, app }));
    EXPECT_FALSE(SlideInput::clickCanToggleFullScreen({ 50, 50 }, { app }));
    EXPECT_TRUE(SlideInput::clickCanRevealDesktop({ 50, 50 }, { app, panel }));
    // The point is the app's far corner, 100 + 800 and 100 + 600, and still counts as on the
    // window. With an empty list there is no window to hit, so the desktop can be revealed.
    EXPECT_FALSE(SlideInput::clickCanRevealDesktop({ 900, 700 }, { app }));
    EXPECT_TRUE(SlideInput::clickCanRevealDesktop({ 900, 700 }, {}));

    // The order is part of the check. Passing true appends 10 and 12, the key and modifier events
    // of the scripts; type 22, which does not arm, is in neither list.
    EXPECT_EQ(SlideInput::tappedTypes(false), (std::vector<std::uint32_t> { 25, 14, 18, 19, 20, 29, 30, 31, 1, 2, 6 }));
    EXPECT_EQ(SlideInput::tappedTypes(true), (std::vector<std::uint32_t> { 25, 14, 18, 19, 20, 29, 30, 31, 1, 2, 6, 10, 12 }));
}

// Two still reads in a row end a movement, and the end is reported once. In the second case the
// still read at index 1 is cancelled by the movement at index 2, so the report waits for index 4.
// Without a movement first, stillness reports nothing.
TEST(SlideSettle, SettlesOnTheSecondStillRead)
{
    struct Case {
        char const* name;
        // Runs parallel to the expected results, one entry for each read.
        std::vector<bool> moving;
        std::vector<bool> settled;
    };
    Case const cases[] = {
        { "moving, still, still", { true, false, false }, { false, false, true } },
        { "moving again in between", { true, false, true, false, false }, { false, false, false, false, true } },
        { "no slide", { false, false, false }, { false, false, false } },
        { "settled once", { true, false, false, false, false }, { false, false, true, false, false } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SlideSettle settle;
        for (std::size_t i = 0; i < c.moving.size(); ++i)
            EXPECT_EQ(settle.read(c.moving[i]), c.settled[i]) << "read " << i;
    }
}
