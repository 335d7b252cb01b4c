/*
 * Takes SystemAppearance through JSON in both directions and pins the words its values are stored
 * under. Each row is decoded, compared, and encoded again to the very same text, so an unset
 * member must be left out and mode must come before accent.
 */
#include "TavraKit/SystemAppearance.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Mode = SystemAppearance::Mode;

TEST(SystemAppearance, Coding)
{
    struct Case {
        char const* json;
        SystemAppearance appearance;
        bool empty;
    };
    for (auto const& c : std::vector<Case> {
             { R"({"mode":"dark","accent":"graphite"})", { Mode::dark, AccentColor::graphite }, false },
             { R"({"accent":"pink"})", { std::nullopt, AccentColor::pink }, false },
             { R"({"mode":"light"})", { Mode::light, std::nullopt }, false },
             { "{}", {}, true },
         }) {
        SCOPED_TRACE(c.json);
        auto const read = platform::decodeJson<SystemAppearance>(c.json);
        EXPECT_EQ(read, c.appearance);
        EXPECT_EQ(read.isEmpty(), c.empty);
        EXPECT_EQ(platform::encodeJson(read), c.json);
    }
    // A null counts as unset, just like a missing key. It stays out of the table because encoding
    // gives {} and not the nulls.
    EXPECT_EQ(platform::decodeJson<SystemAppearance>(R"({"mode":null,"accent":null})"), SystemAppearance {});
    test::expectDecodingFailure<SystemAppearance>(R"({"mode":"dusk"})", "No Mode \"dusk\"");
    // The words match by exact case, so "Blue" is refused although "blue" is a colour.
    test::expectDecodingFailure<SystemAppearance>(R"({"accent":"Blue"})", "No AccentColor \"Blue\"");
    test::expectDecodingFailure<SystemAppearance>("\"dark\"");
}

TEST(SystemAppearance, AccentColoursInOrder)
{
    std::vector<std::string_view> words;
    for (auto accent : platform::allCases<AccentColor>())
        words.push_back(platform::rawValue(accent));
    // Pins both the spelling and the order; moving an enumerator fails here.
    EXPECT_EQ(words, (std::vector<std::string_view> { "multicolor", "blue", "purple", "pink", "red", "orange", "yellow", "green", "graphite" }));
}
