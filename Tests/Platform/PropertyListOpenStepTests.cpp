/*
 * Checks the parser on the old text form of property lists, with braces, parentheses, bare words
 * and quoted texts. The first test compares whole parsed values, and the second the exact refusal
 * for malformed text. Both go through the same PropertyList::parse as the other formats, so it has
 * to recognise the form from the content alone.
 */
#include "Platform/PropertyList.hpp"
#include "TestSupport/PropertyListRefusal.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras::platform;
using tavras::test::propertyListRefusal;

TEST(PropertyListOpenStep, TextsListsDictionariesAndData)
{
    struct Case {
        char const* name;
        std::string text;
        PropertyList value;
    };
    // Numbers stay texts in this form, so 48 reads as "48". Data ignores spaces between hex
    // digits: 0fbd 12 gives three bytes. In the escapes, \101 is octal for 65, the letter A, and
    // \Ud83d\Ude00 is a surrogate pair that has to join into one character of four UTF-8 bytes.
    Case const cases[] = {
        { "dictionary", R"({ name = Mochi; "tile size" = 48; list = (a, "b c", <0fbd 12>); empty = {}; })",
            PropertyList::Dictionary { { "name", "Mochi" }, { "tile size", "48" },
                { "list", PropertyList::Array { "a", "b c", PropertyList::Data { "\x0f\xbd\x12" } } }, { "empty", PropertyList::Dictionary {} } } },
        { "array with a closing comma", "(1, 2,)", PropertyList::Array { "1", "2" } },
        { "empty array", "( )", PropertyList::Array {} },
        { "bare word", "com.example.app/Contents:x_$-", "com.example.app/Contents:x_$-" },
        { "escapes", R"("tab\there\nquote\" 'single' back\\ \101 \U00e9\Ud83d\Ude00")", "tab\there\nquote\" 'single' back\\ A \xC3\xA9\xF0\x9F\x98\x80" },
        { "single quotes", R"('say "hi"')", "say \"hi\"" },
        { "comments", "// first\n{ /* a = b; */ a = b; // c = d;\n }", PropertyList::Dictionary { { "a", "b" } } },
        { "byte order mark", "\xEF\xBB\xBF(x)", PropertyList::Array { "x" } },
        { "data at the top", "<CAFE>", PropertyList::Data { "\xCA\xFE" } },
        { "UTF-8 in quotes", "\"Zo\xC3\xAB\"", "Zo\xC3\xAB" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const read = PropertyList::parse(c.text);
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(read.kind(), c.value.kind());
    }
}

TEST(PropertyListOpenStep, WhatIsNoOpenStepTextIsRefused)
{
    struct Case {
        char const* name;
        std::string text;
        std::string refusal;
    };
    // A comma may follow the last item of a list but cannot stand alone. Three hex digits leave
    // half a byte, which is refused rather than padded. An octal escape above 127 is well formed
    // but gets a different refusal: \351 is 233. The last two cases set the nesting limit against
    // a depth of 600.
    Case const cases[] = {
        { "missing semicolon", "{ a = b }", "The data isn't a property list." },
        { "missing equals", "{ a b; }", "The data isn't a property list." },
        { "key of a list", "{ (a) = b; }", "The data isn't a property list." },
        { "missing comma", "(a b)", "The data isn't a property list." },
        { "lone comma", "(,)", "The data isn't a property list." },
        { "unclosed text", "\"abc", "The data isn't a property list." },
        { "unclosed comment", "(a) /* b", "The data isn't a property list." },
        { "odd hex digits", "<abc>", "The data isn't a property list." },
        { "something after the value", "a b", "The data isn't a property list." },
        { "white space only", " \n ", "The data isn't a property list." },
        { "character outside bare words", "a%b", "The data isn't a property list." },
        { "old encoding's octal escape", R"("\351")", "The property list holds a value that cannot be kept exactly." },
        { "deep", std::string(600, '(') + std::string(600, ')'), "The property list nests too deeply." },
        { "at the nesting limit", std::string(maximumPropertyListNesting, '(') + std::string(maximumPropertyListNesting, ')'), "read" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted text gives "read" in place of a message, so one table covers both outcomes.
        EXPECT_EQ(propertyListRefusal(c.text), c.refusal);
    }
}
