/*
 * Checks key names and hot key combos: how a key code becomes a label, which combos are usable,
 * and how they are compared and stored. A combo holds a key code, a set of modifier bits and an
 * optional label; the label affects display but neither validity nor identity. Decoding applies
 * the usability rule as well, so stored data cannot bring in a combo that would be refused.
 */
#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/KeyNames.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using M = HotKeyCombo::Modifiers;

TEST(KeyNames, NamesAndCodes)
{
    struct Case {
        std::uint16_t code;
        std::optional<std::string_view> name;
    };
    // Codes do not follow the order of the characters: 0 is 29 and 9 is 25. Codes outside the
    // table, such as 10 and 200, give no name.
    for (auto const& c : std::vector<Case> {
             { 0, "A" }, { 12, "Q" }, { 29, "0" }, { 25, "9" }, { 42, "\\" }, { 50, "`" }, { 39, "'" },
             { 36, "↩" }, { 49, "Space" }, { 76, "⌤" }, { 115, "↖" },
             { 122, "F1" }, { 64, "F17" }, { 90, "F20" },
             { 10, std::nullopt }, { 200, std::nullopt },
         }) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyNames::name(c.code), c.name);
    }
    EXPECT_EQ(KeyNames::code("a"), 0);
    EXPECT_EQ(KeyNames::code("A"), 0);
    EXPECT_EQ(KeyNames::code(","), 43);
    EXPECT_EQ(KeyNames::code("5"), 23);
    // Going from text to code works for single characters of the table in either case. Names such
    // as Space and F1, symbols such as ↩, empty text, longer text and é find nothing, so the two
    // directions are not full inverses.
    for (auto const* none : { " ", "Space", "F1", "↩", "", "ab", "é" })
        EXPECT_EQ(KeyNames::code(none), std::nullopt) << none;
    EXPECT_TRUE(KeyNames::isFunctionKey(122));
    EXPECT_TRUE(KeyNames::isFunctionKey(90));
    EXPECT_FALSE(KeyNames::isFunctionKey(0));
    EXPECT_FALSE(KeyNames::isFunctionKey(53));
}

TEST(HotKeyCombo, DisplayNamesAndUsability)
{
    struct Case {
        char const* name;
        HotKeyCombo combo;
        char const* display;
        bool valid;
    };
    // Symbols appear in the fixed order ⌃⌥⇧⌘ however the set was written. A function key is usable
    // alone or with shift, while a letter needs more than shift. A label can improve the display
    // of an unknown key but does not make it usable.
    for (auto const& c : std::vector<Case> {
             { "control command Q", { 12, { M::control, M::command } }, "⌃⌘Q", true },
             { "all four in any order", { 12, { M::command, M::shift, M::option, M::control } }, "⌃⌥⇧⌘Q", true },
             { "option space", { 49, M::option }, "⌥Space", true },
             { "command return", { 36, M::command }, "⌘↩", true },
             { "label shown in upper case", { 6, M::command, "z" }, "⌘Z", true },
             { "empty label falls back to the table", { 6, M::command, "" }, "⌘Z", true },
             { "unknown key", { 10, M::command }, "⌘?", false },
             { "unknown key with a label", { 10, M::command, "ü" }, "⌘Ü", false },
             { "F1 alone", { 122, {} }, "F1", true },
             { "F1 with shift", { 122, M::shift }, "⇧F1", true },
             { "A with shift", { 0, M::shift }, "⇧A", false },
             { "A alone", { 0, {} }, "A", false },
             { "menu default", HotKeyCombo::tavrasMenuDefault, "⌃⌥⌘S", true },
             { "clipboard default", HotKeyCombo::clipboardDefault, "⌃⌘V", true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.combo.displayName(), c.display);
        EXPECT_EQ(c.combo.isValid(), c.valid);
    }
    // The raw values are sums of bits: 11 is control 1, option 2 and command 8, and 9 is control
    // with command. They are what gets stored, so changing a bit would alter the meaning of saved
    // combos.
    EXPECT_EQ(HotKeyCombo::tavrasMenuDefault.modifiers.rawValue, 11);
    EXPECT_EQ(HotKeyCombo::clipboardDefault.modifiers.rawValue, 9);
    EXPECT_EQ(M {}.symbols(), "");
}

TEST(HotKeyCombo, LabelsTakeNoPartInEquality)
{
    HotKeyCombo const plain { 6, M::command };
    HotKeyCombo const labelled { 6, M::command, "z" };
    EXPECT_EQ(plain, labelled);
    // Equal combos need equal hashes, or a hashed set could hold the same hot key twice.
    EXPECT_EQ(std::hash<HotKeyCombo> {}(plain), std::hash<HotKeyCombo> {}(labelled));
    EXPECT_NE(plain, (HotKeyCombo { 6, { M::command, M::shift } }));
    EXPECT_NE(plain, (HotKeyCombo { 7, M::command }));
}

TEST(HotKeyCombo, StoredForm)
{
    // Encoding writes the raw bits untouched, here 16 + 8 = 24. Decoding below drops the unknown
    // 16 and leaves command.
    EXPECT_EQ(platform::encodeJson(HotKeyCombo { 0, M { 24 } }), R"({"keyCode":0,"modifiers":24})");
    EXPECT_EQ(platform::encodeJson(HotKeyCombo { 6, M::command, "z" }), R"({"keyCode":6,"modifiers":8,"keyLabel":"z"})");

    auto const read = platform::decodeJson<HotKeyCombo>(R"({"keyCode":0,"modifiers":24})");
    EXPECT_EQ(read.modifiers, M::command);
    EXPECT_EQ(read.keyLabel, std::nullopt);
    EXPECT_EQ(platform::decodeJson<HotKeyCombo>(R"({"keyCode":6,"modifiers":8,"keyLabel":"abcdefghij"})").keyLabel, std::string("abcdefgh"));
    // The limit of eight counts characters as seen, not code points: e with its combining accent
    // is one, so the result has nine code points and only the last é is cut.
    EXPECT_EQ(platform::decodeJson<HotKeyCombo>(R"({"keyCode":6,"modifiers":8,"keyLabel":"\u00e9\u00e9\u00e9\u00e9e\u0301\u00e9\u00e9\u00e9\u00e9"})").keyLabel, std::string("\u00e9\u00e9\u00e9\u00e9e\u0301\u00e9\u00e9\u00e9"));
    // A label of the wrong type is dropped while the combo is kept, unlike a bad key code or
    // modifiers.
    EXPECT_EQ(platform::decodeJson<HotKeyCombo>(R"({"keyCode":6,"modifiers":8,"keyLabel":5})").keyLabel, std::nullopt);
    EXPECT_EQ(platform::decodeJson<HotKeyCombo>(R"({"keyCode":6,"modifiers":8,"keyLabel":null})").keyLabel, std::nullopt);
}

TEST(HotKeyCombo, RefusesWhatCannotBeUsed)
{
    // Caught by hand because the kind, path and message are checked too. The modifiers value 4 is
    // shift alone, which a letter may not use, yet the error is reported under keyCode.
    try {
        platform::decodeJson<HotKeyCombo>(R"({"keyCode":0,"modifiers":4})");
        FAIL();
    } catch (platform::DecodingError const& error) {
        EXPECT_EQ(error.kind(), platform::DecodingErrorKind::dataCorrupted);
        EXPECT_EQ(error.codingPath(), "keyCode");
        EXPECT_STREQ(error.what(), "Not a usable hot key");
    }
    // Bits beyond the four modifiers do not make a combo usable.
    EXPECT_THROW(platform::decodeJson<HotKeyCombo>(R"({"keyCode":0,"modifiers":16})"), platform::DecodingError);
    // Both numbers are required and must be whole and in range; 70000 does not fit in 16 bits, and
    // a number given as text is refused.
    for (auto const* json : { R"({"modifiers":8})", R"({"keyCode":0})", R"({"keyCode":70000,"modifiers":8})", R"({"keyCode":-1,"modifiers":8})", R"({"keyCode":0,"modifiers":8.5})", R"({"keyCode":"0","modifiers":8})" })
        EXPECT_THROW(platform::decodeJson<HotKeyCombo>(json), platform::DecodingError) << json;
}
