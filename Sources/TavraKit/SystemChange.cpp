/*
 * Maps each change to the Mac to where it is journalled and to the step that undoes it. Both
 * mappings are plain switches without state. systemChangesFields is derived from journal over
 * allCases, so the field names are written down only once.
 */
#include "TavraKit/SystemChange.hpp"

namespace tavras {

// Six of the nine changes have a field in the journal file, two a preferences key, and
// macDockHidden its own journal. The texts are not always the case names: accentColor is "accent"
// and darkMode is "mode".
SystemChanges::Journal SystemChanges::journal(SystemChange change)
{
    switch (change) {
    case SystemChange::folderIcons:
        return InJournalFile { "folderIcons" };
    case SystemChange::appIcons:
        return InJournalFile { "appIcons" };
    case SystemChange::accentColor:
        return InJournalFile { "accent" };
    case SystemChange::darkMode:
        return InJournalFile { "mode" };
    case SystemChange::desktopIcons:
        return InJournalFile { "desktopIcons" };
    case SystemChange::desktopPicture:
        return InJournalFile { "desktopPictures" };
    case SystemChange::macDockHidden:
        return InDockHidden {};
    case SystemChange::dockStyle:
        return InPreferences { "dockBackup" };
    case SystemChange::alertSound:
        return InPreferences { "alertSoundBackup" };
    }
    return InDockHidden {};
}

SystemRestoreStep SystemChanges::restoreStep(SystemChange change)
{
    switch (change) {
    case SystemChange::folderIcons:
        return SystemRestoreStep::folderIcons;
    case SystemChange::appIcons:
        return SystemRestoreStep::appIcons;
    // Accent and dark mode are put back by one step, so nine changes lead to eight steps.
    case SystemChange::accentColor:
    case SystemChange::darkMode:
        return SystemRestoreStep::appearance;
    case SystemChange::desktopIcons:
        return SystemRestoreStep::desktopIcons;
    case SystemChange::desktopPicture:
        return SystemRestoreStep::desktopPicture;
    case SystemChange::macDockHidden:
        return SystemRestoreStep::tavrasDock;
    case SystemChange::dockStyle:
        return SystemRestoreStep::dockStyle;
    case SystemChange::alertSound:
        return SystemRestoreStep::alertSound;
    }
    return SystemRestoreStep::alertSound;
}

std::set<std::string> const& SystemChanges::systemChangesFields()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Initialisation of a local static is thread-safe.
    static std::set<std::string> const fields = [] {
        std::set<std::string> result;
        // A change missing from allCases would also be missing from this set, even if journal
        // gives it a field.
        for (auto change : allCases) {
            auto const place = journal(change);
            if (auto const* inFile = std::get_if<InJournalFile>(&place))
                result.insert(inFile->field);
        }
        return result;
    }();
    return fields;
}

}
