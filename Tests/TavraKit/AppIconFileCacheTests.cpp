/*
 * Checks the file names under which drawn app icons are cached, and the app fingerprint those
 * names are built from. A fingerprint read from a bundle's Info.plist is turned into a name made
 * of the cleaned bundle ID, a dash, a hash and ".png". The reverse functions work from the name
 * alone: one recovers the bundle ID, the other picks the files that may go. The tests therefore
 * hold both directions to the same format.
 */
#include "TavraKit/AppIconFileCache.hpp"

#include "Platform/Files.hpp"
#include "Platform/PropertyList.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tavras;
namespace fs = std::filesystem;
using Dictionary = platform::PropertyList::Dictionary;

namespace {

// The fraction .25 is exact in binary, so the hashed text can be written out literally as
// "1700000000.25".
AppFingerprint const mail { .path = "/Applications/Mail.app", .bundleID = "com.example.mail", .version = "16.0/3776", .modified = 1700000000.25 };

// Searches from the end because a bundle ID may contain dashes itself. The 5 stands for the dash
// plus ".png": "app-1f2e.png" has 12 characters with the dash at 3, so 12 - 3 - 5 = 4 characters
// remain, "1f2e".
std::string hashOf(std::string const& name)
{
    auto const dash = name.rfind('-');
    return name.substr(dash + 1, name.size() - dash - 5);
}

std::string nameWithID(std::optional<std::string> id)
{
    auto app = mail;
    app.bundleID = std::move(id);
    return AppIconFileCache::fileName(app, "own");
}

}

TEST(AppIconFileCache, NamesCarryTheCleanedBundleIDAndTheHash)
{
    std::string const hundredFifty = std::string(150, 'a');
    struct Case {
        char const* name;
        std::optional<std::string> id;
        std::string prefix;
    };
    // Cleaning works on whole visible characters, not code points. The flag is two code points but
    // becomes one underscore, and the accent after "e" survives because it belongs to a letter. An
    // absent ID and an empty one both fall back to "app".
    for (auto const& c : std::vector<Case> {
             { "plain", "com.example.mail", "com.example.mail-" },
             { "space and plus", "com.ex ample+mail", "com.ex_ample_mail-" },
             { "letters and digits of any script", "org.пример.日本-2.٣", "org.пример.日本-2.٣-" },
             { "a flag is one character", "a\U0001F1EF\U0001F1F5b", "a_b-" },
             { "a combining mark stays with its letter", "e\u0301x", "e\u0301x-" },
             { "absent", std::nullopt, "app-" },
             { "empty", "", "app-" },
             { "150 characters keep 100", hundredFifty, std::string(100, 'a') + "-" },
         }) {
        SCOPED_TRACE(c.name);
        auto const name = nameWithID(c.id);
        EXPECT_TRUE(name.starts_with(c.prefix)) << name;
        EXPECT_TRUE(name.ends_with(".png"));
        // The prefix check alone would accept leftover characters between the prefix and the hash.
        // The length rules that out: prefix, hash and the four characters of ".png" must account
        // for the whole name.
        EXPECT_EQ(name.size(), c.prefix.size() + hashOf(name).size() + 4);
    }
}

// The hashed text is path, version, modification time and style key, joined by line breaks.
// Changing the order or the separator gives every icon a new name, so files cached earlier would
// no longer be found.
TEST(AppIconFileCache, TheHashCoversPathVersionDateAndStyle)
{
    auto const hash = [](AppFingerprint const& app, std::string const& key) { return hashOf(AppIconFileCache::fileName(app, key)); };
    auto const base = hash(mail, "own");
    EXPECT_EQ(base, AppIconFileCache::hashText(AppIconFileCache::fnv1a("/Applications/Mail.app\n16.0/3776\n1700000000.25\nown")));
    auto const changed = [](auto change) {
        auto app = mail;
        change(app);
        return app;
    };
    // The bundle ID stays out of the hash; it shows in the readable part of the name instead.
    EXPECT_EQ(hash(changed([](auto& a) { a.bundleID = "other"; }), "own"), base);
    EXPECT_NE(hash(changed([](auto& a) { a.path = "/Applications/Mail 2.app"; }), "own"), base);
    EXPECT_NE(hash(changed([](auto& a) { a.version = "16.0"; }), "own"), base);
    // Near 1.7 billion, neighbouring doubles lie about 0.00000024 apart, so a step of one
    // microsecond survives the addition. The text form must keep enough digits to show it.
    EXPECT_NE(hash(changed([](auto& a) { a.modified += 1e-6; }), "own"), base);
    EXPECT_NE(hash(mail, "dark,original,0,0,100,0"), base);
    // Whole seconds carry ".0" in the hashed text.
    EXPECT_EQ(hash(changed([](auto& a) { a.modified = 1700000000; }), "own"),
        AppIconFileCache::hashText(AppIconFileCache::fnv1a("/Applications/Mail.app\n16.0/3776\n1700000000.0\nown")));
}

TEST(AppIconFileCache, HashTextDropsLeadingZeros)
{
    // The value has 16 hex digits with its leading zero, and 15 are written. Zero still has to
    // give one digit, or the name would end in a bare dash.
    EXPECT_EQ(AppIconFileCache::hashText(0x0123456789abcdefULL), "123456789abcdef");
    EXPECT_EQ(AppIconFileCache::hashText(0), "0");
    // Empty input leaves FNV-1a at its 64-bit starting value.
    EXPECT_EQ(AppIconFileCache::fnv1a(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(AppIconFileCache::fnv1a("a"), 0xaf63dc4c8601ec8cULL);
}

TEST(AppIconFileCache, BundleIDFromName)
{
    struct Case {
        char const* name;
        std::optional<std::string> expected;
    };
    // The name is split at its last dash, and what follows must be hex digits of either case, or
    // nothing. "12g4" fails on the g, and ".PNG" fails because the extension is matched by case.
    // "app" gives no ID, since it is the fallback for apps without one.
    for (auto const& c : std::vector<Case> {
             { "com.example.mail-1f2e3d.png", "com.example.mail" },
             { "com.example-mail-ABC.png", "com.example-mail" },
             { "com.example.mail-.png", "com.example.mail" },
             { "com.example.mail-1f2e3d.PNG", std::nullopt },
             { "nodash.png", std::nullopt },
             { "com.example.mail-12g4.png", std::nullopt },
             { "app-1f2e.png", std::nullopt },
             { "-1f2e.png", std::nullopt },
             { "com.example.mail-1f2e.jpg", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppIconFileCache::bundleID(c.name), c.expected);
    }
    // The way back yields the cleaned ID: the space has become an underscore and cannot be
    // recovered.
    EXPECT_EQ(AppIconFileCache::bundleID(nameWithID("com.ex ample")), "com.ex_ample");
    EXPECT_EQ(AppIconFileCache::bundleID(nameWithID(std::nullopt)), std::nullopt);
}

TEST(AppIconFileCache, UnwantedFiles)
{
    // Files that do not end in lower-case ".png" are left alone, even when they are not on the
    // keep list. The result is sorted by character code, so "Z" comes before "a" whatever the
    // input order.
    EXPECT_EQ(AppIconFileCache::unwanted({ "b-1.png", "keep-2.png", "notes.txt", "a-3.png", "Z-4.png", "c-5.PNG" }, { "keep-2.png" }),
        (std::vector<std::string> { "Z-4.png", "a-3.png", "b-1.png" }));
    EXPECT_TRUE(AppIconFileCache::unwanted({}, {}).empty());
}

TEST(AppIconFileCache, FingerprintReadFromTheBundle)
{
    test::TemporaryFolder folder;
    // Builds a bundle folder and returns its path. A given property list is used before raw text,
    // and with neither no Info.plist content is written. The times are set last, because writing
    // the file would replace them with the current time.
    auto const write = [&](std::string const& app, std::optional<platform::PropertyList> info, platform::PropertyList::Format format, std::string raw = {}) {
        auto const path = folder.path() / app;
        fs::create_directories(path / "Contents");
        auto const plist = path / "Contents/Info.plist";
        if (info)
            info->writeFile(plist, format);
        else if (!raw.empty())
            platform::writeAtomically(plist, raw);
        // 2023-11-14 22:13:20.123456789 UTC.
        timespec const times[2] = { { 1700000000, 123456789 }, { 1700000000, 123456789 } };
        ::utimensat(AT_FDCWD, plist.c_str(), times, 0);
        return path.string();
    };
    using F = platform::PropertyList::Format;
    // The subtraction and addition cancel on paper but not in doubles. The fraction is added while
    // the sum is near 721692800, where doubles lie closer together, and is rounded again on the
    // way back up. Simplifying the expression could change the last bit and break the comparison
    // below.
    double const when = (1700000000.0 - 978307200.0 + 0.123456789) + 978307200.0;
    struct Case {
        char const* name;
        std::string path;
        std::optional<std::string> bundleID;
        std::string version;
        bool readable;
    };
    auto const full = Dictionary { { "CFBundleIdentifier", "com.example.notes" }, { "CFBundleShortVersionString", "4.2" }, { "CFBundleVersion", "1021" } };
    // The table creates the bundles while it is being built. Both versions are joined as
    // "4.2/1021", and one alone stands without a slash. Empty texts count as present, which gives
    // "/", whereas a value of the wrong kind counts as absent. The last three rows have no
    // dictionary to read, so there is no fingerprint at all.
    for (auto const& c : std::vector<Case> {
             { "binary, both versions", write("Notes.app", full, F::binary), "com.example.notes", "4.2/1021", true },
             { "xml, build version only", write("Build.app", Dictionary { { "CFBundleVersion", "77" } }, F::xml), std::nullopt, "77", true },
             { "empty texts stay", write("Empty.app", Dictionary { { "CFBundleIdentifier", "" }, { "CFBundleShortVersionString", "" }, { "CFBundleVersion", "" } }, F::xml), "", "/", true },
             { "values of other kinds", write("Kinds.app", Dictionary { { "CFBundleIdentifier", 3 }, { "CFBundleShortVersionString", true }, { "CFBundleVersion", "9" } }, F::binary), std::nullopt, "9", true },
             { "top level is an array", write("Array.app", platform::PropertyList(platform::PropertyList::Array { "x" }), F::xml), std::nullopt, "", false },
             { "not a property list", write("Junk.app", std::nullopt, F::xml, "garbage"), std::nullopt, "", false },
             { "no Info.plist", (folder.path() / "None.app").string(), std::nullopt, "", false },
         }) {
        SCOPED_TRACE(c.name);
        auto const fingerprint = AppFingerprint::read(c.path);
        if (!c.readable) {
            EXPECT_EQ(fingerprint, std::nullopt);
            continue;
        }
        EXPECT_EQ(fingerprint, (AppFingerprint { .path = c.path, .bundleID = c.bundleID, .version = c.version, .modified = when }));
    }
}
