/*
 * Looks a recorded shortcut up in the product's own assignments and then in three fixed tables,
 * and reports the first clash. The tables are built on first use and kept for the life of the
 * program, so the references handed out stay valid. What finds nothing there is judged by its
 * modifiers alone.
 */
#include "TavraKit/Tools/HotKeyConflicts.hpp"

#include "TavraKit/Tools/KeyNames.hpp"

namespace tavras::HotKeyConflicts {

namespace {

using M = HotKeyCombo::Modifiers;

// Pass only characters that KeyNames::code knows: for others the code falls back to 0, which is
// the A key.
HotKeyCombo key(std::string_view character, M modifiers)
{
    return { KeyNames::code(character).value_or(0), modifiers, std::nullopt };
}

// Combos compare by key code and modifiers, so a label on the recorded one does not hinder a
// match.
std::optional<std::string_view> find(std::vector<Entry> const& entries, HotKeyCombo const& combo)
{
    for (auto const& entry : entries) {
        if (entry.combo == combo)
            return entry.text;
    }
    return std::nullopt;
}

}

std::vector<Entry> const& system()
{
    // The bare 50 is the ` key in KeyNames. The texts complete the sentence "macOS uses this for
    // …", so they start in lower case unless they are names.
    static std::vector<Entry> const entries {
        { { KeyNames::space, M::command }, "Spotlight" },
        { { KeyNames::space, { M::option, M::command } }, "a Finder search window" },
        { { KeyNames::space, M::control }, "switching keyboard input" },
        { { KeyNames::space, { M::control, M::option } }, "switching keyboard input" },
        { { KeyNames::space, { M::control, M::command } }, "emoji and symbols" },
        { { KeyNames::tab, M::command }, "switching apps" },
        { { KeyNames::tab, { M::shift, M::command } }, "switching apps" },
        { { 50, M::command }, "switching windows" },
        { { KeyNames::up, M::control }, "Mission Control" },
        { { KeyNames::down, M::control }, "App Exposé" },
        { { KeyNames::left, M::control }, "moving between Spaces" },
        { { KeyNames::right, M::control }, "moving between Spaces" },
        { { KeyNames::escape, { M::option, M::command } }, "Force Quit" },
        { key("Q", { M::control, M::command }), "locking the screen" },
        { key("F", { M::control, M::command }), "full screen" },
        { key("D", { M::option, M::command }), "showing and hiding the Dock" },
        { key("3", { M::shift, M::command }), "screenshots" },
        { key("4", { M::shift, M::command }), "screenshots" },
        { key("5", { M::shift, M::command }), "screenshots" },
        { key("6", { M::shift, M::command }), "screenshots" },
        { key("3", { M::control, M::shift, M::command }), "screenshots" },
        { key("4", { M::control, M::shift, M::command }), "screenshots" },
        { key("Q", { M::shift, M::command }), "logging out" },
    };
    return entries;
}

std::vector<Entry> const& everyApp()
{
    static std::vector<Entry> const entries = [] {
        std::vector<Entry> result;
        // Each pair becomes one ⌘ combo: "Q" with "Quit" turns into ⌘Q.
        for (auto [character, command] : { std::pair<std::string_view, std::string_view> { "Q", "Quit" }, { "W", "Close" }, { "C", "Copy" }, { "V", "Paste" }, { "X", "Cut" }, { "Z", "Undo" }, { "A", "Select All" }, { "H", "Hide" }, { "M", "Minimise" }, { "P", "Print" }, { "S", "Save" }, { "N", "New" }, { "O", "Open" }, { "F", "Find" }, { ",", "Settings" } })
            result.push_back({ key(character, M::command), command });
        return result;
    }();
    return entries;
}

std::vector<Entry> const& sometimes()
{
    // Unlike the other tables, these texts are whole sentences and are shown unchanged.
    static std::vector<Entry> const entries {
        { key("V", { M::shift, M::command }), "Many apps use ⇧⌘V to paste without formatting." },
        { key("V", { M::option, M::command }), "Finder uses ⌥⌘V to move files." },
        { key("V", { M::option, M::shift, M::command }), "Many apps use this to paste and match style." },
        { key("C", { M::shift, M::command }), "Some apps use ⇧⌘C (Chrome: inspect)." },
    };
    return entries;
}

std::optional<HotKeyConflict> conflict(HotKeyCombo const& combo, std::string_view owner, std::vector<HotKeyAssignment> const& assignments)
{
    for (auto const& assignment : assignments) {
        // Skipping the owner lets an action be given the shortcut it already has without clashing
        // with itself.
        if (assignment.id != owner && assignment.combo == combo)
            return HotKeyConflict::tavras(assignment.title);
    }
    if (auto use = find(system(), combo))
        return HotKeyConflict::system(std::string(*use));
    if (auto command = find(everyApp(), combo))
        return HotKeyConflict::everyApp(std::string(*command));
    if (auto sentence = find(sometimes(), combo))
        return HotKeyConflict::sometimes(std::string(*sentence));
    // This must stay last: ⌘C matches here too, but the table of every app's commands has to catch
    // it first, since that clash blocks and this one only warns. The modifiers must match exactly,
    // so ⌘K is reported while ⌥⌘K is free.
    if (combo.modifiers == M::command || combo.modifiers == M { M::shift, M::command })
        return HotKeyConflict::apps();
    return std::nullopt;
}

}
