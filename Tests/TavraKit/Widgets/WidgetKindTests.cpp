/*
 * Pins the fixed facts about widgets: which sizes and designs each kind allows, what it falls back
 * to, how it is titled and where it is offered. The fitting functions checked here decide what a
 * widget ends up with when it asks for something its kind lacks. The last two tests cover the
 * texts designs are stored under, as opposed to their titles, and how a place compares and
 * describes itself. A new kind or design needs its row or count updated here.
 */
#include "TavraKit/Widgets/DockEnd.hpp"
#include "TavraKit/Widgets/WidgetKind.hpp"
#include "TavraKit/Widgets/WidgetPlace.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using enum WidgetSize;
using Kind = WidgetKind;
using Design = WidgetDesign;

TEST(WidgetKind, Facts)
{
    struct Case {
        Kind kind;
        char const* title;
        std::vector<WidgetSize> sizes;
        WidgetSize defaultSize;
        Design defaultDesign;
        bool isSystemStat;
    };
    // Each row gives title, sizes in ascending order, default size, default design and whether it
    // is a system stat. The default need not be the smallest size: calendar starts at medium
    // although it allows small.
    for (auto const& c : std::vector<Case> {
             { Kind::clock, "Clock", { small, medium, large }, small, Design::analog, false },
             { Kind::calendar, "Calendar", { small, medium, large, extraLarge }, medium, Design::today, false },
             { Kind::worldClocks, "World Clocks", { small, medium, large, extraLarge }, medium, Design::faces, false },
             { Kind::weather, "Weather", { small, medium }, small, Design::current, false },
             { Kind::moon, "Moon", { small, medium }, small, Design::current, false },
             { Kind::progress, "Day and Year", { small, medium }, medium, Design::bars, false },
             { Kind::quote, "Kind Word", { small, medium, large }, medium, Design::current, false },
             { Kind::note, "Note", { small, medium, large }, small, Design::paper, false },
             { Kind::countdowns, "Countdowns", { small, medium, large }, medium, Design::number, false },
             { Kind::focus, "Focus Timer", { small, medium }, small, Design::number, false },
             { Kind::cpu, "CPU", { small, medium, large }, small, Design::chart, true },
             { Kind::gpu, "GPU", { small, medium, large }, small, Design::chart, true },
             { Kind::memory, "Memory", { small, medium }, small, Design::gauge, true },
             { Kind::battery, "Battery", { small, medium }, small, Design::gauge, true },
             { Kind::network, "Network", { small, medium }, small, Design::chart, true },
             { Kind::disk, "Disk", { small, medium }, small, Design::gauge, true },
             { Kind::energyApps, "Energy-Heavy Apps", { small, medium, large }, small, Design::bars, true },
             { Kind::nowPlaying, "Now Playing", { small, medium, large }, medium, Design::artwork, false },
         }) {
        // Names the row in any failure message, since the checks below are the same for all kinds.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(title(c.kind), c.title);
        auto const allowed = sizes(c.kind);
        // Copied into a vector so that contents and order are compared with the row, whatever
        // range type sizes returns.
        EXPECT_EQ(std::vector<WidgetSize>(allowed.begin(), allowed.end()), c.sizes);
        // Begin and end come from separate calls, so sizes must return a view of storage that
        // outlives the call. Returning a new container each time would make this range invalid.
        EXPECT_EQ(std::vector<WidgetSize>(sizes(c.kind, WidgetSurface::dock).begin(), sizes(c.kind, WidgetSurface::dock).end()), c.sizes);
        EXPECT_EQ(defaultSize(c.kind), c.defaultSize);
        EXPECT_EQ(defaultDesign(c.kind), c.defaultDesign);
        // No design asked for gives the default, the same result as a design the kind lacks.
        EXPECT_EQ(fitting(c.kind, std::nullopt), c.defaultDesign);
        EXPECT_EQ(isSystemStat(c.kind), c.isSystemStat);
        // Every kind allows small, so it stays small even where the default is medium; fitting
        // replaces a size only if it is not allowed.
        EXPECT_EQ(fitting(c.kind, small), small);
        // Former paper colours belong to no kind.
        for (auto design : designs(c.kind))
            EXPECT_TRUE(design != Design::lemon && design != Design::rose && design != Design::mint && design != Design::sky);
    }
}

TEST(WidgetKind, FittingSizesAndDesigns)
{
    // A size that is too large drops to the largest the kind has: weather ends at medium from both
    // large and extraLarge, clock at large.
    EXPECT_EQ(fitting(Kind::weather, extraLarge), medium);
    EXPECT_EQ(fitting(Kind::weather, large), medium);
    EXPECT_EQ(fitting(Kind::clock, extraLarge), large);
    EXPECT_EQ(fitting(Kind::calendar, extraLarge), extraLarge);
    // Designs have no order to step down through, so a foreign one goes straight to the kind's
    // default.
    EXPECT_EQ(fitting(Kind::network, Design::gauge), Design::chart);
    EXPECT_EQ(fitting(Kind::focus, Design::rings), Design::rings);
    // Fitting alone turns a former paper colour into plain paper; keeping the colour as an accent
    // is a matter for reading a stored widget.
    EXPECT_EQ(fitting(Kind::note, Design::lemon), Design::paper);
    EXPECT_EQ(fitting(Kind::clock, Design::sceneClock), Design::sceneClock);
}

TEST(WidgetKind, SizeTitlesAndOffers)
{
    // The two kinds checked here with four sizes use short labels, while clock, with three, spells
    // the size out.
    EXPECT_EQ(sizeSegmentTitle(Kind::worldClocks, large), "L");
    EXPECT_EQ(sizeSegmentTitle(Kind::calendar, extraLarge), "XL");
    EXPECT_EQ(sizeSegmentTitle(Kind::clock, large), "Large");
    EXPECT_EQ(title(extraLarge), "Extra Large");
    // Column and row spans in order of size: 1 by 1, 2 by 1, 2 by 2 and 4 by 2. The grid's pixel
    // sizes follow from them, so a medium is two cells and one gap wide.
    EXPECT_EQ((std::vector { columns(small), rows(small), columns(medium), rows(medium), columns(large), rows(large), columns(extraLarge), rows(extraLarge) }),
        (std::vector { 1, 1, 2, 1, 2, 2, 4, 2 }));

    // The false stands for a machine without a battery: of the 18 kinds in the table above just
    // the battery widget goes, leaving 17.
    auto const withoutBattery = WidgetKinds::offered(WidgetSurface::dock, false);
    EXPECT_EQ(withoutBattery.size(), 17u);
    EXPECT_EQ(std::count(withoutBattery.begin(), withoutBattery.end(), Kind::battery), 0);
    auto const all = platform::allCases<WidgetKind>();
    // With a battery nothing is filtered, and the order is that of the enum's cases.
    EXPECT_EQ(WidgetKinds::offered(WidgetSurface::desktop, true), std::vector<WidgetKind>(all.begin(), all.end()));

    // Here the flag adds the dock as a second surface, always after the desktop; without it a kind
    // is offered on the desktop alone.
    EXPECT_EQ(offeredSurfaces(Kind::cpu, false), std::vector { WidgetSurface::desktop });
    EXPECT_EQ(offeredSurfaces(Kind::cpu, true), (std::vector { WidgetSurface::desktop, WidgetSurface::dock }));
    // Asking with a place or with its surface must give the same answer.
    EXPECT_TRUE(supports(Kind::note, WidgetPlace::dockRow()));
    EXPECT_TRUE(supports(Kind::note, WidgetSurface::dock));
}

TEST(WidgetDesign, StoredTextsAndTitles)
{
    auto const all = platform::allCases<WidgetDesign>();
    // An assertion that ends the test, because front and back below need a non-empty list.
    ASSERT_EQ(all.size(), 28u);
    EXPECT_EQ(platform::rawValue(all.front()), "analog");
    EXPECT_EQ(platform::rawValue(all.back()), "compact");
    // The title is spelt differently from the stored text "centered". Titles can be reworded
    // freely, but changing a raw value would make saved widgets lose their design.
    EXPECT_EQ(title(Design::centered), "Centred");
    EXPECT_EQ(title(Design::paper), "Accent Colour");
    EXPECT_EQ(title(Design::faces), "Clock Faces");
    EXPECT_EQ(title(Design::compact), "Compact");
    EXPECT_EQ(platform::fromRawValue<WidgetDesign>("Centred"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<WidgetDesign>("centered"), Design::centered);
    EXPECT_EQ(platform::rawValue(DockEnd::start), "start");
    // An unknown text gives nullopt instead of an error, which lets a reader treat it as absent.
    EXPECT_EQ(platform::fromRawValue<DockEnd>("both"), std::nullopt);
}

TEST(WidgetPlace, EqualityAndDescription)
{
    auto const main = WidgetSpot::make("main", 0.5, 0.5);
    auto const other = WidgetSpot::make("side", 0.5, 0.5);
    // A spot has no meaning in the dock, so equality ignores it there; on the desktop, having a
    // spot or not makes two places differ.
    EXPECT_EQ(WidgetPlace::dockRow(), (WidgetPlace { WidgetPlace::Kind::dockRow, main }));
    EXPECT_NE(WidgetPlace::desktop(), WidgetPlace::desktop(main));
    EXPECT_NE(WidgetPlace::desktop(), WidgetPlace::dockRow());
    EXPECT_EQ(WidgetPlace::dockRow().surface(), WidgetSurface::dock);
    EXPECT_EQ(WidgetPlace::desktop(main).surface(), WidgetSurface::desktop);

    struct Case {
        char const* name;
        WidgetPlace place;
        std::optional<std::string> mainDisplay;
        char const* expected;
    };
    // A spot that names no display counts as the main one. One that names a display is compared
    // with the main display's name, so when that name is unknown even "main" reads as another
    // display.
    for (auto const& c : std::vector<Case> {
             { "dock", WidgetPlace::dockRow(), "main", "In the Dock" },
             { "no spot", WidgetPlace::desktop(), std::nullopt, "On the desktop" },
             { "spot without display", WidgetPlace::desktop(WidgetSpot::make(std::nullopt, 0, 0)), "main", "On the desktop" },
             { "main display", WidgetPlace::desktop(main), "main", "On the desktop" },
             { "other display", WidgetPlace::desktop(other), "main", "On another display" },
             { "no main display known", WidgetPlace::desktop(main), std::nullopt, "On another display" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.place.description(c.mainDisplay), c.expected);
    }
}
