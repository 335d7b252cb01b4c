#pragma once

#include <array>
#include <set>
#include <string>
#include <variant>

namespace tavras {

// The steps that put the product's changes to the Mac back.
enum class SystemRestoreStep { alertSound, appearance, desktopIcons, desktopPicture, folderIcons, appIcons, tavrasDock, dockStyle };

namespace SystemRestoreSteps {

inline constexpr std::array allCases { SystemRestoreStep::alertSound, SystemRestoreStep::appearance, SystemRestoreStep::desktopIcons,
    SystemRestoreStep::desktopPicture, SystemRestoreStep::folderIcons, SystemRestoreStep::appIcons, SystemRestoreStep::tavrasDock,
    SystemRestoreStep::dockStyle };
// At quit the one step that restarts the Dock runs after every step that
// leaves it stale, so a single restart shows them all.
inline constexpr std::array quitOrder { SystemRestoreStep::alertSound, SystemRestoreStep::appearance, SystemRestoreStep::desktopIcons,
    SystemRestoreStep::desktopPicture, SystemRestoreStep::folderIcons, SystemRestoreStep::appIcons, SystemRestoreStep::dockStyle,
    SystemRestoreStep::tavrasDock };

constexpr bool restartsDock(SystemRestoreStep step)
{
    return step == SystemRestoreStep::tavrasDock;
}

constexpr bool leavesDockStale(SystemRestoreStep step)
{
    return step == SystemRestoreStep::folderIcons || step == SystemRestoreStep::appIcons || step == SystemRestoreStep::dockStyle;
}

}

// A change the product makes to the Mac, each with its place in a journal.
enum class SystemChange { folderIcons, appIcons, accentColor, darkMode, desktopIcons, desktopPicture, macDockHidden, dockStyle, alertSound };

namespace SystemChanges {

inline constexpr std::array allCases { SystemChange::folderIcons, SystemChange::appIcons, SystemChange::accentColor, SystemChange::darkMode,
    SystemChange::desktopIcons, SystemChange::desktopPicture, SystemChange::macDockHidden, SystemChange::dockStyle, SystemChange::alertSound };

// The file in the support folder that journals most changes.
inline constexpr std::string_view journalFileName = "SystemChanges.json";

// A field of the journal file.
struct InJournalFile {
    std::string field;
    bool operator==(InJournalFile const&) const = default;
};
// A key of the app's own preferences.
struct InPreferences {
    std::string key;
    bool operator==(InPreferences const&) const = default;
};
// The Dock hiding journal.
struct InDockHidden {
    bool operator==(InDockHidden const&) const = default;
};
using Journal = std::variant<InJournalFile, InPreferences, InDockHidden>;

Journal journal(SystemChange change);
SystemRestoreStep restoreStep(SystemChange change);
// The fields of the journal file, one per change kept there.
std::set<std::string> const& systemChangesFields();

}

// When a put-back runs.
enum class RestoreOccasion { quit, everything, launch, leftBehind, removed };

namespace RestoreOccasions {

constexpr bool isQuitting(RestoreOccasion occasion)
{
    return occasion == RestoreOccasion::quit || occasion == RestoreOccasion::everything;
}

// Runs in the put-back agent rather than the app.
constexpr bool isHelper(RestoreOccasion occasion)
{
    return occasion == RestoreOccasion::leftBehind || occasion == RestoreOccasion::removed;
}

constexpr bool putsIconsBack(RestoreOccasion occasion)
{
    return occasion != RestoreOccasion::launch;
}

}

namespace SystemRestoreTiming {

// The most seconds the put-back at quit may take.
inline constexpr double quitCap = 15;

}

}
