/*
 * Decides when an app may be quit after its last window is closed. The rule first asks whether the
 * app may be quit at all, then whether the click on the close button is recent enough, and then
 * which of the remaining windows still count as open. Window checks work on plain values such as
 * layer, opacity, frame and title, so no running app is needed here. Frames are measured with y
 * growing downwards from the top of the display at the origin.
 */
#include "TavraKit/Tools/QuitOnCloseRule.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using Bounds = ServerWindow::Bounds;

TEST(QuitOnCloseRule, MayQuit)
{
    std::vector<KeptApp> const kept { { "com.example.Music", "Music" } };
    struct Case {
        char const* name;
        std::optional<std::string_view> bundleID;
        bool regular;
        bool mayQuit;
    };
    // Bundle ids are compared without regard to letter case, against the built-in list, the
    // product's own id and the apps the user keeps running. An app without an id, or with an empty
    // one, can't be checked against those lists and so is never quit.
    for (auto const& c : std::vector<Case> {
             { "an ordinary app", "com.example.notes", true, true },
             { "the Finder in other case", "com.apple.Finder", true, false },
             { "the Dock", "com.apple.dock", true, false },
             { "no bundle id", std::nullopt, true, false },
             { "empty bundle id", "", true, false },
             { "not a regular app", "com.example.notes", false, false },
             { "the product itself in other case", "COM.ORLAVIN.Tavras", true, false },
             { "kept running in other case", "com.example.music", true, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuitOnCloseRule::mayQuit(c.bundleID, c.regular, "com.orlavin.tavras", kept), c.mayQuit);
    }
    // The product is protected through the id passed in, not through the built-in list, so without
    // that argument its id is treated like any other.
    EXPECT_TRUE(QuitOnCloseRule::mayQuit("com.orlavin.tavras", true, std::nullopt, {}));
    EXPECT_EQ(QuitOnCloseRule::neverQuit().size(), 5u);
}

TEST(QuitOnCloseRule, CloseClicksAndWindows)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The click counts from 0 up to and including 4 seconds. A negative age, as after a clock
    // change, and NaN both fail.
    for (auto [seconds, counts] : std::vector<std::pair<double, bool>> { { 4, true }, { 4.01, false }, { -0.5, false }, { 0, true }, { nan, false } })
        EXPECT_EQ(QuitOnCloseRule::closeClickCounts(seconds), counts) << seconds;

    struct Case {
        char const* name;
        int layer;
        double alpha, width, height;
        std::optional<std::string_view> title;
        bool counts;
    };
    // A window counts from 100 by 60 upwards, on layer 0 and with some opacity. A missing title
    // still counts because it says nothing about the window, but a title that is known and blank
    // rules it out. Spaces and tabs are blank here and a line break isn't.
    for (auto const& c : std::vector<Case> {
             { "smallest counted", 0, 0.01, 100, 60, std::nullopt, true },
             { "99.9 wide", 0, 1, 99.9, 60, std::nullopt, false },
             { "59 high", 0, 1, 100, 59, std::nullopt, false },
             { "transparent", 0, 0, 500, 500, std::nullopt, false },
             { "layer 3", 3, 1, 500, 500, std::nullopt, false },
             { "blank title", 0, 1, 500, 500, " ", false },
             { "tab and space title", 0, 1, 500, 500, "\t ", false },
             { "empty title", 0, 1, 500, 500, "", false },
             { "one letter", 0, 1, 500, 500, "a", true },
             { "a line break is not blank", 0, 1, 500, 500, "\n", true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuitOnCloseRule::countsAsOpenWindow(c.layer, c.alpha, c.width, c.height, c.title), c.counts);
    }
}

TEST(QuitOnCloseRule, WindowsElsewhereAndNeverPlaced)
{
    // The display at the origin is listed second on purpose, so code that just takes the first
    // entry as the main one fails.
    std::vector<Bounds> const displays { { 1440, 0, 1920, 1080 }, { 0, 0, 1440, 900 } };
    struct Case {
        char const* name;
        Bounds rect;
        bool neverPlaced;
    };
    // A window counts as never placed when it sits in the bottom-left corner with its top lower
    // than 50. Its bottom is y plus height: 500 + 400 meets the display's 900, 300 + 600.5 is half
    // a point off and still passes, and 500 + 398 is 2 off and doesn't.
    for (auto const& c : std::vector<Case> {
             { "bottom-left, top at 500", { 0, 500, 400, 400 }, true },
             { "half a point off", { 0.5, 300, 400, 600.5 }, true },
             { "top at 40", { 0, 40, 400, 860 }, false },
             { "top at exactly 50", { 0, 50, 400, 850 }, false },
             { "left edge 10 off", { 10, 500, 400, 400 }, false },
             { "bottom edge 2 off", { 0, 500, 400, 398 }, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuitOnCloseRule::isNeverPlaced(c.rect, displays), c.neverPlaced);
    }
    // The frame touches the bottom-left corner of its display, 500 + 580 = 1080, but that display
    // isn't at the origin, so the corner means nothing.
    EXPECT_FALSE(QuitOnCloseRule::isNeverPlaced({ 1440, 500, 400, 580 }, { { 1440, 0, 1920, 1080 } }));

    auto window = [](Bounds b, bool onScreen) { return ServerWindow { 0, 1, b, onScreen, "Doc" }; };
    EXPECT_TRUE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 200, 200, 400, 300 }, false), displays));
    EXPECT_TRUE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 2000, 200, 400, 300 }, false), displays));
    // The displays end at 1440 + 1920 = 3360, so an off-screen window at 5000 touches neither of
    // them.
    EXPECT_FALSE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 5000, 200, 400, 300 }, false), displays));
    EXPECT_FALSE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 200, -400, 400, 300 }, false), displays));
    // A window reported as on screen counts wherever its frame lies, and the next line shows that
    // it does so even with no displays known.
    EXPECT_TRUE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 5000, 200, 400, 300 }, true), displays));
    EXPECT_TRUE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 5000, 200, 400, 300 }, true), {}));
    EXPECT_FALSE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 0, 500, 400, 400 }, false), displays));
    // The same corner frame was rejected while off screen. Being on screen outweighs the
    // never-placed test.
    EXPECT_TRUE(QuitOnCloseRule::countsAsWindowElsewhere(window({ 0, 500, 400, 400 }, true), displays));
    auto blank = window({ 200, 200, 400, 300 }, true);
    blank.title = "";
    // Being on screen doesn't outweigh the title: the checks for an open window still apply first.
    EXPECT_FALSE(QuitOnCloseRule::countsAsWindowElsewhere(blank, displays));
}

TEST(KeptApp, StoredForm)
{
    KeptApp const app { "com.example.mail", "Mail" };
    EXPECT_EQ(platform::encodeJson(app), R"({"bundleID":"com.example.mail","name":"Mail"})");
    // The order of the keys doesn't matter when reading, but both keys must be present.
    EXPECT_EQ(platform::decodeJson<KeptApp>(R"({"name":"Mail","bundleID":"com.example.mail"})"), app);
    test::expectDecodingFailure<KeptApp>(R"({"bundleID":"com.example.mail"})");
    test::expectDecodingFailure<KeptApp>(R"({"name":"Mail"})");
}
