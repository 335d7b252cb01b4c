/*
 * Checks that property lists survive being written and read in both the binary and the XML form,
 * that values compare by number across kinds, and that bad bytes are refused with a fixed message.
 * One dictionary from sample() feeds both the round trip in memory and the one through a file. The
 * last test leaves the process: a Python script writes lists, the code here reads and rewrites
 * them, and the script compares the results with its own values, so those steps depend on their
 * order.
 */
#include "Platform/PropertyList.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "TestSupport/PlistlibEdgeValues.hpp"
#include "TestSupport/PropertyListRefusal.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using platform::Date;
using platform::PropertyList;

namespace {

// Builds a fresh dictionary on each call, so a test may alter what it parsed and still compare
// with an untouched copy. The integers sit at the edges: 2^40 needs more than 32 bits, 2^64 - 1
// fits only an unsigned 64-bit type, and -2^63 is the lowest signed one. The data is given its
// length of 3, since a plain C string would end at the leading zero byte.
PropertyList sample()
{
    return PropertyList::Dictionary {
        { "autohide", true },
        { "tilesize", 48 },
        { "negative", -7 },
        { "big", std::int64_t(1) << 40 },
        { "largest", std::numeric_limits<std::uint64_t>::max() },
        { "smallest", std::numeric_limits<std::int64_t>::min() },
        { "distant past", Date::distantPast() },
        { "distant future", Date::distantFuture() },
        { "reference", PropertyList::UID { 9 } },
        { "autohide-delay", 0.25 },
        { "name", "Mochi ✓" },
        { "when", Date { 123456.5 } },
        { "bytes", PropertyList::Data { std::string("\0\x01\xff", 3) } },
        { "persistent-apps", PropertyList::Array {
                                 PropertyList::Dictionary { { "tile-data", PropertyList::Dictionary { { "bundle-identifier", "com.example.app" } } } },
                                 PropertyList::Array {},
                                 PropertyList::Dictionary {},
                             } },
    };
}

}

TEST(PropertyList, BinaryAndXmlRoundTripEveryKind)
{
    for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
        SCOPED_TRACE(format == PropertyList::Format::binary ? "binary" : "xml");
        auto const bytes = sample().serialized(format);
        EXPECT_EQ(bytes.starts_with("bplist00"), format == PropertyList::Format::binary);
        auto back = PropertyList::parse(bytes);
        // XML keeps dates to the whole second, as ISO 8601 text with "Z".
        auto const when = back.find("when")->date()->secondsSinceReferenceDate;
        EXPECT_EQ(when, format == PropertyList::Format::binary ? 123456.5 : 123456);
        (*back.dictionary())["when"] = Date { 123456.5 };
        // Holds for XML only because the half second it dropped from "when" was just put back;
        // 123456 and 123456.5 would differ.
        EXPECT_EQ(back, sample());
        // Kinds survive, not just values that compare equal.
        EXPECT_EQ(back.find("autohide")->kind(), PropertyList::Kind::boolean);
        // 48 and 48.0 count as equal, so the comparison with sample() would miss an integer that
        // came back as a real.
        EXPECT_EQ(back.find("tilesize")->kind(), PropertyList::Kind::integer);
        EXPECT_EQ(back.find("autohide-delay")->kind(), PropertyList::Kind::real);
        EXPECT_EQ(back.find("negative")->integer(), -7);
        // 2^64 - 1 is beyond the signed range, so integer() has to give nothing rather than wrap
        // to -1.
        EXPECT_EQ(back.find("largest")->integer(), std::nullopt);
        EXPECT_EQ(back.find("largest")->unsignedInteger(), std::numeric_limits<std::uint64_t>::max());
        EXPECT_EQ(back.find("smallest")->integer(), std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(back.find("distant past")->date(), Date::distantPast());
        EXPECT_EQ(back.find("reference")->kind(), PropertyList::Kind::uid);
        EXPECT_EQ(back.find("bytes")->data()->bytes, std::string("\0\x01\xff", 3));
        EXPECT_EQ(*back.find("name")->string(), "Mochi ✓");
    }
}

TEST(PropertyList, EqualityComparesNumbersByValueAcrossKinds)
{
    struct Case {
        char const* name;
        PropertyList a;
        PropertyList b;
        bool equal;
    };
    // The large numbers catch a comparison that goes through double or through a cast.
    // 9007199254740993 is 2^53 + 1 and rounds to 2^53 as a double, so converting the integer would
    // wrongly make the pair equal; 2^64 - 1 has the same bits as -1 in 64-bit two's complement.
    // 2^63 is a power of two, which a double holds exactly, so that pair is equal.
    Case const cases[] = {
        { "true and 1", true, 1, true },
        { "1 and 1.0", 1, 1.0, true },
        { "true and 1.0", true, 1.0, true },
        { "false and 0", false, 0, true },
        { "true and 2", true, 2, false },
        { "1 and 1.5", 1, 1.5, false },
        { "huge integer and its rounded double", std::int64_t(9007199254740993), 9007199254740992.0, false },
        { "2^64 - 1 and -1", std::uint64_t(-1), -1, false },
        { "2^64 - 1 and itself", std::uint64_t(-1), std::uint64_t(-1), true },
        { "2^64 - 1 and 2^64 as a double", std::uint64_t(-1), 18446744073709551616.0, false },
        { "2^63 and its double", std::uint64_t(1) << 63, 9223372036854775808.0, true },
        { "2^63 - 1 and 2^63 as a double", std::numeric_limits<std::int64_t>::max(), 9223372036854775808.0, false },
        { "unsigned type, small value", std::uint64_t(5), 5, true },
        { "reference and its number", PropertyList::UID { 1 }, 1, false },
        { "references", PropertyList::UID { 1 }, PropertyList::UID { 1 }, true },
        { "text and number", "1", 1, false },
        { "text and text", "a", "a", true },
        { "data and text", PropertyList::Data { "a" }, "a", false },
        { "dates", Date { 5 }, Date { 5 }, true },
        { "dictionaries with numbers of other kinds", PropertyList::Dictionary { { "a", true } }, PropertyList::Dictionary { { "a", 1 } }, true },
        { "dictionaries with another key", PropertyList::Dictionary { { "a", 1 } }, PropertyList::Dictionary { { "b", 1 } }, false },
        { "dictionary and empty dictionary", PropertyList::Dictionary { { "a", 1 } }, PropertyList::Dictionary {}, false },
        { "arrays in order", PropertyList::Array { 1, 2 }, PropertyList::Array { 1.0, 2 }, true },
        { "arrays out of order", PropertyList::Array { 1, 2 }, PropertyList::Array { 2, 1 }, false },
        { "array and dictionary", PropertyList::Array {}, PropertyList::Dictionary {}, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(PropertyList, ReadingRefusesWhatIsNoPropertyListSayingWhy)
{
    struct Case {
        std::string bytes;
        char const* message;
    };
    Case const cases[] = {
        { "", "The data isn't a property list." },
        { "not a plist", "The data isn't a property list." },
        { "<plist><dict><key>a</key>", "The data isn't a property list." },
        { "bplist00\x01\x02", "The property list is damaged." },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(test::propertyListRefusal(c.bytes), c.message);
    }
}

TEST(PropertyList, FilesAreWrittenWholeAndAMissingFileIsNothing)
{
    test::TemporaryFolder folder;
    auto const file = folder.path() / "sub" / "com.example.test.plist";
    EXPECT_EQ(PropertyList::readFile(file), std::nullopt);
    // The test never makes "sub", so writeFile has to create the missing folder itself.
    sample().writeFile(file);
    EXPECT_EQ(PropertyList::readFile(file), sample());
    PropertyList(PropertyList::Array { "x" }).writeFile(file, PropertyList::Format::xml);
    EXPECT_EQ(PropertyList::readFile(file), PropertyList(PropertyList::Array { "x" }));
    // One entry means the second write replaced the first file and neither left a helper file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// Lists of another writer, Python's own, with what its readers hold
// exactly: dates far from now and integers at both ends.
TEST(PropertyList, ListsOfAnIndependentWriterReadAndWriteBackExactly)
{
    test::TemporaryFolder folder;
    auto const script = folder.path() / "lists.py";
    // The values are Python source joined from the shared edge values and the entries here. With
    // "write" the script dumps them in both formats as theirs.*; with any other step it loads
    // ours.* and asserts that they equal the same values. A failed assertion ends Python with a
    // nonzero status, which is how the test learns of it.
    platform::writeAtomically(script, "import sys, plistlib, datetime\nvalues = {\n" + std::string(test::plistlibEdgeValues) + R"(    "nested": [{"text": "Zo\u00eb \U0001F600", "data": b"\x00\xff"}, 0.1, True],
}
folder = sys.argv[2]
if sys.argv[1] == "write":
    plistlib.dump(values, open(folder + "/theirs.binary", "wb"), fmt=plistlib.FMT_BINARY)
    plistlib.dump(values, open(folder + "/theirs.xml", "wb"), fmt=plistlib.FMT_XML)
else:
    for name in ("ours.binary", "ours.xml"):
        read = plistlib.load(open(folder + "/" + name, "rb"))
        assert read == values, (name, read)
        assert type(read["largest"]) is int
)");
    auto const python = [&](char const* step) { return platform::ChildProcess::run({ "/usr/bin/python3", script.string(), step, folder.path().string() }).status; };
    ASSERT_EQ(python("write"), 0);
    struct Expected {
        char const* key;
        double seconds;
    };
    // Seconds count from the start of 2001. Years 1 and 4001 lie 2000 years to either side, five
    // Gregorian cycles of 146,097 days: 730,485 days times 86,400 is 63,113,904,000.
    Expected const dates[] = {
        { "year 1", -63'113'904'000 },
        { "year 1869", -4'154'691'111 },
        { "year 2199", 6'279'811'199 },
        { "year 4001", 63'113'904'000 },
    };
    for (auto const* name : { "theirs.binary", "theirs.xml" }) {
        SCOPED_TRACE(name);
        auto const read = PropertyList::readFile(folder.path() / name);
        ASSERT_TRUE(read);
        for (auto const& date : dates)
            EXPECT_EQ(read->find(date.key)->date(), Date { date.seconds }) << date.key;
        EXPECT_EQ(read->find("largest")->unsignedInteger(), std::numeric_limits<std::uint64_t>::max());
        EXPECT_EQ(read->find("smallest")->integer(), std::numeric_limits<std::int64_t>::min());
        // Each pass overwrites both files, so a list read from either format is checked after
        // being written in both.
        read->writeFile(folder.path() / "ours.binary", PropertyList::Format::binary);
        read->writeFile(folder.path() / "ours.xml", PropertyList::Format::xml);
        EXPECT_EQ(python("check"), 0);
    }
}
