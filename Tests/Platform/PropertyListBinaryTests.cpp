/*
 * Checks the binary property list format in both directions, byte by byte. The helpers lay out
 * lists by hand, so the tests can feed the parser widths, references and damage that the library's
 * own writer need not produce. Reading is tested by value and kind, writing by the exact bytes of
 * the object after the eight-byte header. Refusals go through propertyListRefusal, which gives the
 * message, or "read" when the list is accepted. Deep, circular and doubling lists check that the
 * parser stops in time instead of following references without end.
 */
#include "Platform/PropertyList.hpp"
#include "TestSupport/PropertyListRefusal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace tavras::platform;
using tavras::test::propertyListRefusal;

namespace {

// Takes the highest byte first by shifting down in steps of eight: for 256 in two bytes the shifts
// are 8 and 0, giving 01 00. Bytes above the given size are dropped.
std::string bigEndian(std::uint64_t value, int size)
{
    std::string bytes;
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// A binary list laid out by hand: the header, the objects as given (their
// references `refSize` bytes wide), the offset table and the trailer.
std::string binaryList(std::vector<std::string> const& objects, int refSize = 1, std::uint64_t top = 0)
{
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (auto const& object : objects) {
        // Noted before the object is appended, so it is the object's start; the first is 8, just
        // after the header.
        offsets.push_back(bytes.size());
        bytes += object;
    }
    auto const table = bytes.size();
    for (auto offset : offsets)
        bytes += bigEndian(offset, 4);
    // The trailer is 32 bytes: six zeros, the offset width, the reference width, then the object
    // count, the top object and the table's start in eight bytes each. The offset width of 4 has
    // to match the table written above.
    bytes.append(6, '\0');
    bytes.push_back(4);
    bytes.push_back(static_cast<char>(refSize));
    bytes += bigEndian(objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
    return bytes;
}

// A chain of one-element arrays; `loopTo` makes the last one refer back to
// an earlier one instead of ending.
std::string chainedArrays(std::uint32_t depth, std::optional<std::uint32_t> loopTo = std::nullopt)
{
    std::vector<std::string> objects;
    for (std::uint32_t i = 0; i < depth; ++i) {
        bool const last = i + 1 == depth;
        // A0 is an empty array and A1 an array of one, followed by its reference. With depth 3 and
        // loopTo 0, the objects refer to 1, 2 and 0, which closes a circle.
        objects.push_back(last && !loopTo ? std::string("\xA0") : "\xA1" + bigEndian(last ? *loopTo : i + 1, 4));
    }
    // References are four bytes wide because chains of 200,000 objects are built, too many for
    // two.
    return binaryList(objects, 4);
}

// `levels` arrays, each holding the next one twice: 2^levels leaves from a
// few dozen bytes.
std::string doublingArrays(int levels)
{
    std::vector<std::string> objects;
    // Object i refers twice to object i + 1, and the last is the text "x". Three levels make four
    // objects but 2^3 = 8 leaves when followed. The one-byte references limit this to 255 levels.
    for (int i = 0; i < levels; ++i)
        objects.push_back("\xA2" + bigEndian(i + 1, 1) + bigEndian(i + 1, 1));
    objects.push_back("\x51x");
    return binaryList(objects);
}

constexpr char const* damaged = "The property list is damaged.";
constexpr char const* tooDeep = "The property list nests too deeply.";
constexpr char const* notKept = "The property list holds a value that cannot be kept exactly.";

}

TEST(PropertyListBinary, ScalarsOfEveryWidth)
{
    struct Case {
        char const* name;
        std::string object;
        PropertyList value;
    };
    // The marker's high half gives the type and the low half the size. Integers of one, two and
    // four bytes are read as unsigned, so FF is 255, while eight bytes are signed, so eight FF are
    // -1. Literals with zero bytes are given a length, since they would otherwise end at the first
    // zero.
    Case const cases[] = {
        { "one-byte integer", std::string("\x10\xFF", 2), 255 },
        { "two-byte integer", std::string("\x11\x01\x00", 3), 256 },
        { "four-byte integer", std::string("\x12\xFF\xFF\xFF\xFF", 5), std::int64_t(0xFFFF'FFFF) },
        { "eight-byte integer, signed", "\x13" + std::string(8, '\xFF'), -1 },
        { "sixteen-byte integer above 2^63 - 1", "\x14" + std::string(8, '\0') + std::string(8, '\xFF'), std::uint64_t(-1) },
        { "sixteen-byte integer, negative", "\x14" + std::string(8, '\xFF') + "\x80" + std::string(7, '\0'), INT64_MIN },
        { "four-byte real", std::string("\x22\x3F\xC0\x00\x00", 5), 1.5 },
        { "eight-byte real", "\x23" + bigEndian(0x3FB999999999999A, 8), 0.1 },
        { "date", "\x33" + bigEndian(0xC22D63C37F000000, 8), Date { -63'113'904'000 } },
        { "true", "\x09", true },
        { "false", "\x08", false },
        { "data", std::string("\x43\x00\x01\xFF", 4), PropertyList::Data { std::string("\x00\x01\xFF", 3) } },
        { "ASCII text", "\x52hi", "hi" },
        { "UTF-16 text with a pair", std::string("\x63\x00\xE9\xD8\x3D\xDE\x00", 7), "é😀" },
        { "long text", "\x5F\x10\x10" + std::string(16, 'a'), std::string(16, 'a') },
        { "archive reference", std::string("\x81\x01\x00", 3), PropertyList::UID { 256 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const read = PropertyList::parse(binaryList({ c.object }));
        EXPECT_EQ(read, c.value);
        // The kind is compared as well, so the test does not rest on equality telling the kinds
        // apart.
        EXPECT_EQ(read.kind(), c.value.kind());
    }
    // A lone surrogate is carried through to the same units.
    auto const lone = PropertyList::parse(binaryList({ std::string("\x62\xD8\x3D\x00\x61", 5) }));
    // The only object starts at byte 8, after the header. It is compared as bytes because half a
    // pair has no valid UTF-8 form.
    EXPECT_EQ(lone.serialized().substr(8, 5), std::string("\x62\xD8\x3D\x00\x61", 5));
}

TEST(PropertyListBinary, WrittenAsTheSystemWritesIt)
{
    struct Case {
        char const* name;
        PropertyList value;
        std::string object;
    };
    // The writer takes the narrowest width that reads back the same: 255 takes one byte and 256
    // two. Negative numbers need eight, as the shorter widths are unsigned, and from 2^63 on
    // sixteen are used with a zero upper half. Fifteen characters no longer fit the marker's low
    // half, where 15 announces a separate length, hence 5F 10 0F.
    Case const cases[] = {
        { "0", 0, std::string("\x10\x00", 2) },
        { "255", 255, "\x10\xFF" },
        { "256", 256, std::string("\x11\x01\x00", 3) },
        { "2^32", std::int64_t(1) << 32, "\x13" + bigEndian(std::uint64_t(1) << 32, 8) },
        { "-1", -1, "\x13" + std::string(8, '\xFF') },
        { "2^63 - 1", INT64_MAX, "\x13" + bigEndian(INT64_MAX, 8) },
        { "2^63", std::uint64_t(1) << 63, "\x14" + std::string(8, '\0') + bigEndian(std::uint64_t(1) << 63, 8) },
        { "2^64 - 1", std::uint64_t(-1), "\x14" + std::string(8, '\0') + std::string(8, '\xFF') },
        { "real", 0.5, "\x23" + bigEndian(0x3FE0000000000000, 8) },
        { "date", Date { 0.25 }, "\x33" + bigEndian(0x3FD0000000000000, 8) },
        { "ASCII text", "abc", "\x53" "abc" },
        { "other text", "é", std::string("\x61\x00\xE9", 3) },
        { "fifteen characters", std::string(15, 'x'), "\x5F\x10\x0F" + std::string(15, 'x') },
        { "archive reference", PropertyList::UID { 70000 }, "\x83" + bigEndian(70000, 4) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const bytes = c.value.serialized();
        EXPECT_EQ(bytes.substr(8, c.object.size()), c.object);
        // Header, object, a single one-byte offset and the trailer: for 255 that is 8 + 2 + 1 + 32
        // = 43 bytes.
        EXPECT_EQ(bytes.size(), 8 + c.object.size() + 1 + 32);
        auto const back = PropertyList::parse(bytes);
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(back.integer(), c.value.integer());
        EXPECT_EQ(back.unsignedInteger(), c.value.unsignedInteger());
    }
    // Each text is written once, however often it is a key or a value.
    PropertyList const repeated { PropertyList::Array {
        PropertyList::Dictionary { { "name", "name" } }, PropertyList::Dictionary { { "name", "other" } } } };
    auto const bytes = repeated.serialized();
    // "T" is 0x54, the marker of a four-character ASCII text, so this finds the whole object. The
    // first and last match must be the same place.
    EXPECT_EQ(bytes.find("Tname"), bytes.rfind("Tname"));
    EXPECT_EQ(PropertyList::parse(bytes), repeated);
}

TEST(PropertyListBinary, DictionaryKeys)
{
    struct Case {
        char const* name;
        std::string key;
        std::string refusal;
    };
    // The last key announces 0x40 = 64 characters, more than the rest of the file holds.
    Case const cases[] = {
        { "text key", "\x52" "ab", "read" },
        { "UTF-16 key", std::string("\x61\x00\xE9", 3), "read" },
        { "zero inside a text key", std::string("\x52" "a\0", 3), "read" },
        { "zero inside a UTF-16 key", std::string("\x62\x00" "a\x00\x00", 5), "read" },
        { "number as key", std::string("\x10\x07", 2), damaged },
        { "key cut short", std::string("\x5F\x10\x40", 3), damaged },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Object 0 is a dictionary of one entry whose key is object 1 and whose value is object 2.
        EXPECT_EQ(propertyListRefusal(binaryList({ "\xD1\x01\x02", c.key, "\x51v" })), c.refusal);
    }
    auto const zero = PropertyList::parse(binaryList({ "\xD1\x01\x02", std::string("\x52" "a\0", 3), "\x51v" }));
    // The view carries its length of 2; a plain literal would end at the zero and ask for "a".
    EXPECT_EQ(*zero.find(std::string_view("a\0", 2))->string(), "v");
}

TEST(PropertyListBinary, BrokenDeepAndRunawayListsAreRefusedWithoutExhaustingTheStack)
{
    struct Case {
        char const* name;
        std::string bytes;
        std::string refusal;
    };
    // Four arrays take 16 bytes, so the table starts at 24 and the list is 72 bytes long. The cut
    // case keeps the first 20 bytes and the trailer, which still points to a table at 24.
    auto const chain = chainedArrays(4);
    // A one-character text fills bytes 8 and 9, so the replacement at byte 10 hits its only table
    // entry. The lists of arrays differ in what they exhaust: the long chains go deep, while the
    // doubling one is only 60 levels deep but would unfold to 2^60 leaves.
    Case const cases[] = {
        { "at the nesting limit", chainedArrays(maximumPropertyListNesting), "read" },
        { "beyond it", chainedArrays(maximumPropertyListNesting + 1), tooDeep },
        { "far beyond", chainedArrays(200'000), tooDeep },
        { "an array that contains itself", chainedArrays(3, 0), damaged },
        { "cut table", chain.substr(0, 20) + chain.substr(chain.size() - 32), damaged },
        { "reference past the objects", binaryList({ "\xA1\x05" }), damaged },
        { "offset past the objects", binaryList({ "\x51x" }).replace(10, 4, bigEndian(0x7FFF'FFFF, 4)), damaged },
        { "text running into the table", binaryList({ "\x5Fx" }), damaged },
        { "null", binaryList({ std::string(1, '\0') }), damaged },
        { "unknown marker", binaryList({ "\x70" }), damaged },
        { "non-ASCII byte in ASCII text", binaryList({ "\x51\xE9" }), damaged },
        { "top object outside", binaryList({ "\x09" }, 1, 3), damaged },
        { "header only", "bplist00", damaged },
        { "integer beyond 64 bits", binaryList({ "\x14" + bigEndian(1, 8) + std::string(8, '\0') }), notKept },
        { "a set", binaryList({ "\xC1\x01", "\x09" }), notKept },
        { "shared arrays, modestly", doublingArrays(3), "read" },
        { "shared arrays, doubling without end", doublingArrays(60), "The property list is too large to read." },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(propertyListRefusal(c.bytes), c.refusal);
    }
    // Excess depth has its own exception type. Only that type is caught here, so another one would
    // leave the test body and fail it.
    try {
        (void)PropertyList::parse(chainedArrays(maximumPropertyListNesting + 1));
        ADD_FAILURE() << "read";
    } catch (PropertyListBeyondLimits const&) {
    }
    EXPECT_THROW((void)PropertyList::parse(chainedArrays(3, 0)), PropertyListError);
    // What may be read at the limit must also be writable again.
    EXPECT_NO_THROW((void)PropertyList(PropertyList::parse(chainedArrays(maximumPropertyListNesting))).serialized());
}
