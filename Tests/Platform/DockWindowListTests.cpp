/*
 * Checks how a list of running apps and their windows is stored in a folder, changed there and
 * turned into what a caller sees. Lists go out through write, or as a hand-built Windows.plist,
 * and come back through read, so both directions of the format are held to the same values. The
 * functions that change one window or app work on the stored list, and the tests compare the whole
 * list afterwards to catch stray changes. windowsOf needs no folder: it works from an App value
 * and a timeout alone.
 */
#include "Platform/DockWindowList.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;
using DockWindowList::ActivationPolicy;
using DockWindowList::App;
using DockWindowList::Seen;
using DockWindowList::Window;

namespace {

// Every kind of answer the list can hold.
std::vector<App> const oddApps {
    { 11, true, { { 42, std::nullopt, Size { 300, 200 }, "yes" }, { std::nullopt, Point { 1, 2 }, std::nullopt, std::nullopt }, { "Draft", Point { 5, 6 }, Size { 7, 8 }, true } }, ActivationPolicy::accessory, -25204, 1.5 },
    { 12, false, {}, ActivationPolicy::prohibited, std::nullopt, 0 },
    { 13, false, { { PropertyList::Array { "a" }, Point { -10, 20 }, Size { 640, 480 }, false } } },
};

}

TEST(DockWindowList, KeepsEveryAnswerAsWritten)
{
    tavras::test::TemporaryFolder world;
    DockWindowList::write(world.path(), oddApps);
    EXPECT_EQ(DockWindowList::read(world.path()), oddApps);

    // The writers change only what they stand for.
    EXPECT_TRUE(DockWindowList::minimize(world.path(), 13, 0));
    EXPECT_TRUE(DockWindowList::hide(world.path(), 12));
    // App 12 has an empty window list, so index 0 is out of range: the call reports false and the
    // stored list must stay as it was.
    EXPECT_FALSE(DockWindowList::minimize(world.path(), 12, 0));
    auto changed = oddApps;
    changed[2].windows[0].minimized = true;
    changed[1].hidden = true;
    EXPECT_EQ(DockWindowList::read(world.path()), changed);

    // A minimised value of another kind already reads as on screen and stays.
    DockWindowList::giveEverythingBack(world.path());
    // This app was hidden from the start, not by the calls above, so giving everything back clears
    // every hidden flag and not just those set through hide.
    changed[0].hidden = false;
    changed[1].hidden = false;
    changed[0].windows[2].minimized = false;
    changed[2].windows[0].minimized = false;
    EXPECT_EQ(DockWindowList::read(world.path()), changed);
}

TEST(DockWindowList, ListsWrittenWithoutTheNewerKeysMeanWhatTheyMeant)
{
    tavras::test::TemporaryFolder world;
    PropertyList::Dictionary window;
    window["title"] = "Notes";
    window["x"] = 100;
    window["y"] = 50;
    window["width"] = 800;
    window["height"] = 600;
    window["minimized"] = true;
    PropertyList::Dictionary app;
    app["pid"] = 7;
    app["hidden"] = false;
    app["windows"] = PropertyList::Array { window };
    PropertyList(PropertyList::Array { app }).writeFile(world.path() / "Windows.plist");
    // The file has no activation policy, error or delay, so the expected app leaves those fields
    // at their defaults. A list in this older form must compare equal to one with the defaults
    // filled in.
    std::vector<App> const expected { { 7, false, { { "Notes", Point { 100, 50 }, Size { 800, 600 }, true } } } };
    EXPECT_EQ(DockWindowList::read(world.path()), expected);

    // A position needs both numbers.
    window.erase("y");
    // The array was built while the window still had its y, so it has to be built again. With x at
    // 100 and no y, the position must read as missing, not as (100, 0).
    app["windows"] = PropertyList::Array { window };
    app["activationPolicy"] = "accessory";
    PropertyList(PropertyList::Array { app }).writeFile(world.path() / "Windows.plist");
    auto const read = DockWindowList::read(world.path());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0].activationPolicy, ActivationPolicy::accessory);
    EXPECT_EQ((*read)[0].windows[0].position, std::nullopt);

    // An unknown policy makes the whole list unreadable. Falling back to the regular policy would
    // hide the bad value from the caller.
    app["activationPolicy"] = "background";
    PropertyList(PropertyList::Array { app }).writeFile(world.path() / "Windows.plist");
    EXPECT_EQ(DockWindowList::read(world.path()), std::nullopt);
}

TEST(DockWindowList, WindowsOfAnAppAsTheAccessibilityInterfaceListsThem)
{
    Window const notes { "Notes", Point { 100, 50 }, Size { 800, 600 }, true };
    Seen const notesSeen { 0, "Notes", { 100, 50, 800, 600 }, true };
    struct Case {
        char const* name;
        App app;
        std::optional<std::vector<Seen>> seen;
    };
    // An empty vector means the app answered that it has no windows, while nullopt means there was
    // no usable answer. Errors -25212 and -25205 give the first, -25204 and -25211 the second.
    Case const cases[] {
        { "plain", { 1, false, { notes } }, std::vector { notesSeen } },
        { "no value", { 1, false, { notes }, ActivationPolicy::regular, -25212 }, std::vector<Seen> {} },
        { "attribute unsupported", { 1, false, { notes }, ActivationPolicy::regular, -25205 }, std::vector<Seen> {} },
        { "cannot complete", { 1, false, { notes }, ActivationPolicy::regular, -25204 }, std::nullopt },
        { "api disabled", { 1, false, { notes }, ActivationPolicy::regular, -25211 }, std::nullopt },
        { "answers within the timeout", { 1, false, { notes }, ActivationPolicy::regular, std::nullopt, 0.05 }, std::vector { notesSeen } },
        { "answers too late", { 1, false, { notes }, ActivationPolicy::regular, std::nullopt, 0.3 }, std::nullopt },
        { "answers too late that it has no windows", { 1, false, {}, ActivationPolicy::regular, -25212, 0.3 }, std::nullopt },
        { "no position, no size, then both",
            { 1, false, { { "A", std::nullopt, Size { 1, 1 }, true }, { "B", Point { 1, 1 }, std::nullopt, true }, { "C", Point { 1, 2 }, Size { 3, 4 }, false } } },
            std::vector<Seen> { { 2, "C", { 1, 2, 3, 4 }, false } } },
        { "title and minimised of other kinds or missing",
            { 1, false, { { 42, Point { 0, 0 }, Size { 5, 5 }, "true" }, { std::nullopt, Point { 0, 0 }, Size { 5, 5 }, 1 }, { PropertyList::Dictionary {}, Point { 0, 0 }, Size { 5, 5 }, std::nullopt } } },
            std::vector<Seen> { { 0, "", { 0, 0, 5, 5 }, false }, { 1, "", { 0, 0, 5, 5 }, false }, { 2, "", { 0, 0, 5, 5 }, false } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // With a timeout of 0.1, a delay of 0.05 still yields the windows and 0.3 yields nullopt,
        // even where the late answer would have been an empty list. Windows lacking a position or
        // size are skipped but still counted, so C keeps index 2 although it is the only one
        // returned.
        EXPECT_EQ(DockWindowList::windowsOf(c.app, 0.1), c.seen);
    }
}
