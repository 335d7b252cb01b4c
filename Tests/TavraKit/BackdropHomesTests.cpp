/*
 * Checks how backdrop frames are matched to displays and resized. Each id keeps a home display,
 * and its frame is returned at its current position but with the home's size. A home moves to
 * another display only after the frame has been at that display for half a second, so the results
 * depend on the times and order of the reads. A change in the display list drops all homes.
 */
#include "TavraKit/BackdropHomes.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

DockRect const a { 0, 0, 1440, 900 };
DockRect const b { 1440, 0, 1920, 1080 };
DockRect const atA { 0, 0, 1440, 900 };
DockRect const atB { 1440, 0, 1440, 900 };
DockRect const nowhere { 700, 300, 1440, 900 };

}

TEST(BackdropHomes, HomesMoveAfterHalfASecondAway)
{
    struct Read {
        double now;
        DockRect frame;
        DockRect fitted;
        std::optional<DockRect> home;
    };
    struct Case {
        char const* name;
        std::vector<Read> reads;
    };
    // The frame sits at the second display in both cases; only the size tells whether the home has
    // moved. Until then it keeps the 1440 × 900 of the first display.
    DockRect const atBSizedA { 1440, 0, 1440, 900 };
    DockRect const atBSizedB { 1440, 0, 1920, 1080 };
    // The wait must be unbroken. Being seen between displays at 10.2 restarts it, so the count
    // begins again at 10.6, is only 0.4 seconds old at 11.0 and completes at 11.1. Returning home
    // restarts it as well. A 300 × 300 frame is passed through unchanged and ignored by the count,
    // so the move still comes at 10.5.
    Case const cases[] = {
        { "stays 0.5 s at B",
            {
                { 9.0, atA, a, a },
                { 10.0, atB, atBSizedA, a },
                { 10.4, atB, atBSizedA, a },
                { 10.5, atB, atBSizedB, b },
            } },
        { "seen nowhere in between",
            {
                { 9.0, atA, a, a },
                { 10.0, atB, atBSizedA, a },
                { 10.2, nowhere, { 700, 300, 1440, 900 }, a },
                { 10.6, atB, atBSizedA, a },
                { 11.0, atB, atBSizedA, a },
                { 11.1, atB, atBSizedB, b },
            } },
        { "back home in between",
            {
                { 9.0, atA, a, a },
                { 10.0, atB, atBSizedA, a },
                { 10.3, atA, a, a },
                { 10.6, atB, atBSizedA, a },
            } },
        { "small frames neither advance nor reset",
            {
                { 9.0, atA, a, a },
                { 10.0, atB, atBSizedA, a },
                { 10.2, { 1440, 0, 300, 300 }, { 1440, 0, 300, 300 }, a },
                { 10.5, atB, atBSizedB, b },
            } },
        { "first seen nowhere: fitted",
            {
                { 1.0, { 0, 0, 1400, 870 }, a, a },
                { 2.0, { 5000, 0, 1400, 870 }, { 5000, 0, 1440, 900 }, a },
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh homes, since its times start again and an earlier home would
        // decide the first read.
        BackdropHomes homes;
        for (auto const& read : c.reads) {
            SCOPED_TRACE(read.now);
            EXPECT_EQ(homes.fitted({ { 7, read.frame } }, { a, b }, read.now), std::vector<DockRect> { read.fitted });
            EXPECT_EQ(homes.home(7), read.home);
        }
    }
}

TEST(BackdropHomes, ANewDisplayListForgetsEveryHome)
{
    BackdropHomes homes;
    (void)homes.fitted({ { 1, atA }, { 2, { 1440, 0, 1920, 1080 } } }, { a, b }, 0);
    EXPECT_EQ(homes.home(1), a);
    EXPECT_EQ(homes.home(2), b);
    (void)homes.fitted({}, { b, a }, 1);
    // The same two displays in another order already count as a new list.
    EXPECT_EQ(homes.home(1), std::nullopt);
    EXPECT_EQ(homes.home(2), std::nullopt);
    auto const small = homes.fitted({ { 3, { 9000, 0, 1000, 300 } } }, { b, a }, 2);
    // A small frame seen for the first time, far from either display, is also returned as it came.
    EXPECT_EQ(small, (std::vector<DockRect> { DockRect { 9000, 0, 1000, 300 } }));
}
