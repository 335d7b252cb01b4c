/*
 * Turns zone identifiers into city names, decides where a widget spot goes once a drag has
 * settled, and merges the stat needs of several viewers into one set of kinds and one interval.
 * The first two tests are plain tables of input and result. The last one carries a single
 * subscriptions object through a run of calls, so each expectation there depends on the calls
 * above it.
 */
#include "TavraKit/Widgets/StatSubscriptions.hpp"
#include "TavraKit/Widgets/WidgetSettle.hpp"
#include "TavraKit/Widgets/WorldCities.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Kind = WidgetKind;

TEST(WorldCities, NamesForZones)
{
    // Stops here on a wrong count, since front() and back() need a list that is not empty.
    ASSERT_EQ(WorldCities::all().size(), 33u);
    EXPECT_EQ(WorldCities::all().front(), (WorldCities::City { "Honolulu", "Pacific/Honolulu" }));
    EXPECT_EQ(WorldCities::all().back(), (WorldCities::City { "Auckland", "Pacific/Auckland" }));
    struct Case {
        char const* zone;
        char const* name;
    };
    // "Asia/Kolkata" gives "Mumbai", so a listed name wins over the last part of the path.
    // Trailing slashes are skipped, letter case is left as it came, and text with no part to take,
    // such as "//", comes back unchanged.
    for (auto const& c : std::vector<Case> {
             { "America/Argentina/Buenos_Aires", "Buenos Aires" },
             { "Asia/Kolkata", "Mumbai" },
             { "America/Sao_Paulo", "S\u00E3o Paulo" },
             { "Atlantic/Reykjavik", "Reykjav\u00EDk" },
             { "America/Port_of_Spain", "Port of Spain" },
             { "Europe/Kyiv", "Kyiv" },
             { "UTC", "UTC" },
             { "", "" },
             { "//", "//" },
             { "Europe/Kyiv/", "Kyiv" },
             { "europe/london", "london" },
         }) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(WorldCities::name(c.zone), c.name);
    }
}

TEST(WidgetSettle, Settling)
{
    // Differs from the current spots below in place and in display or free flag, so a result shows
    // which parts were taken from it.
    auto const laid = WidgetSpot::make("D2", 0.3, 0.4, true);
    struct Case {
        char const* name;
        std::optional<WidgetSpot> current;
        std::optional<WidgetSpot> expected;
    };
    // An expected nullopt means the widget stays put. On the main display just x and y are taken
    // over: "D2" and the free flag are dropped.
    for (auto const& c : std::vector<Case> {
             { "no spot yet takes the laid spot, free or not", std::nullopt, laid },
             { "free stays", WidgetSpot::make("D1", 0.1, 0.1, true), std::nullopt },
             { "main display keeps no display", WidgetSpot::make(std::nullopt, 0.1, 0.1), WidgetSpot::make(std::nullopt, 0.3, 0.4) },
             { "connected display takes the laid spot", WidgetSpot::make("D1", 0.1, 0.1), laid },
             { "disconnected display stays", WidgetSpot::make("D9", 0.1, 0.1), std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetSettle::settling(c.current, laid, { "D1", "D2" }), c.expected);
    }
    // Landing without the free flag leaves it absent rather than false, as make() does.
    EXPECT_EQ(WidgetSettle::landed("D", 0.5, 0.25, false), WidgetSpot::make("D", 0.5, 0.25));
    EXPECT_EQ(WidgetSettle::landed("D", 0.5, 0.25, true).free, true);
    // A spot with no display counts as on the main one even when that is unknown; a named display
    // must match exactly, letter case included.
    EXPECT_TRUE(WidgetSettle::isOnMain(WidgetSpot::make(std::nullopt, 0, 0), std::nullopt));
    EXPECT_FALSE(WidgetSettle::isOnMain(WidgetSpot::make("D", 0, 0), std::nullopt));
    EXPECT_TRUE(WidgetSettle::isOnMain(WidgetSpot::make("D", 0, 0), "D"));
    EXPECT_FALSE(WidgetSettle::isOnMain(WidgetSpot::make("D", 0, 0), "d"));
}

TEST(StatSubscriptions, OneScheduleForAllViewers)
{
    StatSubscriptions subscriptions;
    EXPECT_TRUE(subscriptions.isEmpty());
    EXPECT_EQ(subscriptions.interval(), std::nullopt);
    // A clock needs no stats, so cpu alone is left, and the interval of 0.2 is raised to the floor
    // of 0.5.
    subscriptions.set("a", { Kind::clock, Kind::cpu }, 0.2);
    EXPECT_EQ(subscriptions.kinds(), std::set { Kind::cpu });
    EXPECT_EQ(subscriptions.interval(), 0.5);
    // Setting a viewer again replaces its entry, so cpu is gone. Shared kinds merge and the
    // shortest interval wins: 2 out of 2 and 5.
    subscriptions.set("a", { Kind::memory }, 2);
    subscriptions.set("b", { Kind::battery, Kind::memory }, 5);
    EXPECT_EQ(subscriptions.kinds(), (std::set { Kind::memory, Kind::battery }));
    EXPECT_EQ(subscriptions.interval(), 2);
    // Weather adds no stat kind, yet its interval of 1 still counts towards the shortest.
    subscriptions.set("weather", { Kind::weather }, 1);
    EXPECT_FALSE(subscriptions.isEmpty());
    EXPECT_EQ(subscriptions.interval(), 1);
    EXPECT_EQ(subscriptions.kinds(), (std::set { Kind::memory, Kind::battery }));
    subscriptions.remove("weather");
    subscriptions.remove("a");
    EXPECT_EQ(subscriptions.interval(), 5);
    subscriptions.remove("b");
    // Removing an unknown viewer does nothing, and the emptied object equals a fresh one.
    subscriptions.remove("unknown");
    EXPECT_TRUE(subscriptions.isEmpty());
    EXPECT_EQ(subscriptions.interval(), std::nullopt);
    EXPECT_EQ(subscriptions, StatSubscriptions {});

    // One kind that needs warming up is enough, whatever stands beside it.
    EXPECT_FALSE(StatSubscriptions::needsWarmUp({ Kind::memory, Kind::battery }));
    EXPECT_TRUE(StatSubscriptions::needsWarmUp({ Kind::battery, Kind::network }));
    EXPECT_TRUE(StatSubscriptions::needsWarmUp({ Kind::cpu }));
    EXPECT_TRUE(StatSubscriptions::needsWarmUp({ Kind::energyApps }));
}
