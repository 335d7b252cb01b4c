#include "TavraKit/Moments/IconCardHover.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(IconCardHover, StayingOnTheIconTheCardOrTheBridge)
{
    DockRect const icon { 100, 800, 30, 22 };
    DockRect const below { 60, 600, 200, 180 };
    DockRect const above { 60, 850, 200, 180 };
    EXPECT_EQ(IconCardHover::entering(icon), (DockRect { 96, 796, 38, 30 }));
    EXPECT_EQ(IconCardHover::bridge(icon, below), (DockRect { 60, 780, 200, 16 }));

    struct Case {
        char const* name;
        double x, y;
        std::optional<DockRect> card;
        bool stays;
    };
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
