/*
 * Checks a single widget's rules from three sides: building and changing it, writing it as JSON,
 * and reading it back. The factory and the setters fit size, design and text to what the kind
 * allows. Reading applies the same limits and replaces bad values with defaults, so a damaged
 * entry still yields a usable widget, but an unreadable kind makes the whole entry fail. The
 * reading tests compare against widgets built by the factory, so they rely on its defaults, which
 * the first test checks in part.
 */
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TestSupport/DecodingFailure.hpp"
#include "Lettering.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace tavras;
using test::lettered;
using enum WidgetSize;
using Kind = WidgetKind;
using Design = WidgetDesign;

namespace {

// Matches the whole string against an upper-case version 4 UUID: the third group starts with 4,
// the fourth with 8, 9, A or B. A kept id from the input, such as "x", cannot pass.
bool isFreshID(std::string const& id)
{
    return std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"));
}

// Repeats a whole string, because the std::string fill constructor takes a single char and the
// pieces used here are several bytes long.
std::string repeated(std::string const& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

}

TEST(WidgetInstance, SettersKeepTheWidgetFitted)
{
    auto widget = WidgetInstance::make("n", Kind::note);
    EXPECT_EQ(widget.size(), small);
    EXPECT_EQ(widget.design(), Design::paper);
    // A note stops at large, so the request is lowered to the nearest allowed size instead of
    // being refused.
    widget.setSize(extraLarge);
    EXPECT_EQ(widget.size(), large);
    // An "e" with a combining accent is one character but two code points and three bytes. The
    // limit of 1000 counts characters, so 3000 bytes remain and no accent is cut from its letter.
    widget.setText(repeated("e\u0301", 1500));
    EXPECT_EQ(platform::characterCount(widget.text()), 1000u);
    EXPECT_EQ(widget.text(), repeated("e\u0301", 1000));

    // The factory applies the same limits as the setters: size lowered to large, a design foreign
    // to clocks replaced by analog, and text cut from 1001 to 1000.
    auto clock = WidgetInstance::make("c", Kind::clock, extraLarge, Design::gauge, std::nullopt, std::nullopt, repeated("x", 1001));
    EXPECT_EQ(clock.size(), large);
    EXPECT_EQ(clock.design(), Design::analog);
    EXPECT_EQ(clock.text().size(), 1000u);
    clock.setDesign(Design::gauge);
    EXPECT_EQ(clock.design(), Design::analog);
    // A new kind fits size and design only when they are next assigned.
    clock.setKind(Kind::weather);
    EXPECT_EQ(clock.size(), large);
    // Assigning the size to itself is enough to refit it: weather stops at medium.
    clock.setSize(clock.size());
    EXPECT_EQ(clock.size(), medium);
    EXPECT_EQ(WidgetInstance::make("w", Kind::weather, large).size(), medium);
    EXPECT_EQ(WidgetInstance::make("c", Kind::calendar).size(), medium);
}

TEST(WidgetInstance, SpotOfItsPlace)
{
    auto const spot = WidgetSpot::make("D", 0.1, 0.2);
    EXPECT_EQ(WidgetInstance::make("a", Kind::clock, {}, {}, {}, {}, {}, WidgetPlace::desktop(spot)).spot(), spot);
    EXPECT_EQ(WidgetInstance::make("a", Kind::clock).spot(), std::nullopt);
    // Built by hand, since dockRow() takes no spot; a spot left in a dock place must not be
    // reported.
    EXPECT_EQ(WidgetInstance::make("a", Kind::clock, {}, {}, {}, {}, {}, WidgetPlace { WidgetPlace::Kind::dockRow, spot }).spot(), std::nullopt);
}

TEST(WidgetInstance, TakingClockStyleKeepsItsPosition)
{
    auto clock = lettered(DesktopClock::Style::serif, DesktopClock::Position::center);
    // A value besides the style, to show that the whole lettering is taken over and not just its
    // style.
    clock.size = 2;
    auto widget = WidgetInstance::make("a", Kind::clock, {}, {}, {}, lettered(DesktopClock::Style::rounded, DesktopClock::Position::bottomRight));
    auto expected = clock;
    expected.position = DesktopClock::Position::bottomRight;
    EXPECT_EQ(widget.takingClockStyle(clock).lettering(), expected);
    EXPECT_EQ(widget.takingClockStyle(clock).id(), "a");
    // Without lettering of its own the widget has no position to keep, so the clock's position
    // comes along too.
    EXPECT_EQ(WidgetInstance::make("b", Kind::clock).takingClockStyle(clock).lettering(), clock);
}

TEST(WidgetInstance, Writing)
{
    struct Case {
        char const* name;
        WidgetInstance widget;
        char const* json;
    };
    // Only the card is set, yet the expected JSON lists radius, opacity, font and appearance with
    // their defaults; the unset accent is left out.
    auto const style = WidgetStyle { .card = WidgetStyle::Card::solid };
    for (auto const& c : std::vector<Case> {
             { "desktop without spot", WidgetInstance::make("a", Kind::cpu), R"({"id":"a","kind":"cpu","size":"small","design":"chart"})" },
             { "dock row", WidgetInstance::make("b", Kind::moon, medium, Design::disc, {}, {}, {}, WidgetPlace::dockRow()),
                 R"({"id":"b","kind":"moon","size":"medium","design":"disc","row":true,"dock":"end"})" },
             { "every field", WidgetInstance::make("c", Kind::note, large, Design::plain, style, DesktopClock {}, "hi", WidgetPlace::desktop(WidgetSpot::make("D", 0.5, 1, true))),
                 R"({"id":"c","kind":"note","size":"large","design":"plain","style":{"card":"solid","cornerRadius":20,"opacity":1,"font":"system","appearance":"auto"},)"
                 R"("lettering":{"style":"rounded","position":"center","color":"#FFFFFF","size":1,"showsDate":true,"showsWeather":false},"text":"hi","spot":{"display":"D","x":0.5,"y":1,"free":true}})" },
         }) {
        SCOPED_TRACE(c.name);
        // Compared as text, so key order and number form count as well: y is written as 1, not
        // 1.0. Absent optional fields are omitted rather than written as null.
        EXPECT_EQ(platform::encodeJson(c.widget), c.json);
        EXPECT_EQ(platform::decodeJson<WidgetInstance>(c.json), c.widget);
    }
}

TEST(WidgetInstance, ReadingRepairsAllButTheKind)
{
    // The accent that the former note design "rose" turns into. It fills in only where the stored
    // style has no accent, so the "lemon" case keeps its own blue.
    auto const rose = RGBAColor { 255, 92, 138, 255 };
    auto const blue = RGBAColor { 0, 0, 255, 255 };
    auto const desk = WidgetPlace::desktop();
    struct Case {
        char const* name;
        char const* json;
        WidgetInstance expected;
    };
    // For the place, a valid "dock" is enough to mean the dock row, even beside "row": false,
    // while an unknown one is ignored. Spot coordinates include both ends of 0 to 1: x = 1 is
    // kept, x = 2 drops the spot but leaves the widget on the desktop.
    for (auto const& c : std::vector<Case> {
             { "only a kind", R"({"id":"x","kind":"calendar"})", WidgetInstance::make("x", Kind::calendar) },
             { "size beyond the kind", R"({"id":"x","kind":"moon","size":"extraLarge"})", WidgetInstance::make("x", Kind::moon, medium) },
             { "unknown size and design", R"({"id":"x","kind":"cpu","size":"huge","design":"pie"})", WidgetInstance::make("x", Kind::cpu) },
             { "design of another kind", R"({"id":"x","kind":"clock","design":"gauge"})", WidgetInstance::make("x", Kind::clock) },
             { "former paper without style", R"({"id":"x","kind":"note","design":"rose"})",
                 WidgetInstance::make("x", Kind::note, {}, Design::paper, WidgetStyle { .accent = rose }) },
             { "former paper with a style without accent", R"({"id":"x","kind":"note","design":"rose","style":{"card":"solid"}})",
                 WidgetInstance::make("x", Kind::note, {}, Design::paper, WidgetStyle { .card = WidgetStyle::Card::solid, .accent = rose }) },
             { "former paper with an accent of its own", R"({"id":"x","kind":"note","design":"lemon","style":{"accent":"#0000FF"}})",
                 WidgetInstance::make("x", Kind::note, {}, Design::paper, WidgetStyle { .accent = blue }) },
             { "wrong types count as absent", R"({"id":"x","kind":"note","size":3,"design":[],"style":"glass","lettering":5,"text":7,"row":"yes","spot":"here"})",
                 WidgetInstance::make("x", Kind::note) },
             { "long text cut", nullptr, WidgetInstance::make("x", Kind::note, {}, {}, {}, {}, std::string(1000, 'a')) },
             { "row false, dock start", R"({"id":"x","kind":"clock","row":false,"dock":"start"})", WidgetInstance::make("x", Kind::clock, {}, {}, {}, {}, {}, WidgetPlace::dockRow()) },
             { "unknown dock end", R"({"id":"x","kind":"clock","dock":"both"})", WidgetInstance::make("x", Kind::clock) },
             { "spot off the display", R"({"id":"x","kind":"clock","spot":{"x":2,"y":0.5}})", WidgetInstance::make("x", Kind::clock, {}, {}, {}, {}, {}, desk) },
             { "spot kept", R"({"id":"x","kind":"clock","spot":{"x":1,"y":0}})",
                 WidgetInstance::make("x", Kind::clock, {}, {}, {}, {}, {}, WidgetPlace::desktop(WidgetSpot::make(std::nullopt, 1, 0))) },
             { "row wins over a spot", R"({"id":"x","kind":"clock","row":true,"spot":{"x":1,"y":0}})",
                 WidgetInstance::make("x", Kind::clock, {}, {}, {}, {}, {}, WidgetPlace::dockRow()) },
         }) {
        SCOPED_TRACE(c.name);
        // The null entry stands for the long-text case, whose JSON is built here with 1500 letters
        // and must come back with 1000.
        auto const json = c.json ? std::string(c.json) : R"({"id":"x","kind":"note","text":")" + std::string(1500, 'a') + "\"}";
        EXPECT_EQ(platform::decodeJson<WidgetInstance>(json), c.expected);
    }
}

TEST(WidgetInstance, FreshIDsAndUnreadableKinds)
{
    // A missing, empty or non-string id is replaced by a new one instead of failing the entry.
    for (auto const* json : { R"({"kind":"clock"})", R"({"id":"","kind":"clock"})", R"({"id":7,"kind":"clock"})" }) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(isFreshID(platform::decodeJson<WidgetInstance>(json).id()));
    }
    // A flag is one character made of two code points, eight bytes in UTF-8, so this id is 64
    // characters but 512 bytes. The id limit counts characters too.
    auto const long64 = repeated("\U0001F1EB\U0001F1F7", 64);
    EXPECT_EQ(platform::decodeJson<WidgetInstance>(R"({"kind":"clock","id":")" + long64 + "\"}").id(), long64);
    // One character over the limit gives a new id, not a shortened one; cutting could make two
    // long ids equal.
    EXPECT_TRUE(isFreshID(platform::decodeJson<WidgetInstance>(R"({"kind":"clock","id":")" + std::string(65, 'i') + "\"}").id()));

    // The kind has no default to fall back on: unknown, missing and null all fail, and so does
    // JSON that is not an object.
    test::expectDecodingFailure<WidgetInstance>(R"({"id":"x","kind":"radio"})", "No WidgetKind \"radio\"");
    test::expectDecodingFailure<WidgetInstance>(R"({"id":"x"})");
    test::expectDecodingFailure<WidgetInstance>(R"({"id":"x","kind":null})");
    test::expectDecodingFailure<WidgetInstance>(R"(["clock"])");
}
