/*
 * Reads the Dock's preferences and carries out changes to them through child processes. Commands
 * and scripts both end in runCommand, which turns a failed launch into false, while liveAutoHide
 * asks the running system for its answer instead of the stored preferences. run works through a
 * list of commands, hands each restart to the caller's function and works out whether the last
 * writes were followed by a successful restart.
 */
#include "TavraKit/DockHiding.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Preferences.hpp"
#include "Platform/SystemLog.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/DockRestart.hpp"

#include <system_error>

namespace tavras::DockHiding {

namespace {

std::optional<double> numberOf(platform::Preferences const& preferences, std::string_view key)
{
    auto value = preferences.copyValue(key, domain);
    return value ? value->number() : std::nullopt;
}

// Goes through the number, so 0 is false and other numbers are true; a missing or non-numeric
// value stays unknown.
std::optional<bool> boolOf(platform::Preferences const& preferences, std::string_view key)
{
    auto number = numberOf(preferences, key);
    if (!number)
        return std::nullopt;
    return *number != 0;
}


}

Current readCurrent()
{
    platform::Preferences preferences;
    // Other processes, such as the defaults commands run from here, change this domain, so it is
    // synchronised before reading.
    preferences.synchronize(domain);
    return {
        boolOf(preferences, "autohide"),
        numberOf(preferences, "autohide-delay"),
        numberOf(preferences, "autohide-time-modifier"),
        boolOf(preferences, "no-bouncing"),
    };
}

bool settingsReadable()
{
    auto keys = platform::Preferences().copyKeyList(platform::Preferences::globalDomain);
    // An empty global domain is taken as unreadable, not as a Mac without settings; restore then
    // leaves the journal in place.
    return keys && !keys->empty();
}

bool runCommand(DockCommand const& command)
{
    if (command.empty())
        return false;
    try {
        return platform::ChildProcess::run(command).status == 0;
    } catch (std::system_error const&) {
        platform::SystemLog::write("Tavras Dock: a Dock command didn't run");
        return false;
    }
}

bool runScript(std::string const& script)
{
    return runCommand({ "/usr/bin/osascript", "-e", script });
}

std::string liveSettingScript(std::string_view property, std::string_view value)
{
    // Property and value are inserted unquoted, so callers must pass valid script words. The
    // timeout keeps an unanswered request from blocking longer than 5 seconds.
    std::string script = "with timeout of 5 seconds\ntell application id \"com.apple.systemevents\" to set ";
    script += property;
    script += " of dock preferences to ";
    script += value;
    script += "\nend timeout";
    return script;
}

bool setAutoHideLive(bool on)
{
    return runScript(liveSettingScript("autohide", on ? "true" : "false"));
}

std::optional<bool> liveAutoHide()
{
    try {
        auto const exit = platform::ChildProcess::run({ "/usr/bin/osascript", "-e", std::string(liveAutoHideQuery) }, platform::ChildProcess::Output::read);
        if (exit.status != 0)
            return std::nullopt;
        // osascript ends its output with a newline, hence the trimming. An answer other than true
        // or false is unknown.
        auto const answer = platform::trimmed(platform::repairedUTF8(exit.output));
        if (answer == "true")
            return true;
        if (answer == "false")
            return false;
        return std::nullopt;
    } catch (std::system_error const&) {
        return std::nullopt;
    }
}

bool restartDock()
{
    DockRestart::perform(DockRestart::System::live(), DockRestart::grace, DockRestart::keeper, false, false, false);
    return true;
}

bool restartDockForWrittenTiles(bool quitting)
{
    // With quitting set these are the flags that System::quitting uses after tile lists were
    // written.
    DockRestart::perform(DockRestart::System::live(), DockRestart::grace, DockRestart::keeper, quitting, quitting, true);
    return true;
}

std::optional<bool> run(std::vector<DockCommand> const& commands, std::function<void(DockCommand const&)> const& execute, std::function<DockRestart::Outcome()> const& restart, std::function<bool()> const& autohideNow, std::function<void(bool)> const& liveAutoHide)
{
    // pending means that a command ran and no successful restart has followed. A write and then a
    // restart gives true, a write and a deferred restart gives false, a restart and then a write
    // gives false, and a list without a restart gives nothing.
    bool pending = false;
    bool anyRestart = false;
    bool afterLastRestart = false;
    for (auto const& command : commands) {
        if (DockCommands::isRestart(command)) {
            anyRestart = true;
            afterLastRestart = false;
            switch (restart()) {
            case DockRestart::Outcome::restarted:
            case DockRestart::Outcome::forced:
                pending = false;
                break;
            case DockRestart::Outcome::deferred:
                liveAutoHide(autohideNow());
                break;
            case DockRestart::Outcome::stuck:
            case DockRestart::Outcome::notRunning:
                break;
            }
        } else {
            execute(command);
            pending = true;
            afterLastRestart = true;
        }
    }
    if (!anyRestart)
        return std::nullopt;
    if (afterLastRestart)
        return false;
    return !pending;
}

}
