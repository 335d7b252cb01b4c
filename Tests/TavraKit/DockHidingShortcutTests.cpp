/*
 * Follows the Dock hiding shortcut from the stored hot keys to its use. A reading step yields the
 * stored keys, the standard ones, or nothing when the entry is switched off. Showing the Dock
 * takes that optional, writes autohide true, has the shortcut pressed and polls until autohide
 * reads false, or else puts the earlier value back. Key events, commands and waiting go to lambdas
 * that only note them, so the tests compare lists and sums; one post uses the default poster.
 */
#include "Platform/KeyboardEvents.hpp"
#include "TavraKit/DockHidingShortcut.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using platform::PropertyList;

namespace {

// Entry "52" is the one the shortcut is read from. A dictionary holding only "60" gives the
// standard keys.
PropertyList::Dictionary hotKeysWith(PropertyList entry)
{
    return { { "52", std::move(entry) } };
}

// With nullopt the "enabled" key is left out, and such an entry still counts as switched on.
PropertyList::Dictionary entryOf(std::optional<bool> enabled, PropertyList::Array parameters)
{
    PropertyList::Dictionary entry { { "value", PropertyList::Dictionary { { "parameters", parameters }, { "type", "standard" } } } };
    if (enabled)
        entry["enabled"] = *enabled;
    return entry;
}

}

TEST(DockHidingShortcut, FromSymbolicHotKeys)
{
    struct Case {
        char const* name;
        std::optional<PropertyList::Dictionary> hotKeys;
        std::optional<DockHidingShortcut> expected;
    };
    auto const standard = DockHidingShortcut::standard;
    // The second parameter is the key code and the third the modifiers; the first does not show in
    // the result. 1572864 is 0x180000. Only "enabled" set to false gives no shortcut at all, while
    // a missing, misshapen or out-of-range value falls back to the standard one. Reals are taken
    // when they are whole: 2.0 passes and 2.5 does not. 1e30 has to be refused before any
    // conversion, because casting it to an integer is undefined.
    Case const cases[] = {
        { "no hot keys", std::nullopt, standard },
        { "empty", PropertyList::Dictionary {}, standard },
        { "no entry 52", PropertyList::Dictionary { { "60", PropertyList::Dictionary {} } }, standard },
        { "entry not a dictionary", hotKeysWith("x"), standard },
        { "switched off", hotKeysWith(entryOf(false, { 100, 2, 1572864 })), std::nullopt },
        { "the person's keys", hotKeysWith(entryOf(true, { 65535, 40, 0x140000 })), DockHidingShortcut { 40, 0x140000 } },
        { "standard values", hotKeysWith(entryOf(std::nullopt, { 100, 2, 1572864 })), DockHidingShortcut { 2, 0x180000 } },
        { "two parameters", hotKeysWith(entryOf(true, { 2, 1572864 })), standard },
        { "a text among them", hotKeysWith(entryOf(true, { 100, "2", 1572864 })), standard },
        { "whole reals", hotKeysWith(entryOf(true, { 100, 2.0, 1572864.0 })), DockHidingShortcut { 2, 0x180000 } },
        { "the largest modifiers", hotKeysWith(entryOf(true, { 100, 2, std::numeric_limits<std::uint64_t>::max() })), DockHidingShortcut { 2, std::numeric_limits<std::uint64_t>::max() } },
        { "a key code beyond 16 bits", hotKeysWith(entryOf(true, { 100, 65538, 1572864 })), standard },
        { "a huge real", hotKeysWith(entryOf(true, { 100, 1e30, 1e300 })), standard },
        { "a negative key code", hotKeysWith(entryOf(true, { 100, -1, 1572864 })), standard },
        { "a fraction", hotKeysWith(entryOf(true, { 100, 2.5, 1572864 })), standard },
        { "no value", hotKeysWith(PropertyList::Dictionary { { "enabled", true } }), standard },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer stands for hot keys that could not be had.
        EXPECT_EQ(DockHidingShortcut::from(c.hotKeys ? &*c.hotKeys : nullptr), c.expected);
    }
}

TEST(DockHidingShortcut, PostPressesModifiersAroundTheKey)
{
    using platform::KeyboardEvents::KeyEvent;
    std::vector<KeyEvent> posted;
    platform::KeyboardEvents::Poster poster { [] { return true; }, [&](KeyEvent const& event) { posted.push_back(event); } };
    EXPECT_TRUE(DockHidingShortcut::post(DockHidingShortcut::standard, poster));
    // Each event holds the key code, whether it goes down, and the modifiers in force after it.
    // 0x180000 is built up as 0x100000 and then 0x80000, and taken down in reverse, so the last
    // event carries 0 and no modifier stays held.
    EXPECT_EQ(posted, (std::vector<KeyEvent> { { 55, true, 0x100000 }, { 58, true, 0x180000 }, { 2, true, 0x180000 }, { 2, false, 0x180000 }, { 58, false, 0x100000 }, { 55, false, 0 } }));

    posted.clear();
    EXPECT_TRUE(DockHidingShortcut::post({ 40, 0x60000 }, poster));
    // Other modifiers, same nesting: 0x40000 goes down first and comes up last around 0x20000,
    // which makes 0x60000.
    EXPECT_EQ(posted, (std::vector<KeyEvent> { { 59, true, 0x40000 }, { 56, true, 0x60000 }, { 40, true, 0x60000 }, { 40, false, 0x60000 }, { 56, false, 0x40000 }, { 59, false, 0 } }));

    posted.clear();
    poster.mayPost = [] { return false; };
    EXPECT_FALSE(DockHidingShortcut::post(DockHidingShortcut::standard, poster));
    // Permission is asked before the first event, so a refusal cannot leave a modifier pressed.
    EXPECT_TRUE(posted.empty());
    // This machine takes no injected key presses.
    EXPECT_FALSE(DockHidingShortcut::post(DockHidingShortcut::standard));
}

TEST(DockHidingShortcut, ShowDock)
{
    struct Case {
        char const* name;
        std::optional<DockHidingShortcut> shortcut;
        // Decides how a failed attempt is undone: nullopt deletes the key, false is written back,
        // and true needs no command because the value is already true.
        std::optional<bool> before;
        // What the press callback answers, not whether it is called.
        bool pressed;
        // Reads of auto-hiding after the press until it reads false.
        int hidesFor;
        bool shows;
        std::vector<std::string> commands;
        double waited;
    };
    std::string const writeTrue = "write autohide true";
    // Five reads of true add up to 0.5 seconds, so polls are 0.1 seconds apart. With 1000 reads
    // the limit of 2 seconds ends the polling first, and false is written back.
    Case const cases[] = {
        { "switched off", std::nullopt, false, true, 0, false, {}, 0 },
        { "shows at once", DockHidingShortcut::standard, false, true, 0, true, { writeTrue }, 0 },
        { "shows after a few polls", DockHidingShortcut::standard, false, true, 5, true, { writeTrue }, 0.5 },
        { "press refused: no value of the person's", DockHidingShortcut::standard, std::nullopt, false, 0, false, { writeTrue, "delete autohide" }, 0 },
        { "still hides after the time", DockHidingShortcut::standard, false, true, 1000, false, { writeTrue, "write autohide false" }, 2 },
        { "the person hides it anyway", DockHidingShortcut::standard, true, false, 0, false, { writeTrue }, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> commands;
        int reads = 0;
        bool pressed = false;
        double waited = 0;
        // Each command is shortened to its verb, key and value, items 1, 3 and 5. A delete has
        // only four items, hence the size check.
        bool const shows = DockHidingShortcut::showDock(
            c.shortcut,
            [&](DockCommand const& command) { commands.push_back(command[1] + " " + command[3] + (command.size() > 5 ? " " + command[5] : "")); },
            [&](DockHidingShortcut const&) { pressed = true; return c.pressed; },
            [&]() -> std::optional<bool> {
                if (!pressed)
                    return c.before;
                // With hidesFor at 5, reads 0 to 4 give true and the sixth gives false.
                return reads++ < c.hidesFor;
            },
            [&](double seconds) { waited += seconds; }, 2);
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(commands, c.commands);
        // Sums of 0.1 are not exact in binary, so an equality check could fail.
        EXPECT_NEAR(waited, c.waited, 1e-9);
    }
}
