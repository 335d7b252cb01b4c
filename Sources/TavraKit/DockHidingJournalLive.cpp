/*
 * Connects the restore and settle protocol to the running Mac. live fills the hooks with calls to
 * the preferences, the Dock process, the scripts and the shared restart keeper; quitting starts
 * from that set and replaces the window count and the polite restart. The liveSettingScript
 * overload at the end turns a Dock preference into a script that applies it without a restart,
 * where one exists.
 */
#include "TavraKit/DockHidingJournal.hpp"

#include "Platform/PropertyList.hpp"
#include "TavraKit/DockHidingShortcut.hpp"
#include "TavraKit/MacDockHeldEdits.hpp"

namespace tavras {

namespace {

DockRestart::Outcome restartWithKeeper(bool evenWithWindowsMinimised, bool unlessUnlisted, bool skippingItsExitWrite)
{
    return DockRestart::perform(DockRestart::System::live(), DockRestart::grace, DockRestart::keeper, evenWithWindowsMinimised, unlessUnlisted, skippingItsExitWrite);
}

}

DockHidingJournal::System DockHidingJournal::System::live()
{
    System system;
    system.current = [] { return DockHiding::readCurrent(); };
    system.shrinkNow = [] { return DockShrink::Current::read(); };
    system.runningDock = [] { return DockProcess::running(); };
    system.dock = [](std::int32_t pid) { return DockProcess::current(pid); };
    // The keeper is read at each call, so one installed later still counts.
    system.minimisedWindows = []() -> std::optional<int> {
        auto const& keeper = DockRestart::keeper;
        // Nothing means the windows cannot be counted, which is not the same answer as 0.
        if (!keeper || !keeper->seesWindows)
            return std::nullopt;
        auto const count = keeper->minimisedCount();
        return count ? std::optional<int>(static_cast<int>(*count)) : std::nullopt;
    };
    system.execute = [](DockCommand const& command) { DockHiding::runCommand(command); };
    system.script = [](std::string const& script) { return DockHiding::runScript(script); };
    system.restart = [] { return restartWithKeeper(false, false, false); };
    system.pressHidingShortcut = [] { return DockHidingShortcut::showDockLive(); };
    system.restartAnyway = [] { return restartWithKeeper(true, false, false); };
    system.beforeOwedRestart = [] { MacDockHeldEdits::standard().writeBeforeRestart(MacDockStore::live()); };
    system.liveAutoHide = [] { return DockHiding::liveAutoHide(); };
    system.settingsReadable = [] { return DockHiding::settingsReadable(); };
    return system;
}

DockHidingJournal::System DockHidingJournal::System::quitting(bool tilesWritten)
{
    auto system = live();
    system.minimisedWindows = []() -> std::optional<int> {
        auto const& keeper = DockRestart::keeper;
        if (!keeper || !keeper->seesWindows)
            return std::nullopt;
        // An incomplete capture would leave some windows without a record to put them back from,
        // so it counts as unknown. Sight of the windows is asked for again after the capture; with
        // three windows minimised and captured the answer is still 0.
        if (!keeper->capture().snapshot.isComplete)
            return std::nullopt;
        return keeper->seesWindows() ? std::optional<int>(0) : std::nullopt;
    };
    // The flag is captured by value because the hook outlives this call.
    system.restart = [tilesWritten] { return restartWithKeeper(true, true, tilesWritten); };
    return system;
}

namespace DockHiding {

// The value goes into the script as bare text, so just the listed words and booleans get through.
// For example, "orientation" with "left" sets "screen edge" to left, while "top" gives nothing and
// has to wait for a restart.
std::optional<std::string> liveSettingScript(std::string_view key, platform::PropertyList const& value, bool macDockHiddenByTavras)
{
    auto const* text = value.string();
    if (key == "orientation" && text && (*text == "bottom" || *text == "left" || *text == "right"))
        return liveSettingScript("screen edge", *text);
    if (key == "mineffect" && text && (*text == "genie" || *text == "scale"))
        return liveSettingScript("minimize effect", *text);
    if (key == "magnification" && value.kind() == platform::PropertyList::Kind::boolean && !macDockHiddenByTavras)
        return liveSettingScript("magnification", *value.boolean() ? "true" : "false");
    return std::nullopt;
}

}

}
