#include "Platform/PropertyList.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavras;
using platform::Date;
using platform::PropertyList;

namespace {

PropertyList sample()
{
    return PropertyList::Dictionary {
        { "autohide", true },
        { "tilesize", 48 },
        { "negative", -7 },
        { "big", std::int64_t(1) << 40 },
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
        EXPECT_EQ(back, sample());
        // Kinds survive, not just values that compare equal.
        EXPECT_EQ(back.find("autohide")->kind(), PropertyList::Kind::boolean);
        EXPECT_EQ(back.find("tilesize")->kind(), PropertyList::Kind::integer);
        EXPECT_EQ(back.find("autohide-delay")->kind(), PropertyList::Kind::real);
        EXPECT_EQ(back.find("negative")->integer(), -7);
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
    Case const cases[] = {
        { "true and 1", true, 1, true },
        { "1 and 1.0", 1, 1.0, true },
        { "true and 1.0", true, 1.0, true },
        { "false and 0", false, 0, true },
        { "true and 2", true, 2, false },
        { "1 and 1.5", 1, 1.5, false },
        { "huge integer and its rounded double", std::int64_t(9007199254740993), 9007199254740992.0, false },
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

TEST(PropertyList, ReadingRefusesWhatIsNoPropertyList)
{
    for (std::string bytes : { std::string(), std::string("not a plist"), std::string("bplist00\x01\x02"), std::string("<plist><dict><key>a</key>") }) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(PropertyList::parse(bytes), platform::PropertyListError);
    }
}

TEST(PropertyList, FilesAreWrittenWholeAndAMissingFileIsNothing)
{
    test::TemporaryFolder folder;
    auto const file = folder.path() / "sub" / "com.example.test.plist";
    EXPECT_EQ(PropertyList::readFile(file), std::nullopt);
    sample().writeFile(file);
    EXPECT_EQ(PropertyList::readFile(file), sample());
    PropertyList(PropertyList::Array { "x" }).writeFile(file, PropertyList::Format::xml);
    EXPECT_EQ(PropertyList::readFile(file), PropertyList(PropertyList::Array { "x" }));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}
