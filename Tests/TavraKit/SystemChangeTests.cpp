/*
 * Pins the tables that tie a system change to the place its old value is kept and to the step that
 * restores it, and then the order and occasions of those steps. The first test goes from change to
 * journal and step. The second takes the steps as a whole and checks the quit order against the
 * full list, so a step left out of the order is noticed.
 */
#include "TavraKit/SystemChange.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;
using namespace tavras::SystemChanges;

TEST(SystemChange, JournalsAndSteps)
{
    struct Case {
        SystemChange change;
        // One of three places: a field of the journal file, the Dock's own record, or a
        // preferences key.
        Journal journal;
        SystemRestoreStep step;
    };
    for (auto const& c : std::vector<Case> {
             { SystemChange::folderIcons, InJournalFile { "folderIcons" }, SystemRestoreStep::folderIcons },
             { SystemChange::appIcons, InJournalFile { "appIcons" }, SystemRestoreStep::appIcons },
             { SystemChange::accentColor, InJournalFile { "accent" }, SystemRestoreStep::appearance },
             { SystemChange::darkMode, InJournalFile { "mode" }, SystemRestoreStep::appearance },
             { SystemChange::desktopIcons, InJournalFile { "desktopIcons" }, SystemRestoreStep::desktopIcons },
             { SystemChange::desktopPicture, InJournalFile { "desktopPictures" }, SystemRestoreStep::desktopPicture },
             { SystemChange::macDockHidden, InDockHidden {}, SystemRestoreStep::tavrasDock },
             { SystemChange::dockStyle, InPreferences { "dockBackup" }, SystemRestoreStep::dockStyle },
             { SystemChange::alertSound, InPreferences { "alertSoundBackup" }, SystemRestoreStep::alertSound },
         }) {
        SCOPED_TRACE(static_cast<int>(c.change));
        EXPECT_EQ(journal(c.change), c.journal);
        EXPECT_EQ(restoreStep(c.change), c.step);
    }
    // Only the changes kept in the journal file have a field here. Accent and mode share the
    // appearance step yet stay two fields, so either can be recorded without the other.
    EXPECT_EQ(systemChangesFields(), (std::set<std::string> { "folderIcons", "appIcons", "accent", "mode", "desktopIcons", "desktopPictures" }));
}

TEST(SystemChange, QuitOrderRestartsTheDockLast)
{
    using SystemRestoreSteps::quitOrder;
    using SystemRestoreSteps::restartsDock;
    using SystemRestoreSteps::leavesDockStale;
    auto const& allCases = SystemRestoreSteps::allCases;
    auto order = std::vector(quitOrder.begin(), quitOrder.end());
    EXPECT_EQ(order.back(), SystemRestoreStep::tavrasDock);
    // Stops one short of the end, so the last step is exempt: no earlier step may restart the
    // Dock.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_FALSE(restartsDock(order[i]));
    // Sorting a copy and comparing it with allCases shows that the quit order holds every step
    // exactly once. The comparison relies on allCases being in ascending order.
    auto sorted = order;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, std::vector(allCases.begin(), allCases.end()));
    std::vector<SystemRestoreStep> stale;
    std::ranges::copy_if(allCases, std::back_inserter(stale), [](auto step) { return leavesDockStale(step); });
    // All three come before tavrasDock in the quit order, since that step is last.
    EXPECT_EQ(stale, (std::vector { SystemRestoreStep::folderIcons, SystemRestoreStep::appIcons, SystemRestoreStep::dockStyle }));

    using namespace RestoreOccasions;
    struct Case {
        RestoreOccasion occasion;
        bool quitting, helper, icons;
    };
    // No occasion is both quitting and helper. Launch is neither, and is the one row that leaves
    // the icons alone.
    for (auto const& c : std::vector<Case> { { RestoreOccasion::quit, true, false, true }, { RestoreOccasion::everything, true, false, true },
             { RestoreOccasion::launch, false, false, false }, { RestoreOccasion::leftBehind, false, true, true },
             { RestoreOccasion::removed, false, true, true } }) {
        SCOPED_TRACE(static_cast<int>(c.occasion));
        EXPECT_EQ(isQuitting(c.occasion), c.quitting);
        EXPECT_EQ(isHelper(c.occasion), c.helper);
        EXPECT_EQ(putsIconsBack(c.occasion), c.icons);
    }
}
