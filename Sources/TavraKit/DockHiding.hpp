#pragma once

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockCommand.hpp"
#include "TavraKit/DockProcess.hpp"
#include "TavraKit/DockShrink.hpp"
#include "TavraKit/RestoreGate.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavras {

namespace platform {
class PropertyList;
}

namespace DockRestart {
enum class Outcome;
}

// Hiding the macOS Dock through its own preferences (auto-hiding on and a
// reveal delay it never reaches), and putting the person's values back
// exactly, absent keys included.
namespace DockHiding {

inline constexpr std::string_view domain = DockCommands::domain;
inline constexpr double hiddenDelay = 1000;
inline constexpr double stretchedSlide = 1000;
// A login session still alive this long after a logout notice has had its
// logout cancelled.
inline constexpr double logoutCancelledAfter = 60;
inline constexpr std::string_view owedRestartNote = "The Dock comes back fully when you restore your minimised windows.";

// The four values as the Dock's domain holds them now; a key that is
// missing or not a number is absent.
struct Current {
    std::optional<bool> autohide;
    std::optional<double> autohideDelay;
    std::optional<double> autohideTimeModifier;
    std::optional<bool> noBouncing;

    bool isHidden() const;
    bool isHidden(bool heldByPointer) const;
    // Without the values that are the product's.
    Current personal() const;

    bool operator==(Current const&) const = default;
};

// The person's own Dock values and the journal's bookkeeping; absent means
// the key was absent (or, for bookkeeping, not set).
struct Record {
    std::optional<bool> autohide;
    std::optional<double> autohideDelay;
    std::optional<double> autohideTimeModifier;
    std::int32_t pid = 0;
    std::optional<DockShrink::Person> shrink;
    std::optional<platform::Date> hiddenAt;
    std::optional<DockProcess> owedRestart;
    std::optional<bool> quietsBounce;
    std::optional<bool> noBouncing;
    std::optional<platform::Date> claimedAt;
    std::optional<bool> heldByPointer;

    Current person() const;

    static Record decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Record const&) const = default;
};

std::vector<DockCommand> hideCommands(Current const& current, std::optional<Record> const& record, bool dockReadHide);
std::vector<DockCommand> holdCommands(Current const& current, std::optional<Record> const& record);
std::vector<DockCommand> restoreCommands(Record const& record, Current const& current, std::optional<DockShrink::Current> const& shrinkNow, bool dockHoldsDelay);
bool putBackDidNotTake(Record const& record, Current const& current);
std::optional<std::pair<Record, std::vector<DockCommand>>> quieting(bool quiet, Record const& record, Current const& current);
std::optional<DockCommand> bounceBack(Record const& record, Current const& current);
bool mayRestoreLeftover(std::optional<Record> const& record, std::int32_t ownPID, std::optional<platform::Date> ownLaunch, RestoreGate const& gate, std::function<bool(std::int32_t)> const& isLiveTavras);
bool isLeftByAnEarlierRun(Record const& record, std::optional<platform::Date> ownLaunch);
std::optional<Record> record(std::optional<std::string> const& data);
// The person's own current values folded into a record; the product's
// hiding values are never taken as the person's.
Record adopting(Current const& current, Record record);

// A quit during a logout leaves the Dock to the guard and the next login.
constexpr bool quitPutsDockBack(bool loggingOut) { return !loggingOut; }
// How long the guard still holds off after a logout notice; a notice dated
// in the future counts as none.
double guardWait(std::optional<platform::Date> logoutNoticedAt, platform::Date now);

// What to do about an owed restart now.
enum class DebtStep { paid, restart, wait };
// A Dock that started after the hiding values were written keeps the long
// reveal delay until it restarts.
bool holdsTavrasDelay(std::optional<DockProcess> const& dock, std::optional<platform::Date> hiddenAt);
// Gives "autohide" the person's value when the live value differs.
std::optional<DockCommand> autohidePutBack(std::optional<bool> person, std::optional<bool> current);
DebtStep debtStep(DockProcess const& owed, std::optional<DockProcess> const& now, std::optional<int> minimisedWindows);
// The record owing a restart of the running Dock, when one is needed.
std::optional<Record> owing(Record const& record, std::optional<bool> restarted, std::optional<DockProcess> const& running, bool holdsDelay, bool sizeLeft);
bool debtDockWaitsLong(std::optional<Record> const& record, std::optional<DockProcess> const& running);
bool hiddenDockWaitsLong(std::optional<Record> const& record, std::optional<DockProcess> const& running, Current const& current);

// The thin layer to the machine. Each call blocks until its child process
// has ended.
Current readCurrent();
bool settingsReadable();
std::optional<bool> liveAutoHide();
bool runCommand(DockCommand const& command);
bool runScript(std::string const& script);
bool setAutoHideLive(bool on);
// The script that sets a Dock preference of the running Dock.
std::string liveSettingScript(std::string_view property, std::string_view value);
// The live script for one Dock preference change, where the running Dock
// has one; otherwise the caller writes the preference and restarts.
std::optional<std::string> liveSettingScript(std::string_view key, platform::PropertyList const& value, bool macDockHiddenByTavras);
inline constexpr std::string_view liveAutoHideQuery = "tell application \"System Events\" to get autohide of dock preferences";
// A guarded restart now with the process-wide keeper, after hiding values
// were written; true whatever came of it.
bool restartDock();
// The same after the tile lists were written: SIGKILL first, so the Dock
// cannot write its old lists back; when quitting even with windows
// minimised (they are put back), unless they cannot be listed.
bool restartDockForWrittenTiles(bool quitting);
// Runs a plan in order; the Dock restart command calls `restart` instead.
// Nothing when the plan holds no restart; false when a command follows the
// last restart; otherwise whether every command ran before a restart that
// restarted the Dock.
std::optional<bool> run(std::vector<DockCommand> const& commands, std::function<void(DockCommand const&)> const& execute, std::function<DockRestart::Outcome()> const& restart, std::function<bool()> const& autohideNow, std::function<void(bool)> const& liveAutoHide);

}

}
