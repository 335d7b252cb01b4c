/*
 * Fixes how the choice of Dock widgets is read, kept and written. A whole DockWidgets object reads
 * tolerantly, while a kind or an end decoded by itself fails on an unknown text. Kinds are held
 * once each and in enumeration order however they came in, so neither equality nor the written
 * JSON depends on the order of choosing.
 */
#include "TavraKit/DockWidgets.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Widgets/DockWidgetTile.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Kind = DockWidgetKind;
using End = DockWidgets::End;

TEST(DockWidgets, ReadsTolerantlyIntoEnumerationOrder)
{
    struct Case {
        char const* json;
        std::vector<Kind> kinds;
        End end;
    };
    // An unknown text drops out alone, so "memory" goes and battery and clock stay. An element
    // that is no text costs the whole list, as in ["clock",3]. A bad end falls back to End::end
    // and leaves the kinds as read.
    for (auto const& c : std::vector<Case> {
             { R"({"kinds":["battery","clock","clock","memory"],"end":"both"})", { Kind::clock, Kind::battery }, End::both },
             { R"({"kinds":"clock"})", {}, End::end },
             { R"({"kinds":["clock",3]})", {}, End::end },
             { R"({"kinds":null,"end":"start"})", {}, End::start },
             { R"({"kinds":["Clock","date"],"end":"START"})", { Kind::date }, End::end },
             { R"({"end":7})", {}, End::end },
             { R"({})", {}, End::end },
         }) {
        SCOPED_TRACE(c.json);
        auto widgets = platform::decodeJson<DockWidgets>(c.json);
        EXPECT_EQ(widgets.kinds(), c.kinds);
        EXPECT_EQ(widgets.end, c.end);
    }
    // The tolerance covers what is inside the object; an array or a bare text in its place still
    // fails.
    test::expectDecodingFailure<DockWidgets>("[]");
    test::expectDecodingFailure<DockWidgets>("\"clock\"");
}

TEST(DockWidgets, WritesBothKeysInFixedOrder)
{
    EXPECT_EQ(platform::encodeJson(platform::decodeJson<DockWidgets>("{}")), R"({"kinds":[],"end":"end"})");
    DockWidgets widgets({ Kind::weather, Kind::date, Kind::weather }, End::start);
    EXPECT_EQ(widgets.kinds(), (std::vector<Kind> { Kind::date, Kind::weather }));
    EXPECT_EQ(platform::encodeJson(widgets), R"({"kinds":["date","weather"],"end":"start"})");
    EXPECT_EQ(widgets, (DockWidgets({ Kind::date, Kind::weather }, End::start)));
}

TEST(DockWidgets, SingleKindsReadStrictly)
{
    EXPECT_EQ(platform::decodeJson<Kind>("\"cpu\""), Kind::cpu);
    test::expectDecodingFailure<Kind>("\"memory\"", "No DockWidgetKind \"memory\"");
    test::expectDecodingFailure<End>("\"middle\"", "No End \"middle\"");
}

TEST(DockWidgets, EachKindShowsItsWidgetKind)
{
    EXPECT_EQ(widgetKind(Kind::clock), WidgetKind::clock);
    EXPECT_EQ(widgetKind(Kind::date), WidgetKind::calendar);
    EXPECT_EQ(widgetKind(Kind::weather), WidgetKind::weather);
    EXPECT_EQ(widgetKind(Kind::cpu), WidgetKind::cpu);
    EXPECT_EQ(widgetKind(Kind::battery), WidgetKind::battery);
}
