/*
 * Checks when an app's icon may be changed, and how the outcome is told to the person.
 * AppBundleFacts::read gathers facts from disk, and block turns facts and a user id into the
 * reason against a change, or nothing. The rules are first tried on made-up facts, then on real
 * folders, links and files. The rest covers whether an Info.plist names an icon, and the texts and
 * flags of each outcome.
 */
#include "TavraKit/AppBundleFacts.hpp"

#include "Platform/FileFacts.hpp"
#include "TavraKit/AppIconOutcome.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavras;
namespace fs = std::filesystem;
using Block = AppIconBlock;

namespace {

// A made-up user id, so the rule table does not depend on who runs the tests.
constexpr std::uint32_t me = 501;

// An app that no rule blocks: a plain folder, owned by the user, writable only by its owner. Rows
// start from it and change just what they are about.
AppBundleFacts app(std::string path = "/Applications/Notes.app")
{
    return { .path = std::move(path), .isPlainFolder = true, .owner = me, .mode = 0755 };
}

// Takes the facts by value and returns the changed copy, so rows cannot affect one another.
template<class Change>
AppBundleFacts with(Change change, AppBundleFacts facts = app())
{
    change(facts);
    return facts;
}

}

TEST(AppBundleFacts, BlockRules)
{
    struct Case {
        char const* name;
        AppBundleFacts facts;
        std::optional<Block> expected;
    };
    // Rows with two grounds fix which rule wins. Being part of macOS comes before ownership, a
    // store receipt turns both a foreign owner and a missing owner write into appStore, and a lock
    // beats write permission for others. A receipt alone does not block, and neither does group
    // write. A read-only volume means macOS for root's app but readOnly for the user's own.
    for (auto const& c : std::vector<Case> {
             { "the person's own app", app(), std::nullopt },
             { "not a plain folder", with([](auto& f) { f.isPlainFolder = false; }), Block::notAnApp },
             { "relative path", app("Applications/Notes.app"), Block::notAnApp },
             { "capital extension", app("/Applications/Notes.APP"), Block::notAnApp },
             { "a .. component", app("/Applications/../Notes.app"), Block::notAnApp },
             { "under /System/ before ownership", with([](auto& f) { f.owner = 0; }, app("/System/Applications/Notes.app")), Block::partOfMacOS },
             { "restricted flag", with([](auto& f) { f.flags = platform::systemRestrictedFlag; }), Block::partOfMacOS },
             { "root's app on a read-only volume", with([](auto& f) { f.owner = 0; f.onReadOnlyVolume = true; }), Block::partOfMacOS },
             { "another user's app", with([](auto& f) { f.owner = 0; }), Block::ownedByOthers },
             { "another user's store app", with([](auto& f) { f.owner = 0; f.hasAppStoreReceipt = true; }), Block::appStore },
             { "own store app the person may write", with([](auto& f) { f.hasAppStoreReceipt = true; }), std::nullopt },
             { "own store app without owner write", with([](auto& f) { f.hasAppStoreReceipt = true; f.mode = 0555; }), Block::appStore },
             { "locked by the person even though writable", with([](auto& f) { f.flags = platform::userImmutableFlag; f.mode = 0777; }), Block::readOnly },
             { "system immutable", with([](auto& f) { f.flags = platform::systemImmutableFlag; }), Block::readOnly },
             { "own app on a read-only volume", with([](auto& f) { f.onReadOnlyVolume = true; }), Block::readOnly },
             { "no owner write", with([](auto& f) { f.mode = 0555; }), Block::readOnly },
             { "others may write", with([](auto& f) { f.mode = 0777; }), Block::othersCanWrite },
             { "group write only", with([](auto& f) { f.mode = 0775; }), std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.facts.block(me), c.expected);
    }
}

TEST(AppBundleFacts, ReadsFoldersLinksAndFiles)
{
    test::TemporaryFolder folder;
    // The temporary folder may itself lie behind a link, and read reports the real path, so
    // expected paths must start from the real one.
    auto const root = fs::canonical(folder.path());
    // The mode is set by chmod after creation because the umask would take bits away from a mode
    // given at creation; 0777 would commonly end as 0755.
    auto const make = [&](std::string const& name, mode_t mode) {
        fs::create_directories(root / name / "Contents");
        ::chmod((root / name).c_str(), mode);
        return (root / name).string();
    };
    auto const plain = make("Plain.app", 0755);
    auto const open = make("Open.app", 0777);
    // Its mode drops to 0555 once the receipt is written. The end of the test gives the write
    // permission back, as entries cannot be deleted from a folder its owner may not write.
    auto const store = make("Store.app", 0755);
    fs::create_directories(root / "Store.app/Contents/_MASReceipt");
    std::ofstream(root / "Store.app/Contents/_MASReceipt/receipt") << "r";
    ::chmod(store.c_str(), 0555);
    // This receipt is a link to nothing, which must count as no receipt. The one in Linked.app
    // leads to a real file and counts.
    auto const dangling = make("Dangling.app", 0755);
    fs::create_directories(root / "Dangling.app/Contents/_MASReceipt");
    fs::create_symlink(root / "nowhere", root / "Dangling.app/Contents/_MASReceipt/receipt");
    auto const linked = make("Linked.app", 0755);
    fs::create_directories(root / "Linked.app/Contents/_MASReceipt");
    fs::create_symlink(root / "Store.app/Contents/_MASReceipt/receipt", root / "Linked.app/Contents/_MASReceipt/receipt");
    fs::create_directory_symlink(root / "Plain.app", root / "Link.app");
    std::ofstream(root / "File.app") << "not a folder";

    // The folders made above belong to the effective user, so that is the owner to expect.
    auto const user = static_cast<std::uint32_t>(::geteuid());
    // Flags and the read-only volume keep their defaults, so the test expects a temporary folder
    // on a writable volume without special flags.
    auto const facts = [&](std::string const& path, mode_t mode, bool receipt) {
        return AppBundleFacts { .path = path, .isPlainFolder = true, .owner = user, .mode = static_cast<std::uint16_t>(mode), .hasAppStoreReceipt = receipt };
    };
    // For a link or a file only the path is real. Owner 0 and mode 0755 are fixed values, not
    // those of the item on disk.
    auto const blocked = [](std::string const& path) { return AppBundleFacts { .path = path, .isPlainFolder = false, .owner = 0, .mode = 0755 }; };
    struct Case {
        char const* name;
        std::string path;
        std::optional<AppBundleFacts> expected;
        std::optional<Block> block;
    };
    // A missing path gives no facts at all, yet block still answers notAnApp, so callers need not
    // check for existence first.
    for (auto const& c : std::vector<Case> {
             { "plain", plain, facts(plain, 0755, false), std::nullopt },
             { "others may write", open, facts(open, 0777, false), Block::othersCanWrite },
             { "store receipt, owner may not write", store, facts(store, 0555, true), Block::appStore },
             { "receipt through a link is followed", linked, facts(linked, 0755, true), std::nullopt },
             { "dangling receipt link", dangling, facts(dangling, 0755, false), std::nullopt },
             { "a link to an app", (root / "Link.app").string(), blocked((root / "Link.app").string()), Block::notAnApp },
             { "a file", (root / "File.app").string(), blocked((root / "File.app").string()), Block::notAnApp },
             { "missing", (root / "Gone.app").string(), std::nullopt, Block::notAnApp },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppBundleFacts::read(c.path), c.expected);
        EXPECT_EQ(AppBundleFacts::block(c.path, user), c.block);
    }
    ::chmod(store.c_str(), 0755);
}

TEST(AppBundleFacts, PathComesFromTheDescriptor)
{
    test::TemporaryFolder folder;
    auto const real = fs::canonical(folder.path()) / "Real.app";
    fs::create_directory(real);
    // The link leads back to the folder it is in, so "via/Real.app" is a second way to the same
    // app.
    fs::create_directory_symlink(fs::canonical(folder.path()), fs::canonical(folder.path()) / "via");
    // Only the last component refuses links; the path reported is the real one.
    auto const facts = AppBundleFacts::read((fs::canonical(folder.path()) / "via" / "Real.app").string());
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->path, real.string());
}

TEST(AppBundleFacts, NamesIcon)
{
    using Dictionary = platform::PropertyList::Dictionary;
    struct Case {
        char const* name;
        std::optional<Dictionary> info;
        bool expected;
    };
    // Without an Info.plist the app is taken to have an icon. Otherwise an empty name or one that
    // is not a text counts as absent and the icon file is tried next, while CFBundleIcons is
    // enough even when empty.
    for (auto const& c : std::vector<Case> {
             { "no Info.plist", std::nullopt, true },
             { "empty dictionary", Dictionary {}, false },
             { "empty name, file given", Dictionary { { "CFBundleIconName", "" }, { "CFBundleIconFile", "AppIcon" } }, true },
             { "name given", Dictionary { { "CFBundleIconName", "AppIcon" } }, true },
             { "only CFBundleIcons", Dictionary { { "CFBundleIcons", Dictionary {} } }, true },
             { "name not a text", Dictionary { { "CFBundleIconName", 4 }, { "CFBundleIconFile", "" } }, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppIconBlocks::namesIcon(c.info ? &*c.info : nullptr), c.expected);
    }
}

TEST(AppBundleFacts, OutcomesAndTheirTexts)
{
    using K = AppIconOutcome::Kind;
    struct Case {
        AppIconOutcome outcome;
        std::optional<std::string_view> problem;
        bool applied, changed;
    };
    // Applied means the wanted icon is in place, changed means this run altered the app. An icon
    // already set is applied but not changed, and a restored one is changed but not applied. Only
    // outcomes the person should hear about have a problem text.
    for (auto const& c : std::vector<Case> {
             { AppIconOutcome::blocked(Block::noIcon), "Has no icon of its own.", false, false },
             { AppIconOutcome::blocked(Block::partOfMacOS), "Part of macOS.", false, false },
             { AppIconOutcome::of(K::changed), std::nullopt, true, true },
             { AppIconOutcome::of(K::alreadySet), std::nullopt, true, false },
             { AppIconOutcome::of(K::restored), std::nullopt, false, true },
             { AppIconOutcome::of(K::keptOwnIcon), "It keeps its own custom icon.", false, false },
             { AppIconOutcome::of(K::needsAppManagement), "Allow Tavras in Privacy & Security \u203A App Management.", false, false },
             { AppIconOutcome::of(K::failed), "The icon couldn't be set.", false, false },
             { AppIconOutcome::of(K::restoreFailed), "Tavras tries to put its original icon back at the next start.", false, false },
         }) {
        SCOPED_TRACE(static_cast<int>(c.outcome.kind));
        EXPECT_EQ(c.outcome.problem(), c.problem);
        EXPECT_EQ(c.outcome.isApplied(), c.applied);
        EXPECT_EQ(c.outcome.changedIcon(), c.changed);
    }
    // Goes through every block, so a newly added one must count as a protection or be named here
    // as an exception.
    for (auto block : platform::allCases<Block>())
        EXPECT_EQ(isProtection(block), block != Block::notAnApp && block != Block::noIcon) << platform::rawValue(block);
    EXPECT_EQ(reason(Block::ownedByOthers), "Installed for all users and needs an administrator.");
}
