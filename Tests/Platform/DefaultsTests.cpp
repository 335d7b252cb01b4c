#include "Platform/Defaults.hpp"

#include "Platform/Files.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavras;
using platform::Defaults;

TEST(Defaults, BoolsReadTrueFromTrueNonZeroNumbersAndYesLikeTexts)
{
    test::TemporaryFolder folder;
    Defaults defaults("com.example.test", folder.path());
    // Written as earlier versions kept a domain, which still reads.
    platform::writeAtomically(folder.path() / "com.example.test.json", R"({
        "t": true, "f": false, "one": 1, "two": 2, "zero": 0, "half": 0.5,
        "YES": "YES", "yes": "yes", "true": "true", "NO": "NO", "text1": "1", "text0": "0",
        "padded": "  +007", "zeros": "000", "empty": "", "list": [true], "object": {"a": 1}
    })");
    struct Case {
        char const* key;
        bool expected;
    };
    Case const cases[] = {
        { "t", true }, { "f", false }, { "one", true }, { "two", true }, { "zero", false }, { "half", true },
        { "YES", true }, { "yes", true }, { "true", true }, { "NO", false }, { "text1", true }, { "text0", false },
        { "padded", true }, { "zeros", false }, { "empty", false }, { "list", false }, { "object", false }, { "missing", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults.boolForKey(c.key), c.expected);
    }
    // The first write moves the whole domain into its property list.
    defaults.set("new", true);
    ASSERT_TRUE(std::filesystem::exists(defaults.file()));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults.boolForKey(c.key), c.expected);
    }
}

TEST(Defaults, WritesKeepOtherKeysAndEachReadSeesTheFileNow)
{
    test::TemporaryFolder folder;
    Defaults writer("com.example.test", folder.path() / "nested");
    Defaults reader("com.example.test", folder.path() / "nested");
    EXPECT_FALSE(reader.contains("TavrasDebug"));
    writer.set("TavrasDebug", true);
    writer.set("name", "Mochi");
    writer.set("size", 48.0);
    EXPECT_TRUE(reader.boolForKey("TavrasDebug"));
    EXPECT_EQ(reader.stringForKey("name"), "Mochi");
    EXPECT_EQ(reader.numberForKey("size"), 48.0);
    EXPECT_EQ(reader.stringForKey("size"), std::nullopt);
    writer.remove("TavrasDebug");
    EXPECT_FALSE(reader.contains("TavrasDebug"));
    EXPECT_EQ(reader.stringForKey("name"), "Mochi");
    EXPECT_FALSE(Defaults("com.example.other", folder.path() / "nested").contains("name"));
}

TEST(Defaults, AnUnreadableFileReadsAsEmptyAndIsReplacedOnWrite)
{
    test::TemporaryFolder folder;
    Defaults defaults("com.example.test", folder.path());
    platform::writeAtomically(defaults.file(), "not a property list");
    EXPECT_FALSE(defaults.boolForKey("a"));
    defaults.set("a", true);
    EXPECT_TRUE(defaults.boolForKey("a"));
}

TEST(Defaults, TheFolderFollowsTheEnvironment)
{
    char const* saved = std::getenv("TAVRAS_DEFAULTS_FOLDER");
    std::string before = saved ? saved : "";
    ::setenv("TAVRAS_DEFAULTS_FOLDER", "/tmp/somewhere", 1);
    EXPECT_EQ(Defaults::folder(), "/tmp/somewhere");
    EXPECT_EQ(Defaults::standard().file(), "/tmp/somewhere/com.orlavin.tavras.plist");
    if (saved)
        ::setenv("TAVRAS_DEFAULTS_FOLDER", before.c_str(), 1);
    else
        ::unsetenv("TAVRAS_DEFAULTS_FOLDER");
}

TEST(Defaults, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue)
{
    test::TemporaryFolder folder;
    Defaults defaults("com.example.killed", folder.path());
    // Large values keep each write busy long enough for kills to land inside it.
    std::string const before(200000, 'b');
    std::string const after(150000, 'a');
    defaults.set("kept", 7.0);
    defaults.set("value", before);
    test::killWhileWriting(
        150,
        [&](std::uint64_t n) {
            Defaults writer("com.example.killed", folder.path());
            writer.set("value", n % 2 == 0 ? after : before);
        },
        [&] {
            auto const value = defaults.stringForKey("value");
            ASSERT_TRUE(value) << "the value is gone";
            EXPECT_TRUE(*value == before || *value == after) << value->size() << " characters";
            EXPECT_EQ(defaults.numberForKey("kept"), 7.0);
        });
}
