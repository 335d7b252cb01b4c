/*
 * Runs the Defaults store against real files in temporary folders, checking how stored values
 * convert when read, what a write does to the rest of the domain, and what is left when a write
 * fails or is killed. Several tests change the file underneath the object, then compare both its
 * answers and the bytes on disk. Modes, limits and environment variables that a test alters are
 * put back where later checks depend on them.
 */
#include "Platform/Defaults.hpp"

#include "Platform/Files.hpp"
#include "Platform/Preferences.hpp"
#include "Platform/PropertyList.hpp"
#include "TestSupport/AnotherUser.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/UnreadableFile.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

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
    // Texts that hold a number count by its value: "  +007" is true despite its spaces, sign and
    // leading zeros, while "000" is false. A list or an object is false even when it holds
    // something, and so is a missing key.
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
    // Stops here if no property list was written, as the loop below could otherwise pass by
    // reading the old JSON again.
    ASSERT_TRUE(std::filesystem::exists(defaults.file()));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults.boolForKey(c.key), c.expected);
    }
}

TEST(Defaults, WritesKeepOtherKeysAndEachReadSeesTheFileNow)
{
    test::TemporaryFolder folder;
    // The test does not create "nested" itself, so the store has to cope with a missing folder on
    // the first read and make it for the first write.
    Defaults writer("com.example.test", folder.path() / "nested");
    Defaults reader("com.example.test", folder.path() / "nested");
    EXPECT_FALSE(reader.contains("TavrasDebug"));
    writer.set("TavrasDebug", true);
    writer.set("name", "Mochi");
    writer.set("size", 48.0);
    EXPECT_TRUE(reader.boolForKey("TavrasDebug"));
    EXPECT_EQ(reader.stringForKey("name"), "Mochi");
    EXPECT_EQ(reader.numberForKey("size"), 48.0);
    // A stored number is not turned into text, unlike boolForKey, which converts between kinds.
    EXPECT_EQ(reader.stringForKey("size"), std::nullopt);
    writer.remove("TavrasDebug");
    EXPECT_FALSE(reader.contains("TavrasDebug"));
    EXPECT_EQ(reader.stringForKey("name"), "Mochi");
    EXPECT_FALSE(Defaults("com.example.other", folder.path() / "nested").contains("name"));
}

TEST(Defaults, ADamagedFileReadsAsEmptyAndIsReplacedOnWrite)
{
    test::TemporaryFolder folder;
    Defaults defaults("com.example.test", folder.path());
    // This file can be read but not parsed, so it counts as empty and a write may replace it. One
    // that cannot be read at all makes the write throw instead, as the next test shows.
    platform::writeAtomically(defaults.file(), "not a property list");
    EXPECT_FALSE(defaults.boolForKey("a"));
    defaults.set("a", true);
    EXPECT_TRUE(defaults.boolForKey("a"));
}

// Each write as a person for whom the modes count: it throws the cause of
// the step that failed and leaves the file byte for byte; a file that
// cannot be read is never written over.
TEST(Defaults, AFailedWriteNamesItsCauseAndLeavesTheFile)
{
    // The folder is opened to 0755 because the writes below run as another user, who has to pass
    // through it to reach the case folders.
    test::TemporaryFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    auto const kept = platform::PropertyList(platform::PropertyList::Dictionary { { "kept", "value" } }).serialized();
    struct Case {
        char const* name;
        mode_t folderMode;
        // Nothing: a folder in place of the file.
        std::optional<mode_t> fileMode;
        // In bytes. At 64 the new value alone, 100 characters long, cannot fit.
        rlim_t fileSizeLimit;
        // The errno value expected both as the thrown code and, in words, in its message.
        int cause;
    };
    Case const cases[] = {
        // Unreadable to anyone but root, as a file left by a command run with sudo.
        { "a file the person may not read", 0777, 0000, RLIM_INFINITY, EACCES },
        { "a folder in place of the file", 0777, std::nullopt, RLIM_INFINITY, EISDIR },
        { "a folder the person may not write", 0555, 0644, RLIM_INFINITY, EACCES },
        { "a file-size limit", 0777, 0644, 64, EFBIG },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const caseFolder = folder.path() / c.name;
        std::filesystem::create_directory(caseFolder);
        Defaults defaults("com.example.test", caseFolder);
        if (c.fileMode) {
            platform::writeAtomically(defaults.file(), kept);
            ::chmod(defaults.file().c_str(), *c.fileMode);
        } else {
            std::filesystem::create_directory(defaults.file());
        }
        ::chmod(caseFolder.c_str(), c.folderMode);
        auto const answer = test::asAnotherUser([&] {
            // Going past the limit raises SIGXFSZ, which ends the process by default. With the
            // signal ignored the write fails with EFBIG, which can be thrown and reported.
            rlimit const limit { c.fileSizeLimit, c.fileSizeLimit };
            ::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                defaults.set("new", std::string(100, 'n'));
            } catch (std::system_error const& failure) {
                std::fputs(failure.what(), stderr);
                return failure.code().value();
            }
            // No case expects 0, so a write that goes through shows as a mismatch.
            return 0;
        });
        ::chmod(caseFolder.c_str(), 0755);
        EXPECT_EQ(answer.status, c.cause) << answer.output;
        EXPECT_NE(answer.output.find(std::strerror(c.cause)), std::string::npos) << answer.output;
        // The mode goes back to 0644 before reading, since the case with mode 0000 leaves a file
        // that the test itself may not be allowed to open.
        if (c.fileMode) {
            ::chmod(defaults.file().c_str(), 0644);
            EXPECT_EQ(platform::readFile(defaults.file()), kept);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(defaults.file()));
        }
        // A failed write must also clear away its temporary file.
        for (auto const& entry : std::filesystem::directory_iterator(caseFolder))
            EXPECT_NE(entry.path().extension(), ".tmp");
    }
}

// A set that threw leaves nothing of itself waiting in the process: the
// next read neither answers the failed value nor writes it over what
// another process wrote meanwhile. A value another writer in the process
// left waiting for the key is still its own.
TEST(Defaults, AFailedSetLeavesNothingWaiting)
{
    test::TemporaryFolder folder;
    Defaults defaults("com.example.test", folder.path());
    platform::Preferences const preferences(folder.path());
    auto const theirs = platform::PropertyList(platform::PropertyList::Dictionary { { "k", "theirs" } }).serialized();
    // The first round has no other value pending for the key, the second has one left by
    // Preferences before the set fails.
    for (std::optional<std::string> const& waiting : { std::optional<std::string>(), std::optional<std::string>("waiting") }) {
        SCOPED_TRACE(waiting.value_or("nothing waiting"));
        std::filesystem::remove(defaults.file());
        test::makeUnreadable(test::readError, folder.path(), defaults.file(), "");
        if (waiting)
            preferences.setValue("k", *waiting, defaults.domain());
        EXPECT_THROW(defaults.set("k", "failed"), std::system_error);
        // The unreadable file gives way to a good one, standing for what another process wrote in
        // the meantime.
        std::filesystem::remove(defaults.file());
        platform::writeAtomically(defaults.file(), theirs);
        EXPECT_EQ(defaults.stringForKey("k"), waiting.value_or("theirs"));
        // The bytes are compared only in the round where nothing waits, because a pending value
        // may still be written to the file.
        if (!waiting) {
            EXPECT_EQ(platform::readFile(defaults.file()), theirs);
        }
    }
}

TEST(Defaults, TheFolderFollowsTheEnvironment)
{
    char const* saved = std::getenv("TAVRAS_DEFAULTS_FOLDER");
    // Copied because setenv may invalidate the text getenv returned. Afterwards the pointer is
    // only tested for null, which tells an unset variable from an empty one.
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
    // The two values differ in letter and length, so a mixed or cut-off value equals neither.
    std::string const after(150000, 'a');
    defaults.set("kept", 7.0);
    defaults.set("value", before);
    test::killWhileWriting(
        150,
        [&](std::uint64_t n) {
            // Even and odd n write different values, so successive writes keep changing the file.
            // The key "kept" is never set here, yet has to survive each rewrite.
            Defaults writer("com.example.killed", folder.path());
            writer.set("value", n % 2 == 0 ? after : before);
        },
        [&] {
            auto const value = defaults.stringForKey("value");
            // A missing value ends this check before it is dereferenced below.
            ASSERT_TRUE(value) << "the value is gone";
            EXPECT_TRUE(*value == before || *value == after) << value->size() << " characters";
            EXPECT_EQ(defaults.numberForKey("kept"), 7.0);
        });
}
