/*
 * Checks where a preview panel sits beside its dock tile, and what its header says. The frame
 * comes first, and reach then stretches that frame to the screen edge behind the tile, so that the
 * two form one area without a gap.
 */
#include "TavraKit/PreviewPlacement.hpp"
#include "TavraKit/WindowPreviewHeader.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(PreviewPlacement, PanelBesideItsTileKeptOnScreen)
{
    DockRect const screen { 0, 0, 1440, 900 };
    struct Case {
        char const* name;
        double width, height;
        DockRect anchor;
        DockOrientation edge;
        DockRect frame;
        DockRect reach;
    };
    using enum DockOrientation;
    // The panel is centred on the tile, 8 away from it, then clamped to a margin of 8. At the
    // bottom, 600 + 32 - 150 = 482 fits, but 100 + 32 - 150 = -18 becomes 8.
    Case const cases[] = {
        { "bottom, pushed right to the margin", 300, 200, { 100, 0, 64, 64 }, bottom, { 8, 72, 300, 200 }, { 8, 0, 300, 272 } },
        { "bottom, centred", 300, 200, { 600, 0, 64, 64 }, bottom, { 482, 72, 300, 200 }, { 482, 0, 300, 272 } },
        { "bottom, pushed left", 300, 200, { 1400, 0, 40, 64 }, bottom, { 1132, 72, 300, 200 }, { 1132, 0, 300, 272 } },
        { "left, centred", 240, 180, { 0, 400, 64, 64 }, left, { 72, 342, 240, 180 }, { 0, 342, 312, 180 } },
        { "left, kept below the top", 240, 180, { 0, 830, 64, 64 }, left, { 72, 712, 240, 180 }, { 0, 712, 312, 180 } },
        { "right, kept above the bottom", 240, 180, { 1376, 10, 64, 64 }, right, { 1128, 8, 240, 180 }, { 1128, 8, 312, 180 } },
        { "taller than the screen: the upper bound wins", 240, 1000, { 0, 400, 64, 64 }, left, { 72, 900 - 1000 - 8, 240, 1000 }, { 0, -108, 312, 1000 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const frame = PreviewPlacement::frame(c.width, c.height, c.anchor, c.edge, screen, 8);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(PreviewPlacement::reach(frame, c.anchor, c.edge), c.reach);
    }
}

TEST(WindowPreviewHeader, TitleOrAppWithItsTabs)
{
    struct Case {
        char const* title;
        char const* app;
        int tabs;
        char const* header;
    };
    // From two tabs on, the app name and the count replace the title; otherwise the title is used,
    // or the app name if it is empty.
    Case const cases[] = {
        { "Notes", "Notes", 1, "Notes" },
        { "", "Notes", 0, "Notes" },
        { "Inbox", "Mail", 3, "Mail \u2014 3 tabs" },
        { "Inbox", "", 2, "2 tabs" },
        { "", "", 1, "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(WindowPreviewHeader::text(c.title, c.app, c.tabs), c.header);
    }
}
