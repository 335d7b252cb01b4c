/*
 * Checks two parts of the menu bar: which card is open as clicks and pointer moves arrive, and
 * which rows the status menu shows. The cards keep one piece of state, the identifier of the open
 * card, and handle both changes it and returns the action for the caller to carry out. The menu
 * layout keeps no state here: a kind and a context go in, and sections of rows come out in display
 * order.
 */
#include "TavraKit/MenuBarCards.hpp"
#include "TavraKit/StatusMenuLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using Event = MenuBarCards::Event;
using Action = MenuBarCards::Action;

// Plays events in order and checks the returned action and the state after each one. The steps
// build on one another, so inserting or moving one changes what the later ones should expect.
TEST(MenuBarCards, Timelines)
{
    struct Step {
        Event event;
        std::optional<Action> action;
        std::optional<std::string> openID;
    };
    struct Timeline {
        char const* name;
        std::vector<Step> steps;
    };
    // Entering an item with the pointer only switches between cards; with none open it does
    // nothing, and neither does entering the item whose card is open. A click opens its card or
    // closes it if it is already open. Going from a to b returns a single open action, without a
    // close in between. A closed event clears the state and returns no action, since the card has
    // already gone, and a repeated one does no harm.
    for (auto const& timeline : std::vector<Timeline> {
             { "two clicks open and close",
                 {
                     { Event::clicked("cpu"), Action::open("cpu"), "cpu" },
                     { Event::clicked("cpu"), Action::close(), std::nullopt },
                 } },
             { "hovering with nothing open",
                 {
                     { Event::pointerEntered("cpu"), std::nullopt, std::nullopt },
                     { Event::pointerEntered("memory"), std::nullopt, std::nullopt },
                 } },
             { "switching while open",
                 {
                     { Event::clicked("a"), Action::open("a"), "a" },
                     { Event::pointerEntered("a"), std::nullopt, "a" },
                     { Event::pointerEntered("b"), Action::open("b"), "b" },
                     { Event::pointerEntered("a"), Action::open("a"), "a" },
                     { Event::clicked("b"), Action::open("b"), "b" },
                 } },
             { "closed elsewhere",
                 {
                     { Event::clicked("a"), Action::open("a"), "a" },
                     { Event::closed(), std::nullopt, std::nullopt },
                     { Event::pointerEntered("b"), std::nullopt, std::nullopt },
                     { Event::closed(), std::nullopt, std::nullopt },
                     { Event::clicked("b"), Action::open("b"), "b" },
                 } },
         }) {
        SCOPED_TRACE(timeline.name);
        // A fresh object for each timeline, so that a card left open by one does not turn the next
        // one's first pointer move into a switch.
        MenuBarCards cards;
        for (auto const& step : timeline.steps) {
            EXPECT_EQ(cards.handle(step.event), step.action);
            EXPECT_EQ(cards.openID, step.openID);
        }
    }
}

// Either argument of statusMenuKind being true gives the app menu; only two false ones give the
// quick menu.
TEST(StatusMenuLayout, Sections)
{
    using enum StatusMenuRow;
    EXPECT_EQ(statusMenuKind(false, true), StatusMenuKind::app);
    EXPECT_EQ(statusMenuKind(true, false), StatusMenuKind::app);
    EXPECT_EQ(statusMenuKind(false, false), StatusMenuKind::quick);
    using Sections = std::vector<std::vector<StatusMenuRow>>;
    // The two contexts are the extremes, with no flag set and with all three set. The flags add
    // rows inside existing sections: focus and companion in the quick menu, developer in the app
    // menu. The number of sections stays the same.
    StatusMenuContext const none {};
    StatusMenuContext const all { true, true, true };
    EXPECT_EQ(StatusMenuLayout::sections(StatusMenuKind::quick, none),
        (Sections { { nowShowing, countdowns, moments }, { scenes, pause }, { quickToggles, tools }, { settings } }));
    EXPECT_EQ(StatusMenuLayout::sections(StatusMenuKind::quick, all),
        (Sections { { nowShowing, focus, countdowns, moments }, { scenes, companion, pause }, { quickToggles, tools }, { settings } }));
    EXPECT_EQ(StatusMenuLayout::sections(StatusMenuKind::app, none), (Sections { { openApp }, { thisMac }, { checkForUpdates, reportProblem }, { quit } }));
    EXPECT_EQ(StatusMenuLayout::sections(StatusMenuKind::app, all),
        (Sections { { openApp }, { thisMac }, { checkForUpdates, reportProblem, developer }, { quit } }));
    // Raw values are the names of the rows and are matched by case, so Quit with a capital finds
    // nothing.
    EXPECT_EQ(platform::fromRawValue<StatusMenuRow>("checkForUpdates"), checkForUpdates);
    EXPECT_EQ(platform::fromRawValue<StatusMenuRow>("Quit"), std::nullopt);
    // Each entry pairs a key with its title. The order is checked too: Settings comes first and
    // Quit second.
    EXPECT_EQ(MenuKeyEquivalents::all[0].second, "Settings");
    EXPECT_EQ(MenuKeyEquivalents::all[1], (std::pair<std::string_view, std::string_view> { MenuKeyEquivalents::quit, "Quit" }));
    EXPECT_EQ(MenuKeyEquivalents::settings, ",");
}
