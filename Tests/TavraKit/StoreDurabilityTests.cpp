/*
 * Runs the stores against real temporary folders while a FileCallRecorder notes the file calls
 * they make. The two durability tests share one pattern: make an empty folder per case, start the
 * recorder, run the store, then look for the expected calls and require that none is left without
 * its synchronisation. The removal test first fills the store, before recording starts. The last
 * test leaves the recorder out and reads the permission bits from the disk instead. filledVault
 * supplies the clipboard store for both of the later tests.
 */
#include "Platform/UUID.hpp"
#include "TavraKit/BuiltIn/CandidateVerdictStore.hpp"
#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"
#include "TavraKit/Clipboard/ClipboardVault.hpp"
#include "TavraKit/Diagnostics/ReportHistory.hpp"
#include "TavraKit/DockHidingJournal.hpp"
#include "TavraKit/MacDockHeldEdits.hpp"
#include "TestSupport/FileCalls.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

using namespace tavras;
namespace fs = std::filesystem;

// A power cut keeps only what was synchronised: each store's first saves
// make folders and rename files into place, and every one of those is
// followed by a synchronisation of the folder holding it before the save
// returns.
TEST(StoreDurability, EveryFolderMadeAndEveryRenameIsSynchronisedInItsFolder)
{
    test::TemporaryFolder folder;
    struct Case {
        // Names the case in the failure output through SCOPED_TRACE.
        char const* name;
        std::function<void(fs::path const&)> save;
        // Among the calls seen.
        std::vector<std::string> seen;
    };
    Case const cases[] = {
        { "the sent-report history",
            [](fs::path const& at) {
                // Neither Reports nor the screenshot folders exist yet, so these calls have to
                // make each level themselves, and each level made counts as a call of its own.
                ReportHistory const history { at / "Reports" / "history.json" };
                history.add({ .number = "7", .token = "t", .sent = platform::Date { 1 } });
                history.keepScreenshots({ { "png-bytes", "image/png" } }, "7");
                history.markDeleted("7", platform::Date { 2 });
            },
            { "made Reports", "renamed Reports/history.json", "made Reports/Sent report screenshots", "made Reports/Sent report screenshots/7",
                "renamed Reports/Sent report screenshots/7/1.png" } },
        { "the clipboard key and store, re-keyed",
            [](fs::path const& at) {
                // The last argument is true here and in filledVault, where no key has been stored
                // yet. The removal cases pass false when they open a vault that filledVault has
                // already made.
                auto vault = ClipboardVault::open(at / "Store", ClipboardKeyStore::inFolder(at / "Keys"), true);
                // ASSERT_TRUE returns from this lambda alone, so after a failure the test still
                // goes on to the recorder's checks.
                ASSERT_TRUE(vault);
                ASSERT_TRUE(vault->save({}));
                ASSERT_TRUE(vault->saveItems({ { { "public.utf8-plain-text", "x" } } }, platform::newUUIDText()));
                // Re-keying writes the new history under Store/.Rekeying and puts the item folder
                // in place by a rename, which is why renames are expected for both.
                ASSERT_TRUE(vault->rekey({}));
            },
            { "made Keys", "renamed Keys/clipboard.key", "made Store", "made Store/Items", "renamed Store/History.sealed", "made Store/.Rekeying",
                "renamed Store/.Rekeying/History.sealed", "renamed Store/Items" } },
        { "the Dock journal",
            [](fs::path const& at) {
                DockHiding::Record record;
                record.pid = 812;
                // One write leaves two files, the journal and its copy, and each arrives by its
                // own rename.
                DockHidingJournal { at / "Tavras" / "DockHidden.json" }.write(record);
            },
            { "made Tavras", "renamed Tavras/DockHidden.json", "renamed Tavras/DockHidden.copy.json" } },
        { "held Dock edits", [](fs::path const& at) { MacDockHeldEdits { at / "Tavras" / "MacDockHeld.plist" }.save({}, {}); },
            { "made Tavras", "renamed Tavras/MacDockHeld.plist" } },
        { "review verdicts and their next round",
            [](fs::path const& at) {
                CandidateVerdictStore const store { at / "review" / "candidate-verdicts.json" };
                store.save({ { "scene/a", { CandidateVerdict::Mark::keep, "" } } });
                // startNextRound puts the round just saved into a file numbered from 1, so the
                // first call gives candidate-verdicts-round1.json.
                store.startNextRound();
            },
            { "made review", "renamed review/candidate-verdicts-round1.json", "renamed review/candidate-verdicts.json" } },
        { "scene edits", [](fs::path const& at) { SceneCandidateEditStore { at / "review" / "candidate-scene-edits.json" }.save({}); },
            { "made review", "renamed review/candidate-scene-edits.json" } },
    };
    int index = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The index gives each case a folder of its own, so nothing one case made can spare the
        // next from making it. canonical resolves symbolic links in the temporary path, so `at` is
        // a real path when the calls are described relative to it.
        auto const at = fs::canonical(folder.path()) / std::to_string(index++);
        // Made before the recorder starts, so the test's own folder is not among the calls that
        // must be synchronised.
        fs::create_directory(at);
        test::FileCallRecorder recorder;
        c.save(at);
        auto const calls = recorder.described(at);
        // Checks presence only: the order is free and further calls are allowed, so a store may
        // gain a file without breaking its row.
        for (auto const& call : c.seen)
            EXPECT_NE(std::ranges::find(calls, call), calls.end()) << call;
        // Covers every recorded call, listed in `seen` or not, so a new unsynchronised rename
        // fails even when no row mentions it.
        EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    }
}

namespace {

// A clipboard store with one old and one pinned entry, each with its item
// file, whose key lies in `at`/Keys.
ClipboardVault filledVault(fs::path const& at)
{
    // value() throws when the vault can't be opened. ASSERT_TRUE is no use here, because it needs
    // a function that returns void.
    auto vault = ClipboardVault::open(at / "Store", ClipboardKeyStore::inFolder(at / "Keys"), true).value();
    ClipboardHistory history;
    for (auto const* id : { "8E3C1A7B-0000-4000-8000-00000000000A", "8E3C1A7B-0000-4000-8000-00000000000B" }) {
        // A UUID text has 36 characters, so index 35 is the last one: the id ending in A is the
        // old entry, the one ending in B the pinned entry.
        bool const pinned = id[35] == 'B';
        history.entries.push_back(ClipboardEntry::make(id, ClipboardKind::text, "secret", "fp", platform::Date { 10 }, pinned, std::nullopt, 6, std::nullopt, std::nullopt));
        // The items are saved under the entry's own id, which is how the removal cases can name
        // the file as Store/Items/<id>.sealed.
        EXPECT_TRUE(vault.saveItems({ { { "public.utf8-plain-text", "secret" } } }, id));
    }
    EXPECT_TRUE(vault.save(history));
    return vault;
}

}

// What a person removes stays removed through a power cut: every file or
// folder a store removes is followed by a synchronisation of the folder
// that held it before the call returns.
TEST(StoreDurability, EveryRemovalIsSynchronisedInItsFolder)
{
    test::TemporaryFolder folder;
    struct Case {
        char const* name;
        // Runs before the recorder is made, so the calls that fill the store are not mixed with
        // those that empty it.
        std::function<void(fs::path const&)> arrange;
        std::function<void(fs::path const&)> remove;
        // Among the calls seen.
        std::vector<std::string> seen;
    };
    // Builds the key store afresh from the folder for each call, on the same Keys folder that
    // filledVault used.
    auto const keys = [](fs::path const& at) { return ClipboardKeyStore::inFolder(at / "Keys"); };
    Case const cases[] = {
        { "the Dock journal",
            [](fs::path const& at) {
                DockHiding::Record record;
                record.pid = 812;
                DockHidingJournal { at / "Tavras" / "DockHidden.json" }.write(record);
            },
            [](fs::path const& at) { DockHidingJournal { at / "Tavras" / "DockHidden.json" }.remove(); },
            { "removed Tavras/DockHidden.copy.json", "removed Tavras/DockHidden.json" } },
        { "the clipboard store and its key, destroyed", filledVault,
            [&](fs::path const& at) { ClipboardVault::open(at / "Store", keys(at), false)->destroy(); },
            { "removed Store/History.sealed", "removed Store/Items/8E3C1A7B-0000-4000-8000-00000000000A.sealed", "removed Store/Items", "removed Keys/clipboard.key" } },
        { "an unopened history, expired", filledVault,
            [](fs::path const& at) { ClipboardVault::expireUnopened(at / "Store", 1, platform::Date { 1e12 }); },
            { "removed Store/History.sealed", "removed Store/Items" } },
        { "a deleted entry's items", filledVault,
            [&](fs::path const& at) { ClipboardVault::open(at / "Store", keys(at), false)->removeItems({ "8E3C1A7B-0000-4000-8000-00000000000A" }); },
            { "removed Store/Items/8E3C1A7B-0000-4000-8000-00000000000A.sealed" } },
        { "forgotten entries", filledVault, [&](fs::path const& at) { ClipboardVault::applyRetention(at / "Store", keys(at), 5, false, platform::Date { 100 }); },
            { "removed Store/Items/8E3C1A7B-0000-4000-8000-00000000000A.sealed" } },
        { "the quit marker, consumed",
            [](fs::path const& at) {
                // The marker is written after the vault is filled. The next case leaves the marker
                // out, and there the same clearing call removes the old entry's items instead.
                filledVault(at);
                ClipboardVault::markQuitCleared(at / "Store");
            },
            [&](fs::path const& at) { ClipboardVault::clearIfLastQuitDidNot(at / "Store", keys(at), true, platform::Date { 100 }); },
            { "removed Store/QuitCleared" } },
        { "entries cleared at launch", filledVault,
            [&](fs::path const& at) { ClipboardVault::clearIfLastQuitDidNot(at / "Store", keys(at), true, platform::Date { 100 }); },
            { "removed Store/Items/8E3C1A7B-0000-4000-8000-00000000000A.sealed", "removed Store/Items" } },
        { "a deleted report's screenshots",
            [](fs::path const& at) {
                ReportHistory const history { at / "Reports" / "history.json" };
                history.add({ .number = "7", .token = "t", .sent = platform::Date { 1 } });
                // Screenshots are named by their position from 1 and by their media type, so the
                // second one, an image/jpeg, becomes 2.jpg. Deleting the report has to remove both
                // files before their folder can go.
                history.keepScreenshots({ { "png-bytes", "image/png" }, { "jpeg-bytes", "image/jpeg" } }, "7");
            },
            [](fs::path const& at) { ReportHistory { at / "Reports" / "history.json" }.markDeleted("7", platform::Date { 2 }); },
            { "removed Reports/Sent report screenshots/7/1.png", "removed Reports/Sent report screenshots/7/2.jpg", "removed Reports/Sent report screenshots/7" } },
    };
    int index = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const at = fs::canonical(folder.path()) / std::to_string(index++);
        fs::create_directory(at);
        c.arrange(at);
        // Starts only now, after the arranging, and must exist before the removal or its calls
        // would go unseen.
        test::FileCallRecorder recorder;
        c.remove(at);
        auto const calls = recorder.described(at);
        for (auto const& call : c.seen)
            EXPECT_NE(std::ranges::find(calls, call), calls.end()) << call;
        // A removal that is not followed by a synchronisation of its folder shows up here, even
        // one the row does not list.
        EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    }
}

// Others may neither read nor replace what these stores keep, whatever the
// file-creation mask, and a key store tightens the modes it finds.
TEST(StoreModes, FilesAreOwnerOnlyWhateverTheMask)
{
    test::TemporaryFolder folder;
    auto const support = folder.path() / "Support";
    // Kept outside the block below because the end of the test loads the key again, after the
    // modes have been loosened.
    auto const keys = ClipboardKeyStore::inFolder(support / "Keys");
    {
        // The mask belongs to the whole process, so the destructor puts it back at the end of the
        // block, also when an ASSERT leaves the test early. With a mask of 0 nothing is taken off
        // the modes a store asks for: a file created with 0666 would stay 0666 and fail below.
        struct OpenMask {
            mode_t saved = ::umask(0);
            ~OpenMask() { ::umask(saved); }
        } mask;
        auto vault = filledVault(support);
        // Re-keying replaces the history and the item folder, so the modes checked below include
        // those of the replacements.
        ASSERT_TRUE(vault.rekey({}));
        ClipboardVault::markQuitCleared(support / "Store");
        ReportHistory const history { support / "Reports" / "history.json" };
        history.add({ .number = "7", .token = "t", .sent = platform::Date { 1 } });
        history.keepScreenshots({ { "png-bytes", "image/png" } }, "7");
    }
    // lstat reports on the entry itself and does not follow a symbolic link to its target.
    auto const modeOf = [](fs::path const& path) {
        struct stat facts {};
        ::lstat(path.c_str(), &facts);
        // Drops the file type and keeps the set-id and sticky bits beside the permissions, so a
        // stray one of those would fail the comparison too.
        return facts.st_mode & 07777;
    };
    std::vector<std::string> seen;
    // Visits what lies below Support but not Support itself, whose own mode is therefore not
    // checked.
    for (auto const& entry : fs::recursive_directory_iterator(support)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(modeOf(entry.path()), entry.is_directory() ? 0700u : 0600u);
        seen.push_back(entry.path().lexically_relative(support).string());
    }
    // Guards against an empty pass: the loop above would also succeed if a store had written
    // nothing.
    for (auto const* expected : { "Keys/clipboard.key", "Store/QuitCleared", "Store/History.sealed", "Store/Items", "Reports/history.json", "Reports/Sent report screenshots/7/1.png" })
        EXPECT_NE(std::ranges::find(seen, expected), seen.end()) << expected;

    // Loosens folder and file by hand. One load must then both find the key and bring the modes
    // back, from 0755 to 0700 and from 0644 to 0600.
    fs::permissions(support / "Keys", fs::perms(0755));
    fs::permissions(support / "Keys" / "clipboard.key", fs::perms(0644));
    EXPECT_EQ(keys.load().kind, ClipboardKeyLookup::Kind::found);
    EXPECT_EQ(modeOf(support / "Keys"), 0700u);
    EXPECT_EQ(modeOf(support / "Keys" / "clipboard.key"), 0600u);
}
