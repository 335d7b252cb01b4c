/*
 * Looks up a shortcut against a list of assignments and against built-in tables, and checks which
 * conflict comes back, how it reads and whether it blocks. The first test drives the whole lookup,
 * the second builds conflicts directly to check their wording, and the third pins the tables the
 * lookup draws on. The tables are compared entry by entry and in order, so a change to one shows
 * up here even when no lookup case touches it.
 */
#include "TavraKit/Tools/HotKeyConflicts.hpp"
#include "TavraKit/Tools/KeyNames.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using M = HotKeyCombo::Modifiers;

namespace {

// The lookup result is dereferenced without a check, so a character passed here must be one that
// KeyNames can map to a key code.
HotKeyCombo key(char const* character, M modifiers)
{
    return { *KeyNames::code(character), modifiers };
}

}

TEST(HotKeyConflicts, FirstClashWins)
{
    // The third entry takes ⌘Space, which the system table also lists for Spotlight. That lets the
    // same combination give two answers, depending only on which action asks.
    std::vector<HotKeyAssignment> const assignments {
        { "menu", "Tavras menu", HotKeyCombo::tavrasMenuDefault },
        { "clipboard", "Clipboard history", HotKeyCombo::clipboardDefault },
        { "spotlightLike", "Search", { KeyNames::space, M::command } },
    };
    struct Case {
        char const* name;
        HotKeyCombo combo;
        // The action that wants the combination. Its own assignment is skipped, so keeping a
        // shortcut is no clash with itself.
        char const* owner;
        std::optional<HotKeyConflict> conflict;
    };
    // The rows follow the precedence: assignments of other actions first, then the fixed tables,
    // then the general rule for modifiers. ⇧⌘V is in a table and gets its own sentence, while ⇧⌘J
    // is in none and falls through to apps(). Adding ⌃ or ⌥ to ⌘J leaves no conflict at all.
    for (auto const& c : std::vector<Case> {
             { "another action's shortcut", HotKeyCombo::clipboardDefault, "launcher", HotKeyConflict::tavras("Clipboard history") },
             { "labels are ignored", { 9, { M::control, M::command }, "v" }, "launcher", HotKeyConflict::tavras("Clipboard history") },
             { "the owner's own shortcut", HotKeyCombo::clipboardDefault, "clipboard", std::nullopt },
             { "the product before macOS", { KeyNames::space, M::command }, "launcher", HotKeyConflict::tavras("Search") },
             { "macOS once the owner is skipped", { KeyNames::space, M::command }, "spotlightLike", HotKeyConflict::system("Spotlight") },
             { "every app", key("q", M::command), "launcher", HotKeyConflict::everyApp("Quit") },
             { "comma", key(",", M::command), "launcher", HotKeyConflict::everyApp("Settings") },
             { "logging out", key("q", { M::shift, M::command }), "launcher", HotKeyConflict::system("logging out") },
             { "control-command Q locks", key("q", { M::control, M::command }), "launcher", HotKeyConflict::system("locking the screen") },
             { "window switching", { 50, M::command }, "launcher", HotKeyConflict::system("switching windows") },
             { "some apps", key("v", { M::shift, M::command }), "launcher", HotKeyConflict::sometimes("Many apps use ⇧⌘V to paste without formatting.") },
             { "paste and match style", key("v", { M::option, M::shift, M::command }), "launcher", HotKeyConflict::sometimes("Many apps use this to paste and match style.") },
             { "plain command", key("j", M::command), "launcher", HotKeyConflict::apps() },
             { "shift command", key("j", { M::shift, M::command }), "launcher", HotKeyConflict::apps() },
             { "control command", key("j", { M::control, M::command }), "launcher", std::nullopt },
             { "option command", key("j", { M::option, M::command }), "launcher", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HotKeyConflicts::conflict(c.combo, c.owner, assignments), c.conflict);
    }
    // With no assignments and a combination outside the tables, the answer is empty.
    EXPECT_EQ(HotKeyConflicts::conflict(key("k", { M::control, M::option, M::command }), "menu", {}), std::nullopt);
}

TEST(HotKeyConflicts, MessagesAndBlocking)
{
    struct Case {
        HotKeyConflict conflict;
        char const* message;
        bool blocks;
    };
    // Only sometimes() and apps() let the user go on, as they describe habits of other apps. The
    // remaining kinds block.
    for (auto const& c : std::vector<Case> {
             { HotKeyConflict::tavras("Clipboard history"), "Already used for “Clipboard history”.", true },
             { HotKeyConflict::system("Spotlight"), "macOS uses this for Spotlight.", true },
             { HotKeyConflict::everyApp("Quit"), "Every app uses this for Quit.", true },
             { HotKeyConflict::sometimes("Finder uses ⌥⌘V to move files."), "Finder uses ⌥⌘V to move files.", false },
             { HotKeyConflict::apps(), "Most apps use this. Add ⌃ or ⌥.", false },
             { HotKeyConflict::otherApp(), "Another app uses this shortcut.", true },
         }) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.conflict.message(), c.message);
        EXPECT_EQ(c.conflict.blocks(), c.blocks);
    }
    // The kind is part of equality: the same text under another kind is another conflict.
    EXPECT_NE(HotKeyConflict::system("Spotlight"), HotKeyConflict::everyApp("Spotlight"));
}

TEST(HotKeyConflicts, FixedTables)
{
    // Flattens each entry to its displayed shortcut, a space and its text, so one string
    // comparison covers both.
    auto names = [](std::vector<HotKeyConflicts::Entry> const& entries) {
        std::vector<std::string> result;
        for (auto const& entry : entries) {
            EXPECT_FALSE(entry.combo.keyLabel);
            result.push_back(entry.combo.displayName() + " " + std::string(entry.text));
        }
        return result;
    };
    // Modifiers are written in the order ⌃⌥⇧⌘, whatever order an entry names them in.
    EXPECT_EQ(names(HotKeyConflicts::system()),
        (std::vector<std::string> { "⌘Space Spotlight", "⌥⌘Space a Finder search window", "⌃Space switching keyboard input", "⌃⌥Space switching keyboard input",
            "⌃⌘Space emoji and symbols", "⌘⇥ switching apps", "⇧⌘⇥ switching apps", "⌘` switching windows", "⌃↑ Mission Control", "⌃↓ App Exposé",
            "⌃← moving between Spaces", "⌃→ moving between Spaces", "⌥⌘⎋ Force Quit", "⌃⌘Q locking the screen", "⌃⌘F full screen",
            "⌥⌘D showing and hiding the Dock", "⇧⌘3 screenshots", "⇧⌘4 screenshots", "⇧⌘5 screenshots", "⇧⌘6 screenshots", "⌃⇧⌘3 screenshots",
            "⌃⇧⌘4 screenshots", "⇧⌘Q logging out" }));
    EXPECT_EQ(names(HotKeyConflicts::everyApp()),
        (std::vector<std::string> { "⌘Q Quit", "⌘W Close", "⌘C Copy", "⌘V Paste", "⌘X Cut", "⌘Z Undo", "⌘A Select All", "⌘H Hide", "⌘M Minimise",
            "⌘P Print", "⌘S Save", "⌘N New", "⌘O Open", "⌘F Find", "⌘, Settings" }));
    // These texts are whole sentences, since message() gives a sometimes() text back unchanged.
    // The texts of the other two tables are fragments set into a sentence, such as "macOS uses
    // this for Spotlight."
    EXPECT_EQ(names(HotKeyConflicts::sometimes()),
        (std::vector<std::string> { "⇧⌘V Many apps use ⇧⌘V to paste without formatting.", "⌥⌘V Finder uses ⌥⌘V to move files.",
            "⌥⇧⌘V Many apps use this to paste and match style.", "⇧⌘C Some apps use ⇧⌘C (Chrome: inspect)." }));
}
