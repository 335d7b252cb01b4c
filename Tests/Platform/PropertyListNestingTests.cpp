/*
 * Checks that the parser refuses input by its nesting or its dictionary keys with an exception,
 * and that nestsWithin counts levels correctly. The helpers build XML and binary lists of a chosen
 * depth as raw text, so depths far beyond the limit need no nested values in memory. Most cases
 * state just whether parsing succeeds, as the wording of a refusal is not examined here. The end
 * of the file turns from hand-made input to lists the library wrote itself and measures both
 * formats against the same depth.
 */
#include "Platform/PropertyList.hpp"
#include "Platform/PropertyListNesting.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace tavras::platform;

namespace {

// The filling goes inside the innermost array. Depth 0 leaves out the arrays and puts the filling
// directly into the plist element.
std::string nestedXML(std::size_t depth, std::string_view filling = "")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (std::size_t i = 0; i < depth; ++i)
        xml += "<array>";
    xml += filling;
    for (std::size_t i = 0; i < depth; ++i)
        xml += "</array>";
    return xml + "</plist>";
}

// Appends in place, highest byte first: 258 in four bytes becomes 00 00 01 02.
void appendBigEndian(std::string& bytes, std::uint64_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A chain of one-element arrays written by hand; `loopTo` makes the last
// one refer back to an earlier one instead of ending.
std::string chainedBinary(std::uint32_t depth, std::optional<std::uint32_t> loopTo = std::nullopt)
{
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(bytes.size());
        bool const last = i + 1 == depth;
        // Only the last array of an open chain is empty. The others, and the last one of a loop,
        // carry one four-byte reference.
        if (last && !loopTo) {
            bytes.push_back(static_cast<char>(0xA0));
            continue;
        }
        bytes.push_back(static_cast<char>(0xA1));
        appendBigEndian(bytes, last ? *loopTo : i + 1, 4);
    }
    // Taken before the offsets are appended, since the trailer has to name the place where the
    // table begins.
    auto const table = bytes.size();
    for (auto offset : offsets)
        appendBigEndian(bytes, offset, 4);
    bytes.append(6, '\0');
    // Offset width and reference width are both 4 here and must match the sizes used for the table
    // and the array references above.
    bytes.push_back(4);
    bytes.push_back(4);
    appendBigEndian(bytes, depth, 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, table, 8);
    return bytes;
}


// A one-entry dictionary whose key is the given ASCII (marker 0x5) or
// UTF-16 (marker 0x6) object.
std::string dictionaryWithKey(std::string keyObject)
{
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    offsets.push_back(bytes.size());
    bytes += "\xD1\x01\x02";
    offsets.push_back(bytes.size());
    bytes += keyObject;
    offsets.push_back(bytes.size());
    bytes += "\x51v";
    auto const table = bytes.size();
    // Offsets are one byte wide, which holds while the objects end below byte 256. For a key of
    // three bytes they are 8, 11 and 14.
    for (auto offset : offsets)
        appendBigEndian(bytes, offset, 1);
    bytes.append(6, '\0');
    bytes.push_back(1);
    bytes.push_back(1);
    // Three objects, with the dictionary as object 0 on top.
    appendBigEndian(bytes, offsets.size(), 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, table, 8);
    return bytes;
}

}

TEST(PropertyListNesting, DictionaryKeysTheReaderWouldAbortOn)
{
    struct Case {
        char const* name;
        std::string key;
        bool reads;
    };
    Case const cases[] = {
        { "text key", std::string("\x52" "ab", 3), true },
        { "UTF-16 key", std::string("\x61\x00\xE9", 3), true },
        { "zero inside a text key", std::string("\x52" "a\0", 3), false },
        { "zero inside a UTF-16 key", std::string("\x62\x00" "a\x00\x00", 5), false },
        { "number as key", std::string("\x10\x07", 2), false },
        { "key cut short", std::string("\x5F\x10\x40", 3), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const bytes = dictionaryWithKey(c.key);
        if (c.reads) {
            EXPECT_NO_THROW((void)PropertyList::parse(bytes));
        } else {
            EXPECT_THROW((void)PropertyList::parse(bytes), PropertyListError);
        }
    }
}

TEST(PropertyListNesting, DeepInputIsRefusedWithoutExhaustingTheStack)
{
    struct Case {
        char const* name;
        std::string bytes;
        bool reads;
    };
    // The limit itself is still allowed and one more level is not. Closing tags inside an XML
    // comment close nothing, so a count that took them in would come out too low. The chain that
    // contains itself has just three objects, so it is refused for its circle rather than its
    // size.
    Case const cases[] = {
        { "XML at the limit", nestedXML(maximumPropertyListNesting), true },
        { "XML beyond it", nestedXML(maximumPropertyListNesting + 1), false },
        { "XML far beyond", nestedXML(200'000), false },
        { "XML closes hidden in a comment", nestedXML(400, "<!--" + std::string(400 * 8, ' ') + "</array></array>-->") + nestedXML(0), true },
        { "binary at the limit", chainedBinary(maximumPropertyListNesting), true },
        { "binary beyond it", chainedBinary(maximumPropertyListNesting + 1), false },
        { "binary far beyond", chainedBinary(200'000), false },
        { "binary that contains itself", chainedBinary(3, 0), false },
        { "binary with a cut table", chainedBinary(4).substr(0, 20) + chainedBinary(4).substr(chainedBinary(4).size() - 32), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reads) {
            EXPECT_NO_THROW((void)PropertyList::parse(c.bytes));
        } else {
            // The base error type is enough here, as the cases mix excess depth with plain damage.
            EXPECT_THROW((void)PropertyList::parse(c.bytes), PropertyListError);
        }
    }
    // What the library writes itself measures like what it means.
    PropertyList::Array inner { PropertyList(PropertyList::Array { PropertyList("leaf") }) };
    // The deepest path is dictionary, array, array, leaf: three containers. The text and the
    // number add no level.
    PropertyList const written { PropertyList::Dictionary { { "a", PropertyList(inner) }, { "b", 1 } } };
    // Passing at 3 and failing at 2 pins the depth to exactly three, and the XML form has to give
    // the same answer.
    EXPECT_TRUE(nestsWithin(written.serialized(PropertyList::Format::binary), 3));
    EXPECT_FALSE(nestsWithin(written.serialized(PropertyList::Format::binary), 2));
    EXPECT_TRUE(nestsWithin(written.serialized(PropertyList::Format::xml), 3));
    EXPECT_FALSE(nestsWithin(written.serialized(PropertyList::Format::xml), 2));
}
