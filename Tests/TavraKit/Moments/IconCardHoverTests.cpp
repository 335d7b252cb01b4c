/*
 * Checks where the pointer may be to open an icon's card and keep it open, and how long each
 * change takes. IconCardHover supplies the rectangles and the timing, and IslandHover turns the
 * samples into open and close changes. The second test joins the two, feeding the open state back
 * into the choice of rectangle.
 */
#include "TavraKit/Moments/IconCardHover.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(IconCardHover, StayingOnTheIconTheCardOrTheBridge)
{
    DockRect const icon { 100, 800, 30, 22 };
    DockRect const below { 60, 600, 200, 180 };
    DockRect const above { 60, 850, 200, 180 };
    // The icon grows by 4 on each side: 100 becomes 96 and a width of 30 becomes 38.
    EXPECT_EQ(IconCardHover::entering(icon), (DockRect { 96, 796, 38, 30 }));
    // The bridge fills the gap from the card's top at 780 to the grown icon's bottom at 796, hence
    // a height of 16, and is as wide as the card.
    EXPECT_EQ(IconCardHover::bridge(icon, below), (DockRect { 60, 780, 200, 16 }));

    struct Case {
        char const* name;
        double x, y;
        std::optional<DockRect> card;
        bool stays;
    };
    // The bridge exists only together with a card, so (70, 790) counts with one and not without.
    // The card grows as well, which lets (57, 597) stay. At (261, 790) the pointer is past the
    // bridge's right edge at 260 and above the grown card.
    Case const cases[] = {
        { "on the grown icon's corner", 96, 796, std::nullopt, true },
        { "just outside the grown icon", 95.9, 796, std::nullopt, false },
        { "where the bridge would be, without a card", 70, 790, std::nullopt, false },
        { "on the bridge to a card below", 70, 790, below, true },
        { "on the grown card below", 57, 597, below, true },
        { "beside the bridge", 261, 790, below, false },
        { "crossing the gap to a card above", 200, 840, above, true },
        { "on the card above", 250, 1000, above, true },
        { "beyond the card above", 250, 1035, above, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconCardHover::staying(c.x, c.y, icon, c.card), c.stays);
    }
}

TEST(IconCardHover, OpensAndClosesWithTheCardsOwnTiming)
{
    DockRect const icon { 100, 800, 30, 22 };
    DockRect const card { 60, 600, 200, 180 };
    struct Step {
        double at;
        double x, y;
        std::optional<IslandHover::Change> change;
    };
    using enum IslandHover::Change;
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    // Leaving before the card opens restarts the wait, so 0.2 s after the first touch nothing
    // opens. Closing waits for the later of two times: opened at 0.15 and left at 0.16, the close
    // delay ends at 0.41 but the 0.3 s minimum ends at 0.45.
    Case const cases[] = {
        { "opens after resting 0.15 s", { { 0, 110, 810, std::nullopt }, { 0.1, 112, 810, std::nullopt }, { 0.15, 112, 810, open } } },
        { "a pass over the icon opens nothing", { { 0, 110, 810, std::nullopt }, { 0.1, 300, 810, std::nullopt }, { 0.2, 110, 810, std::nullopt } } },
        { "down the bridge onto the card it stays open",
            { { 0, 110, 810, std::nullopt }, { 0.15, 110, 810, open }, { 0.3, 70, 790, std::nullopt }, { 2.0, 150, 700, std::nullopt } } },
        { "closes 0.25 s after leaving",
            { { 0, 110, 810, std::nullopt }, { 0.15, 110, 810, open }, { 1.0, 500, 500, std::nullopt }, { 1.2, 500, 500, std::nullopt },
                { 1.25, 500, 500, close } } },
        { "never before 0.3 s open",
            { { 0, 110, 810, std::nullopt }, { 0.15, 110, 810, open }, { 0.16, 500, 500, std::nullopt }, { 0.41, 500, 500, std::nullopt },
                { 0.45, 500, 500, close } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        IslandHover hover { {}, IconCardHover::timing };
        for (auto const& step : c.steps) {
            SCOPED_TRACE(step.at);
            auto const entered = IconCardHover::entering(icon);
            bool const entering = entered.minX <= step.x && step.x <= entered.maxX() && entered.minY <= step.y && step.y <= entered.maxY();
            // The card is passed only while it is open, judged before this step's update.
            // Otherwise the bridge would count before there is a card to reach.
            std::optional<DockRect> const shown = hover.isOpen() ? std::optional(card) : std::nullopt;
            EXPECT_EQ(hover.update(entering, IconCardHover::staying(step.x, step.y, icon, shown), step.at), step.change);
        }
    }
}
