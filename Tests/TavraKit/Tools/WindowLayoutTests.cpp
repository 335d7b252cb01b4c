/*
 * Checks saved window layouts from storage to placement: the exact JSON and its strict reading,
 * the pairing of saved windows with open ones, and the display and frame a window is given. A
 * builder supplies an ordinary saved window, and the cases change the fields they are about.
 * Pairing compares app and title first and falls back to order within the app. The frame depends
 * on the display chosen, because it is scaled from the saved display's size to that one and then
 * held inside it.
 */
#include "TavraKit/Tools/WindowLayout.hpp"
#include "TavraKit/Tools/WindowLayoutMatcher.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Pair = WindowLayoutMatcher::Pair;

namespace {

// Serves both as the display the sample windows were saved on and as the main display later, so
// the two have the same size and nothing is scaled between them.
ScreenRect const desk { 0, 0, 1440, 875 };

// The frame is fixed at 400 by 300, placed at 100, 100 on the desk; expected frames further down
// rely on these numbers.
SavedWindow saved(std::string bundle, int index, std::string title, std::optional<std::string> display = std::nullopt)
{
    return { std::move(bundle), "App", index, std::move(title), { 100, 100, 400, 300 }, std::move(display), desk, false };
}

}

TEST(WindowLayout, StoredForm)
{
    WindowLayout layout { "L1", "Work", {
        { "com.example.mail", "Mail", 0, "Inbox", { 10, 20.5, 800, 600 }, "display-1", desk, true },
        { "com.example.notes", "Notes", 2, "", { 0, 0, 300, 200 }, std::nullopt, desk, false },
    } };
    auto const json = platform::encodeJson(layout);
    // A missing display is left out, while isFullScreen is written even when false and an empty
    // title stays as an empty string. Whole numbers carry no decimal point, but 20.5 keeps its
    // fraction.
    EXPECT_EQ(json,
        R"({"id":"L1","name":"Work","windows":[)"
        R"({"bundleID":"com.example.mail","appName":"Mail","index":0,"title":"Inbox","frame":{"minX":10,"minY":20.5,"width":800,"height":600},"display":"display-1","displayFrame":{"minX":0,"minY":0,"width":1440,"height":875},"isFullScreen":true},)"
        R"({"bundleID":"com.example.notes","appName":"Notes","index":2,"title":"","frame":{"minX":0,"minY":0,"width":300,"height":200},"displayFrame":{"minX":0,"minY":0,"width":1440,"height":875},"isFullScreen":false}]})");
    EXPECT_EQ(platform::decodeJson<WindowLayout>(json), layout);
}

TEST(WindowLayout, StrictReading)
{
    std::string const frame = R"("frame":{"minX":0,"minY":0,"width":1,"height":1},"displayFrame":{"minX":0,"minY":0,"width":1,"height":1})";
    // The extra text lands just before the closing brace, so it has to bring its own leading
    // comma.
    auto window = [&](std::string const& extra) { return R"({"bundleID":"b","appName":"a","index":1,"title":"t",)" + frame + extra + "}"; };
    auto const plain = platform::decodeJson<SavedWindow>(window(""));
    // Two fields may be absent: isFullScreen then reads as false and display as none, for which
    // null works as well.
    EXPECT_FALSE(plain.isFullScreen);
    EXPECT_EQ(plain.display, std::nullopt);
    EXPECT_EQ(platform::decodeJson<SavedWindow>(window(R"(,"display":null)")).display, std::nullopt);
    // In turn: no frame, text for a flag, a number for the display, a fractional index and no
    // index. Being optional excuses a field from being present, not from having the right type.
    for (auto const& bad : std::vector<std::string> {
             R"({"bundleID":"b","appName":"a","index":1,"title":"t","displayFrame":{"minX":0,"minY":0,"width":1,"height":1}})",
             window(R"(,"isFullScreen":"yes")"),
             window(R"(,"display":3)"),
             R"({"bundleID":"b","appName":"a","index":1.5,"title":"t",)" + frame + "}",
             R"({"bundleID":"b","appName":"a","title":"t",)" + frame + "}",
         })
        test::expectDecodingFailure<SavedWindow>(bad);
    // One incomplete window fails the whole layout; it is not skipped, so a layout is never read
    // with fewer windows than were stored. A missing name fails too, but an empty window list is
    // fine.
    test::expectDecodingFailure<WindowLayout>(R"({"id":"x","name":"n","windows":[)" + window("") + R"(,{"bundleID":"b"}]})");
    test::expectDecodingFailure<WindowLayout>(R"({"id":"x","windows":[]})");
    EXPECT_EQ(platform::decodeJson<WindowLayout>(R"({"id":"x","name":"n","windows":[]})"), (WindowLayout { "x", "n", {} }));
}

TEST(WindowLayout, AppNames)
{
    WindowLayout layout { "x", "n", { saved("a", 0, ""), saved("b", 0, ""), saved("c", 0, "") } };
    layout.windows[0].appName = "M";
    layout.windows[1].appName = "N";
    layout.windows[2].appName = "M";
    // Repeated names are listed once, in the order they first appear.
    EXPECT_EQ(layout.appNames(), (std::vector<std::string> { "M", "N" }));
    EXPECT_TRUE(WindowLayout {}.appNames().empty());
}

TEST(WindowLayoutMatcher, Matching)
{
    struct Case {
        char const* name;
        std::vector<SavedWindow> saved;
        std::vector<OpenWindow> open;
        // Each pair is an index into the saved list followed by an index into the open list, not
        // the index values held by the windows.
        std::vector<Pair> pairs;
    };
    // In the case served by index, the saved windows are taken in the order 1, 2, 0, since their
    // indices are 3, 1, 1 and equal ones keep list order. The open ones go in the order 1, 0, 2,
    // for indices 2, 7, 9. Matching these up and listing by saved position gives 0 to 2, 1 to 1
    // and 2 to 0.
    for (auto const& c : std::vector<Case> {
             { "title first, then order", { saved("a", 0, "T"), saved("a", 1, "") }, { { "a", 0, "Other" }, { "a", 1, "T" } }, { { 0, 1 }, { 1, 0 } } },
             { "same titles in list order", { saved("a", 0, "T"), saved("a", 1, "T") }, { { "a", 0, "T" }, { "a", 1, "T" } }, { { 0, 0 }, { 1, 1 } } },
             { "title case differs: by order", { saved("a", 5, "Inbox") }, { { "a", 3, "inbox" }, { "a", 1, "x" } }, { { 0, 1 } } },
             { "title of another app does not match", { saved("a", 0, "T") }, { { "b", 0, "T" } }, {} },
             { "app without windows stays unmatched", { saved("a", 0, "T"), saved("b", 0, "U") }, { { "b", 0, "U" }, { "b", 1, "V" } }, { { 1, 0 } } },
             { "unmatched served by index, stable", { saved("a", 3, ""), saved("a", 1, ""), saved("a", 1, "") },
                 { { "a", 7, "" }, { "a", 2, "" }, { "a", 9, "" } }, { { 0, 2 }, { 1, 1 }, { 2, 0 } } },
             { "equal open indices: earlier in the list", { saved("a", 0, "") }, { { "a", 4, "x" }, { "a", 4, "y" } }, { { 0, 0 } } },
             { "nothing open", { saved("a", 0, "T") }, {}, {} },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowLayoutMatcher::match(c.saved, c.open), c.pairs);
    }
}

TEST(WindowLayoutMatcher, DisplaysAndFrames)
{
    // The last display has no identifier. A saved window that also lacks one still goes to the
    // first display, as does one whose identifier is gone or differs in case.
    std::vector<DisplayRoom> const displays { { "main", desk }, { "side", { 1440, 0, 2880, 1750 } }, { std::nullopt, { -800, 0, 800, 600 } } };
    EXPECT_EQ(WindowLayoutMatcher::display(saved("a", 0, "", "side"), displays), displays[1]);
    EXPECT_EQ(WindowLayoutMatcher::display(saved("a", 0, "", "gone"), displays), displays[0]);
    EXPECT_EQ(WindowLayoutMatcher::display(saved("a", 0, ""), displays), displays[0]);
    EXPECT_EQ(WindowLayoutMatcher::display(saved("a", 0, "", "Side"), displays), displays[0]);
    // With no displays there is nothing to fall back on, so neither a display nor a frame comes
    // out.
    EXPECT_EQ(WindowLayoutMatcher::display(saved("a", 0, ""), {}), std::nullopt);
    EXPECT_EQ(WindowLayoutMatcher::frame(saved("a", 0, ""), {}), std::nullopt);

    struct Case {
        char const* name;
        ScreenRect frame;
        ScreenRect displayFrame;
        std::optional<std::string> display;
        ScreenRect expected;
    };
    // On a display twice the size, x 1540 is 100 from the old origin 1440, so it becomes 1440 +
    // 200 = 1640 and the size doubles. In the next case x 1400 scales to 4240, which would end at
    // 5040, past the edge at 4320, so it is pulled back to 3520. A saved display of zero width
    // offers no ratio, so scaling is skipped.
    for (auto const& c : std::vector<Case> {
             { "same display: held inside", { 1300, 100, 400, 300 }, desk, "main", { 1040, 100, 400, 300 } },
             { "same display: too large fills it", { -5, -5, 2000, 1000 }, desk, "main", desk },
             { "same display: left alone when inside", { 100, 100, 400, 300 }, desk, "main", { 100, 100, 400, 300 } },
             { "display grew: scaled", { 1540, 100, 400, 300 }, { 1440, 0, 1440, 875 }, "side", { 1640, 200, 800, 600 } },
             { "scaled about origins then held inside", { 1400, 800, 400, 300 }, desk, "side", { 1440 + 2080, 1150, 800, 600 } },
             { "saved display frame empty: only held inside", { 1300, 100, 400, 300 }, { 0, 0, 0, 875 }, "main", { 1040, 100, 400, 300 } },
         }) {
        SCOPED_TRACE(c.name);
        auto window = saved("a", 0, "", c.display);
        window.frame = c.frame;
        window.displayFrame = c.displayFrame;
        EXPECT_EQ(WindowLayoutMatcher::frame(window, displays), c.expected);
    }
    // A lone unnamed display is still used as the first one, and the window is scaled by two onto
    // it.
    EXPECT_EQ(WindowLayoutMatcher::frame(saved("a", 0, ""), { { std::nullopt, { 0, 0, 2880, 1750 } } }), (ScreenRect { 200, 200, 800, 600 }));
}
