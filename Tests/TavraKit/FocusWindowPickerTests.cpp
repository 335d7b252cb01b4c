/*
 * Checks how a window is chosen from a list ordered front to back, and whether dimming windows sit
 * right beneath it. isCandidate() rules out windows that are too small, too faint, on another
 * layer or hardly on a display. frontWindow() takes the first suitable window of the app, then one
 * of a helper with a matching name. Both frontWindow() and isDim() depend on the list order, so
 * the cases must keep it.
 */
#include "TavraKit/FocusWindowPicker.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

namespace {

// The defaults describe a window that passes every candidate check, so each case needs to state
// only what differs.
ScreenWindowInfo window(std::int64_t number, std::int32_t pid, std::optional<std::string> name = std::nullopt, WindowRect bounds = { 0, 0, 300, 300 }, std::int64_t layer = 0)
{
    return { number, pid, std::move(name), layer, bounds, 1, true };
}

}

TEST(FocusWindowPicker, Intersection)
{
    EXPECT_EQ((WindowRect { 0, 0, 100, 100 }.intersection({ 50, 60, 100, 100 })), (WindowRect { 50, 60, 50, 40 }));
    // The rectangles do not meet in x, where 10 - 20 would give a width of -10. It becomes 0,
    // while the height keeps the real overlap of 5.
    EXPECT_EQ((WindowRect { 0, 0, 10, 10 }.intersection({ 20, 5, 10, 10 })), (WindowRect { 20, 5, 0, 5 }));
    // An undefined extent (here infinity minus infinity) counts as none.
    auto const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ((WindowRect { -inf, 0, inf, 10 }.intersection({ 0, 0, 10, 10 })), (WindowRect { 0, 0, 0, 10 }));
}

TEST(FocusWindowPicker, Candidates)
{
    struct Case {
        char const* name;
        ScreenWindowInfo window;
        std::vector<WindowRect> displays;
        bool candidate;
    };
    // Changes a fresh copy of the plain window, so no case affects another.
    auto with = [](auto change) {
        auto w = window(1, 10);
        change(w);
        return w;
    };
    std::vector<WindowRect> const display { { 0, 0, 1440, 900 } };
    // The least size of 50 applies to the part on a display, too. On a display 1440 wide, a window
    // at x 1400 shows 40 and fails, while one at 1390 shows 50 and passes. An empty display list
    // leaves this check out.
    for (auto const& c : std::vector<Case> {
             { "plain", window(1, 10), display, true },
             { "49 wide", with([](auto& w) { w.bounds.width = 49; }), display, false },
             { "50 by 50", with([](auto& w) { w.bounds = { 0, 0, 50, 50 }; }), display, true },
             { "alpha 0.04", with([](auto& w) { w.alpha = 0.04; }), display, false },
             { "alpha 0.05", with([](auto& w) { w.alpha = 0.05; }), display, true },
             { "layer 25", with([](auto& w) { w.layer = 25; }), display, false },
             { "off screen", with([](auto& w) { w.isOnScreen = false; }), display, false },
             { "overlaps by 40", with([](auto& w) { w.bounds.x = 1400; }), display, false },
             { "overlaps by 50", with([](auto& w) { w.bounds.x = 1390; }), display, true },
             { "no displays given", with([](auto& w) { w.bounds.x = 1400; }), {}, true },
             { "on the second display", with([](auto& w) { w.bounds.x = 1500; }), { display[0], { 1440, 0, 1920, 1080 } }, true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FocusWindowPicker::isCandidate(c.window, c.displays), c.candidate);
    }
}

TEST(FocusWindowPicker, FrontWindow)
{
    // At 40 by 40 this is below the minimum of 50, so Mail's own windows do not qualify and the
    // search has to go on to helpers.
    auto const small = WindowRect { 0, 0, 40, 40 };
    std::vector<ScreenWindowInfo> const mail {
        window(1, 77, "Mail", small),
        window(2, 80, "Safari"),
        window(3, 78, "Mail Helpers"),
        window(4, 77, "Mail", small),
    };
    struct Case {
        char const* name;
        std::vector<ScreenWindowInfo> windows;
        std::int32_t pid;
        std::optional<std::string> appName;
        std::set<std::int64_t> excluding;
        std::optional<std::int64_t> number;
    };
    // Helpers match when their name starts with the app's name, as "Mail Helpers" does. An empty
    // name must match nothing, since it is a prefix of every name and would pick Safari. The app's
    // own window wins even when a helper lies in front of it.
    for (auto const& c : std::vector<Case> {
             { "helper by name prefix", mail, 77, "Mail", {}, 3 },
             { "no name", mail, 77, std::nullopt, {}, std::nullopt },
             { "empty name", mail, 77, "", {}, std::nullopt },
             { "front-most of the app", { window(5, 80, "Other"), window(6, 77), window(7, 77) }, 77, std::nullopt, {}, 6 },
             { "excluded even in front", { window(8, 77), window(9, 77) }, 77, std::nullopt, { 8 }, 9 },
             { "own window before a helper", { window(3, 78, "Mail Helper"), window(10, 77, "Mail") }, 77, "Mail", {}, 10 },
         }) {
        SCOPED_TRACE(c.name);
        // No displays are passed, so position on a screen plays no part here.
        auto const found = FocusWindowPicker::frontWindow(c.windows, c.pid, c.appName, c.excluding, {});
        EXPECT_EQ(found ? std::optional(found->number) : std::nullopt, c.number);
    }
}

TEST(FocusWindowPicker, DimWindowsDirectlyBelow)
{
    struct Case {
        char const* name;
        std::set<std::int64_t> dim;
        std::vector<ScreenWindowInfo> windows;
        bool expected;
    };
    // It sits on layer 3, so it may lie between the dim windows without breaking their run.
    auto const other = window(50, 9, {}, { 0, 0, 10, 10 }, 3);
    // Window 10 is the bright one. All dim windows must follow it with no other window of layer 0
    // between them; what lies in front of it does not matter. An empty dim set counts as not
    // dimmed, although there is nothing missing from the list.
    for (auto const& c : std::vector<Case> {
             { "two right below", { 20, 21 }, { window(1, 1), window(10, 2), window(20, 3), window(21, 3) }, true },
             { "another app between", { 20, 21 }, { window(10, 2), window(20, 3), window(30, 4), window(21, 3) }, false },
             { "another layer between", { 20, 21 }, { window(10, 2), window(20, 3), other, window(21, 3) }, true },
             { "too few below", { 20, 21 }, { window(10, 2), window(20, 3) }, false },
             { "bright not listed", { 20 }, { window(20, 3) }, false },
             { "no dim windows", {}, { window(10, 2), window(20, 3) }, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FocusWindowPicker::isDim(c.dim, 10, c.windows), c.expected);
    }
}
