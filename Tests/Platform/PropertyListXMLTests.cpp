/*
 * Covers what is particular to the XML form of property lists: how dates, numbers, texts and data
 * are spelled, which input is refused, and how deeply values may nest. Reading cases mostly wrap a
 * fragment with document() and either compare the parsed value or pass the bytes to
 * propertyListRefusal, whose answer is the message of the refusal, or "read" when parsing
 * succeeded. Writing cases serialize a value and parse it again or expect an error.
 */
#include "Platform/PropertyList.hpp"
#include "TestSupport/PropertyListRefusal.hpp"
#include "TestSupport/RepeatedText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace tavras::platform;
using tavras::test::propertyListRefusal;
using tavras::test::repeated;

namespace {

// Wraps a fragment in the header and the plist element without escaping or checking it, so a case
// can pass broken markup.
std::string document(std::string_view body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">"
        + std::string(body) + "</plist>\n";
}

// Opens as many arrays as depth says, adds the filling unescaped at the innermost level, and
// closes as many again.
std::string nested(std::size_t depth, std::string_view filling = "")
{
    std::string body;
    for (std::size_t i = 0; i < depth; ++i)
        body += "<array>";
    body += filling;
    for (std::size_t i = 0; i < depth; ++i)
        body += "</array>";
    return document(body);
}

constexpr char const* notAList = "The data isn't a property list.";

}

TEST(PropertyListXML, DatesAreWholeSecondsOfTheProlepticGregorianCalendar)
{
    struct Case {
        char const* name;
        Date date;
        char const* text;
    };
    // Seconds count from the start of 2001 and are rounded down, not towards zero: -0.5 becomes
    // -1, the last second of 2000. The year 0000 exists here, so distant past lands two days
    // before year 1. The leap day of 2400 is day 145,790: 400 years are 146,097 days, and 307 of
    // them run from that day to the start of 2401.
    Case const cases[] = {
        { "reference date", Date { 0 }, "2001-01-01T00:00:00Z" },
        { "fraction dropped", Date { 59.75 }, "2001-01-01T00:00:59Z" },
        { "fraction before the reference date", Date { -0.5 }, "2000-12-31T23:59:59Z" },
        { "year 1", Date { -63'113'904'000 }, "0001-01-01T00:00:00Z" },
        { "distant past", Date::distantPast(), "0000-12-30T00:00:00Z" },
        { "distant future", Date::distantFuture(), "4001-01-01T00:00:00Z" },
        { "1869", Date { -4'154'691'111 }, "1869-05-06T07:08:09Z" },
        { "leap day of 2400", Date { 12'596'256'000 }, "2400-02-29T00:00:00Z" },
        { "2199", Date { 6'279'811'199 }, "2199-12-31T23:59:59Z" },
        { "last second of 9999", Date { 252'423'993'599.5 }, "9999-12-31T23:59:59Z" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const xml = PropertyList(c.date).serialized(PropertyList::Format::xml);
        EXPECT_NE(xml.find(std::string("<date>") + c.text + "</date>"), std::string::npos) << xml;
        EXPECT_EQ(PropertyList::parse(xml).date()->secondsSinceReferenceDate, std::floor(c.date.secondsSinceReferenceDate));
    }
    // The first two lie just outside the years 0000 to 9999 that four digits can name: the first
    // second of year 10000, and the last one before year 0. NaN and infinity are no date at all.
    for (double seconds : { 252'423'993'600.0, -63'145'526'401.0, std::nan(""), std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(seconds);
        try {
            (void)PropertyList(Date { seconds }).serialized(PropertyList::Format::xml);
            ADD_FAILURE() << "written";
        } catch (PropertyListError const& error) {
            EXPECT_STREQ(error.what(), "The date cannot be written to an XML property list.");
        }
        // The default format must keep all of these. NaN never equals itself, so for it the
        // comparison has to come out false.
        EXPECT_EQ(PropertyList::parse(PropertyList(Date { seconds }).serialized()).date()->secondsSinceReferenceDate == seconds, !std::isnan(seconds));
    }
}

TEST(PropertyListXML, DatesReadInTheFormsTheSystemAccepts)
{
    struct Case {
        char const* text;
        std::optional<double> seconds;
    };
    // Parts left out count from their start, and a missing "Z" still means UTC: "2001-02" is 31
    // days in, "2002" is 365. 29 February 2000 is 307 days before 2001, 366 less the 59 days
    // before it. 1999 had no such day, and an offset such as "+01:00" is refused rather than
    // applied.
    Case const cases[] = {
        { "2001-01-01T00:01:00Z", 60 },
        { " 2001-01-01T00:01:00Z\n", 60 },
        { "2001-01-01T00:01:00.75Z", 60 },
        { "2001-01-01T00:01:00", 60 },
        { "2001-01-02", 86400 },
        { "2001-02", 31 * 86400 },
        { "2002", 365 * 86400 },
        { "2000-02-29T00:00:00Z", -307 * 86400 },
        { "1999-02-29T00:00:00Z", std::nullopt },
        { "2001-13-01T00:00:00Z", std::nullopt },
        { "2001-01-01T24:00:00Z", std::nullopt },
        { "2001-01-01T00:00:00+01:00", std::nullopt },
        { "yesterday", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const xml = document(std::string("<date>") + c.text + "</date>");
        if (c.seconds)
            EXPECT_EQ(PropertyList::parse(xml).date(), Date { *c.seconds });
        else
            EXPECT_EQ(propertyListRefusal(xml), notAList);
    }
}

TEST(PropertyListXML, NumbersReadExactlyAndWriteBackTheSame)
{
    struct Case {
        char const* text;
        std::optional<PropertyList> value;
        char const* refusal;
    };
    // The integers run to both ends, 2^64 - 1 and -2^63, and one step past each is refused instead
    // of rounded or wrapped. A real is treated differently: 1e400 is beyond a double and reads as
    // infinity.
    Case const cases[] = {
        { "<integer>18446744073709551615</integer>", std::uint64_t(-1), nullptr },
        { "<integer>9223372036854775808</integer>", std::uint64_t(1) << 63, nullptr },
        { "<integer>-9223372036854775808</integer>", INT64_MIN, nullptr },
        { "<integer> +42\n</integer>", 42, nullptr },
        { "<integer>0x1F</integer>", 31, nullptr },
        { "<integer>18446744073709551616</integer>", std::nullopt, "The property list holds a value that cannot be kept exactly." },
        { "<integer>-9223372036854775809</integer>", std::nullopt, "The property list holds a value that cannot be kept exactly." },
        { "<integer>1.5</integer>", std::nullopt, notAList },
        { "<integer></integer>", std::nullopt, notAList },
        { "<real>0.1</real>", 0.1, nullptr },
        { "<real>-0</real>", -0.0, nullptr },
        { "<real>+infinity</real>", std::numeric_limits<double>::infinity(), nullptr },
        { "<real>-inf</real>", -std::numeric_limits<double>::infinity(), nullptr },
        { "<real>1e400</real>", std::numeric_limits<double>::infinity(), nullptr },
        { "<real>many</real>", std::nullopt, notAList },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const xml = document(c.text);
        if (!c.value) {
            EXPECT_EQ(propertyListRefusal(xml), c.refusal);
            continue;
        }
        auto const read = PropertyList::parse(xml);
        EXPECT_EQ(read, *c.value);
        // Needed beside the comparison above, since 42 and 42.0 compare equal across kinds.
        EXPECT_EQ(read.kind(), c.value->kind());
        EXPECT_EQ(read.unsignedInteger(), c.value->unsignedInteger());
        for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
            auto const back = PropertyList::parse(read.serialized(format));
            EXPECT_EQ(back.kind(), read.kind());
            EXPECT_EQ(back.integer(), read.integer());
            EXPECT_EQ(back.unsignedInteger(), read.unsignedInteger());
            // -0.0 equals 0.0, so only the sign bit shows that the minus survived. Where there is
            // no number, both sides fall back to the same 0.
            EXPECT_EQ(std::signbit(back.number().value_or(0)), std::signbit(read.number().value_or(0)));
        }
    }
    auto const nan = PropertyList::parse(PropertyList(std::nan("")).serialized(PropertyList::Format::xml));
    EXPECT_TRUE(std::isnan(*nan.number()));
    EXPECT_NE(PropertyList(-std::numeric_limits<double>::infinity()).serialized(PropertyList::Format::xml).find("<real>-infinity</real>"), std::string::npos);
}

TEST(PropertyListXML, TextsAndDataKeepEveryByteOrAreRefused)
{
    // The carriage returns matter: an XML parser turns a literal CR LF or a lone CR into LF, so
    // the writer must escape them for the text to come back unchanged.
    PropertyList const texts { PropertyList::Dictionary {
        { "a<b>&c", "line\r\nbreaks\rand\ttabs" },
        { "é 😀", " spaced " },
        { "data", PropertyList::Data { std::string(200, '\xFE') } },
        { "empty", PropertyList::Array {} },
        { "reference", PropertyList::UID { 12 } },
    } };
    auto const xml = texts.serialized(PropertyList::Format::xml);
    auto const back = PropertyList::parse(xml);
    EXPECT_EQ(back, texts);
    EXPECT_EQ(back.find("reference")->kind(), PropertyList::Kind::uid);
    EXPECT_NE(xml.find("<array/>"), std::string::npos);

    struct Refused {
        std::string text;
        bool binary;
    };
    // XML 1.0 allows neither the bell, nor NUL, nor U+FFFE, though all three are valid UTF-8 and
    // pass in binary. A lone C3 byte opens a two-byte sequence that never ends, so neither format
    // takes it. The length 4 keeps the NUL in the string.
    for (auto const& c : { Refused { "bell\a", true }, Refused { std::string("nul\0", 4), true }, Refused { "\xEF\xBF\xBE", true }, Refused { "\xC3", false } }) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW((void)PropertyList(c.text).serialized(PropertyList::Format::xml), PropertyListError);
        PropertyList const keyed { PropertyList::Dictionary { { c.text, 1 } } };
        if (c.binary)
            EXPECT_EQ(PropertyList::parse(keyed.serialized()), keyed);
        else
            EXPECT_THROW((void)keyed.serialized(), PropertyListError);
    }
    // Writing 2^32 would lose the kind: read back from XML, that number stays a dictionary, as a
    // case below shows.
    EXPECT_THROW((void)PropertyList(PropertyList::UID { std::uint64_t(1) << 32 }).serialized(PropertyList::Format::xml), PropertyListError);
    // Text that is not UTF-8 is refused by either writer, saying why.
    for (auto const format : { PropertyList::Format::xml, PropertyList::Format::binary }) {
        try {
            (void)PropertyList(PropertyList::Dictionary { { "caf\xE9", 1 } }).serialized(format);
            ADD_FAILURE() << "written";
        } catch (PropertyListError const& error) {
            EXPECT_STREQ(error.what(), "The property list holds text that is not UTF-8.");
        }
    }

    struct Case {
        char const* name;
        std::string bytes;
        std::optional<PropertyList> value;
    };
    // Base64 may hold line breaks and lack its padding here: AAEC gives 00 01 02, and /w gives FF
    // with four bits left over. A dictionary whose one key is CF$UID becomes a reference for 3 but
    // stays a dictionary for 4294967296, which is 2^32 and needs more than 32 bits.
    Case const cases[] = {
        { "data over lines, padding missing", document("<data>\n\tAAEC\n\t/w\n</data>"), PropertyList::Data { std::string("\x00\x01\x02\xFF", 4) } },
        { "entities", document("<string>&lt;&#x1F600;&amp;</string>"), "<\xF0\x9F\x98\x80&" },
        { "no plist element", "<array><true/></array>", PropertyList::Array { true } },
        { "dictionary of one reference", document("<dict><key>CF$UID</key><integer>3</integer></dict>"), PropertyList::UID { 3 } },
        { "reference too large stays a dictionary", document("<dict><key>CF$UID</key><integer>4294967296</integer></dict>"),
            PropertyList::Dictionary { { "CF$UID", std::int64_t(1) << 32 } } },
        { "key without a value", document("<dict><key>a</key></dict>"), std::nullopt },
        { "value without a key", document("<dict><string>a</string></dict>"), std::nullopt },
        { "key outside a dictionary", document("<array><key>a</key></array>"), std::nullopt },
        { "two values", document("<true/><false/>"), std::nullopt },
        { "element of no kind", document("<set/>"), std::nullopt },
        { "element inside a text", document("<string><b/></string>"), std::nullopt },
        { "bad data", document("<data>!!</data>"), std::nullopt },
        { "cut short", document("<dict><key>a</key>"), std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a value any refusal will do, whatever its message.
        if (c.value)
            EXPECT_EQ(PropertyList::parse(c.bytes), *c.value);
        else
            EXPECT_NE(propertyListRefusal(c.bytes), "read");
    }
    // What follows a complete value is not looked at.
    EXPECT_EQ(PropertyList::parse(document("<string>a</string>") + "<?xml ?>"), PropertyList("a"));
}

TEST(PropertyListXML, DeepInputIsRefusedWithoutExhaustingTheStack)
{
    struct Case {
        char const* name;
        std::string bytes;
        std::string refusal;
    };
    // Only real tags may count. 400 arrays with 400 more inside a comment are 400 deep and are
    // read, while 300 arrays around 300 whose closing tags sit in comments reach 600 and are
    // refused. A count that took the commented tags for real would get both wrong.
    Case const cases[] = {
        { "at the limit", nested(maximumPropertyListNesting), "read" },
        { "beyond it", nested(maximumPropertyListNesting + 1), "The property list nests too deeply." },
        { "far beyond", nested(200'000), "The property list nests too deeply." },
        { "opens inside a comment", nested(400, "<!--" + repeated("<array>", 400) + "-->"), "read" },
        { "closes inside a comment", nested(300, repeated("<array><!--</array>-->", 300)), "The property list nests too deeply." },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(propertyListRefusal(c.bytes), c.refusal);
    }
    // Starts one array deep and gains one per pass, so it ends one level beyond the limit. Writers
    // must refuse it too, or they could produce a list that can't be read back.
    PropertyList deep = PropertyList::Array {};
    for (std::size_t i = 0; i < maximumPropertyListNesting; ++i)
        deep = PropertyList::Array { std::move(deep) };
    EXPECT_THROW((void)deep.serialized(PropertyList::Format::xml), PropertyListError);
    EXPECT_THROW((void)deep.serialized(PropertyList::Format::binary), PropertyListError);
}
