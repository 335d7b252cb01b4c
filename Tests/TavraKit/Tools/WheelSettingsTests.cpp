/*
 * Checks the wheel's settings from three sides: the JSON they are stored as and how faults in it
 * are read, the colour each slice ends up with, and the arithmetic of moving an item within a
 * list. Reading goes through one decode helper, and small builders assemble the JSON so that a
 * case can swap one slice of ten for a damaged one. The reading cases show three grades of fault:
 * one costs a single slice or field, one empties the whole list, and one fails the decode.
 */
#include "TavraKit/Tools/WheelOrder.hpp"
#include "TavraKit/Tools/WheelSettings.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Target = WheelSlice::Target;

namespace {

WheelSettings read(std::string const& json) { return platform::decodeJson<WheelSettings>(json); }

// An empty target falls back to "S" plus the number, so sliceJSON(3) names the shortcut S3. An
// empty name therefore cannot be asked for here, and a test that needs one has to patch the text
// afterwards.
std::string sliceJSON(int n, std::string const& target = "")
{
    return R"({"id":"s)" + std::to_string(n) + R"(","target":{"shortcut":{"name":")" + (target.empty() ? "S" + std::to_string(n) : target)
        + R"("}},"symbol":"star"})";
}

std::string slicesJSON(std::vector<std::string> const& slices)
{
    std::string list = R"({"slices":[)";
    for (std::size_t i = 0; i < slices.size(); ++i)
        list += (i ? "," : "") + slices[i];
    return list + "]}";
}

}

TEST(WheelSettings, StoredForm)
{
    WheelSettings s;
    EXPECT_EQ(s.hotKey, (HotKeyCombo { 13, { HotKeyCombo::Modifiers::control, HotKeyCombo::Modifiers::option } }));
    s.enabled = true;
    s.slices = { { "a", Target::quickAction("Q1"), "bolt", std::nullopt }, { "b", Target::shortcut("Morning"), "sun.max", RGBAColor { 1, 2, 3, 4 } } };
    auto const json = platform::encodeJson(s);
    // The text is pinned whole, so key order counts. Control and option together are written as 3,
    // a slice without a colour leaves the key out instead of writing null, and the channels 1, 2,
    // 3, 4 become two hex digits each.
    EXPECT_EQ(json, R"({"enabled":true,"hotKey":{"keyCode":13,"modifiers":3},"slices":[{"id":"a","target":{"quickAction":{"id":"Q1"}},"symbol":"bolt"},{"id":"b","target":{"shortcut":{"name":"Morning"}},"symbol":"sun.max","colour":"#01020304"}]})");
    EXPECT_EQ(read(json), s);
    EXPECT_EQ(read("{}"), WheelSettings {});
    // A hot key with modifiers 4 alone and a number for enabled each fall back to the default and
    // do not fail the decode. A top level that is not an object does fail, as the next check
    // shows.
    EXPECT_EQ(read(R"({"hotKey":{"keyCode":13,"modifiers":4},"enabled":3})"), WheelSettings {});
    test::expectDecodingFailure<WheelSettings>("[]");
}

TEST(WheelSettings, ReadingSlices)
{
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(sliceJSON(i));
    // At most eight slices are kept, counted from the front: of s0 to s9 the last one left is s7.
    auto const eight = read(slicesJSON(ten)).slices;
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_EQ(eight.back().id, "s7");

    auto withEmpty = ten;
    // The single space gives the search something to find: quote, space, quote are three
    // characters, replaced by two quotes to make an empty name.
    for (int i : { 1, 4, 5 })
        withEmpty[static_cast<std::size_t>(i)] = sliceJSON(i, " ").replace(sliceJSON(i, " ").find("\" \""), 3, "\"\"");
    // Slices with an empty name are dropped before the limit of eight applies. Ten less three
    // leaves seven, ending in s9; cutting to eight first would have left five, ending in s7.
    auto const seven = read(slicesJSON(withEmpty)).slices;
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[1].id, "s2");
    EXPECT_EQ(seven.back().id, "s9");

    auto missingSymbol = ten;
    // A slice without its symbol, or with two kinds of target, empties the entire list, whereas an
    // empty name costs just that slice.
    missingSymbol[2] = R"({"id":"s2","target":{"shortcut":{"name":"S"}}})";
    EXPECT_TRUE(read(slicesJSON(missingSymbol)).slices.empty());
    auto bothCases = ten;
    bothCases[2] = R"({"id":"s2","target":{"shortcut":{"name":"S"},"quickAction":{"id":"Q"}},"symbol":"x"})";
    EXPECT_TRUE(read(slicesJSON(bothCases)).slices.empty());
    // Known keys are what is counted: two of them and none at all give the same message, while the
    // extra "note" further down is ignored.
    test::expectDecodingFailure<Target>(R"({"shortcut":{"name":"S"},"quickAction":{"id":"Q"}})", "Invalid number of keys found, expected one.");
    test::expectDecodingFailure<Target>(R"({"other":{}})", "Invalid number of keys found, expected one.");
    test::expectDecodingFailure<Target>(R"({"shortcut":{"id":"S"}})");
    EXPECT_EQ(platform::decodeJson<Target>(R"({"quickAction":{"id":"Q"},"note":1})"), Target::quickAction("Q"));

    // An unreadable colour is treated as no colour, and the slice around it survives.
    auto const badColour = platform::decodeJson<WheelSlice>(R"({"id":"s","target":{"quickAction":{"id":"Q"}},"symbol":"x","colour":"#12"})");
    EXPECT_EQ(badColour.colour, std::nullopt);
    // The limit for the target text is 200 characters: 201 is refused, and taking one off makes
    // the slice valid.
    WheelSlice tooLong { "s", Target::shortcut(std::string(201, 'n')), "x", std::nullopt };
    EXPECT_FALSE(tooLong.isValid());
    tooLong.target.text.pop_back();
    EXPECT_TRUE(tooLong.isValid());
}

TEST(WheelSettings, Colours)
{
    EXPECT_EQ(WheelPalette::colours[0], QuickAction::defaultColour);
    // Positions wrap around eight colours in both directions, 9 to 1 and -1 to 7. The remainder
    // operator alone would give -1 for the latter, an index outside the palette.
    EXPECT_EQ(WheelPalette::inTurn(9), WheelPalette::colours[1]);
    EXPECT_EQ(WheelPalette::inTurn(-1), WheelPalette::colours[7]);
    EXPECT_EQ(WheelPalette::colours[3].hexString(), "#FF375F");

    RGBAColor const orange { 0xFF, 0x9F, 0x0A, 0xFF };
    std::vector<QuickAction> actions { { "plain", "P", "x", QuickAction::defaultColour, {}, std::nullopt, true }, { "orange", "O", "x", orange, {}, std::nullopt, true } };
    WheelSettings s;
    // Slice 0 names an action that is not in the list, and slice 2 is a shortcut whose name equals
    // an action's id, so it must not borrow that action's orange.
    s.slices = {
        { "0", Target::quickAction("gone"), "x", std::nullopt },
        { "1", Target::quickAction("plain"), "x", RGBAColor { 9, 9, 9, 255 } },
        { "2", Target::shortcut("orange"), "x", std::nullopt },
        { "3", Target::quickAction("orange"), "x", std::nullopt },
        { "4", Target::quickAction("plain"), "x", std::nullopt },
        { "5", Target::shortcut("S"), "x", std::nullopt },
    };
    // The two colours differ at position 1 alone, where the slice has a colour of its own that the
    // automatic one ignores. An action's colour beats the palette unless it is the default one,
    // hence orange at 3 but the palette at 4. Positions 8 and -2 have no slice and still get a
    // palette colour.
    struct Case {
        std::ptrdiff_t position;
        RGBAColor colour;
        RGBAColor automatic;
    };
    for (auto const& c : std::vector<Case> {
             { 0, WheelPalette::colours[0], WheelPalette::colours[0] },
             { 1, { 9, 9, 9, 255 }, WheelPalette::colours[1] },
             { 2, WheelPalette::colours[2], WheelPalette::colours[2] },
             { 3, orange, orange },
             { 4, WheelPalette::colours[4], WheelPalette::colours[4] },
             { 5, WheelPalette::colours[5], WheelPalette::colours[5] },
             { 8, WheelPalette::colours[0], WheelPalette::colours[0] },
             { -2, WheelPalette::colours[6], WheelPalette::colours[6] },
         }) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(s.colour(c.position, actions), c.colour);
        EXPECT_EQ(s.automaticColour(c.position, actions), c.automatic);
    }
}

TEST(WheelOrder, MovesAndPositions)
{
    using L = std::vector<char>;
    L const list { 'a', 'b', 'c', 'd' };
    // The target is the index the item has afterwards, so moving 0 to 2 puts 'a' at index 2.
    // Either index outside the list leaves the list as it was.
    EXPECT_EQ(WheelOrder::moved(list, 0, 2), (L { 'b', 'c', 'a', 'd' }));
    EXPECT_EQ(WheelOrder::moved(list, 3, 0), (L { 'd', 'a', 'b', 'c' }));
    EXPECT_EQ(WheelOrder::moved(list, 1, 1), list);
    EXPECT_EQ(WheelOrder::moved(list, -1, 2), list);
    EXPECT_EQ(WheelOrder::moved(list, 0, 4), list);
    EXPECT_EQ(WheelOrder::moved(L {}, 0, 0), L {});
    // For a move from 0 to 2, the moved item goes to 2, those it passes step down by one, and
    // position 3 is untouched. Moving from 3 to 0 shifts the others up instead.
    for (auto [p, expected] : std::vector<std::pair<int, int>> { { 0, 2 }, { 1, 0 }, { 2, 1 }, { 3, 3 } })
        EXPECT_EQ(WheelOrder::position(p, 0, 2), expected) << p;
    for (auto [p, expected] : std::vector<std::pair<int, int>> { { 3, 0 }, { 0, 1 }, { 2, 3 } })
        EXPECT_EQ(WheelOrder::position(p, 3, 0), expected) << p;
    // Following every position through a move gives the moved list.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            auto const after = WheelOrder::moved(list, from, to);
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(after[static_cast<std::size_t>(WheelOrder::position(p, from, to))], list[static_cast<std::size_t>(p)]);
        }
    }
}
