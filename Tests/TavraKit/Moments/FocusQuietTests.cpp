/*
 * Checks when a moment may appear while a Focus is on and when the focus timer dims. The first
 * test fixes the text for each access state. The second passes settings, kind, access and Focus
 * reading through shows, then asks quietsDuringFocus about the settings alone. The last runs a
 * table through FocusDimRule::dims.
 */
#include "TavraKit/FocusDimRule.hpp"
#include "TavraKit/Moments/FocusAccess.hpp"
#include "TavraKit/Moments/MomentSettings.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(FocusAccess, Reasons)
{
    EXPECT_EQ(reason(FocusAccess::unavailable), "This copy of Tavras can't read Focus.");
    EXPECT_EQ(reason(FocusAccess::denied), "Allow Tavras in Privacy & Security \u203a Focus.");
    // Nothing was refused in these two states, so there is no text at all, which is distinct from
    // an empty string.
    EXPECT_EQ(reason(FocusAccess::notAsked), std::nullopt);
    EXPECT_EQ(reason(FocusAccess::allowed), std::nullopt);
}

TEST(FocusQuiet, MomentsHeldBackDuringAFocus)
{
    struct Case {
        char const* name;
        MomentSettings settings;
        MomentKind kind;
        FocusAccess access;
        // An empty value means the Focus state is unknown. It counts as no Focus, so music still
        // shows.
        std::optional<bool> focused;
        bool shows;
    };
    MomentSettings const quiet;
    MomentSettings loud;
    loud.quietDuringFocus = false;
    MomentSettings hidingCountdowns;
    hidingCountdowns.hiddenKinds = { MomentKind::countdown };
    // Holding back takes several conditions at once: quietDuringFocus on, access allowed, focused
    // true, and a kind that is not exempt. Music meets them all and is held back, while a
    // countdown, focus timer or drop passes. Without allowed access a focused value of true has no
    // effect, as in the battery row. The hidden countdown shows that hiddenKinds applies even to
    // an exempt kind.
    for (auto const& c : std::vector<Case> {
             { "music during a Focus", quiet, MomentKind::music, FocusAccess::allowed, true, false },
             { "music, quiet off", loud, MomentKind::music, FocusAccess::allowed, true, true },
             { "music, Focus unknown", quiet, MomentKind::music, FocusAccess::allowed, std::nullopt, true },
             { "music, no Focus", quiet, MomentKind::music, FocusAccess::allowed, false, true },
             { "countdown is the person's", quiet, MomentKind::countdown, FocusAccess::allowed, true, true },
             { "hidden countdown", hidingCountdowns, MomentKind::countdown, FocusAccess::allowed, true, false },
             { "focus timer", quiet, MomentKind::focus, FocusAccess::allowed, true, true },
             { "drop", quiet, MomentKind::drop, FocusAccess::allowed, true, true },
             { "battery, access denied", quiet, MomentKind::battery, FocusAccess::denied, true, true },
             { "download, not asked", quiet, MomentKind::download, FocusAccess::notAsked, true, true },
             { "disk, unavailable", quiet, MomentKind::disk, FocusAccess::unavailable, true, true },
             { "menu bar during a Focus", quiet, MomentKind::menuBar, FocusAccess::allowed, true, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.shows(c.kind, c.access, c.focused), c.shows);
    }
    MomentSettings off;
    off.isEnabled = false;
    // No Focus is on here, so quieting can't explain the result: isEnabled being false is enough
    // to stop every kind.
    for (auto const kind : platform::allCases<MomentKind>())
        EXPECT_FALSE(off.shows(kind, FocusAccess::allowed, false)) << platform::rawValue(kind);
    EXPECT_TRUE(quiet.quietsDuringFocus(FocusAccess::allowed));
    EXPECT_FALSE(quiet.quietsDuringFocus(FocusAccess::denied));
    EXPECT_FALSE(loud.quietsDuringFocus(FocusAccess::allowed));
}

TEST(FocusDimRule, DimsOnlyDuringRunningWork)
{
    using Phase = FocusTimer::Phase;
    struct Case {
        bool enabled;
        Phase phase;
        bool paused, suspended, dims;
    };
    // The first row is the one that dims. Each later row changes a single input from it, so a
    // failure points at that input.
    for (auto const& c : std::vector<Case> {
             { true, Phase::work, false, false, true },
             { false, Phase::work, false, false, false },
             { true, Phase::work, true, false, false },
             { true, Phase::work, false, true, false },
             { true, Phase::shortBreak, false, false, false },
             { true, Phase::longBreak, false, false, false },
             { true, Phase::idle, false, false, false },
         }) {
        SCOPED_TRACE(testing::Message() << platform::rawValue(c.phase) << c.enabled << c.paused << c.suspended);
        EXPECT_EQ(FocusDimRule::dims(c.enabled, c.phase, c.paused, c.suspended), c.dims);
    }
}
