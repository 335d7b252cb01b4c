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
        char const* name;
        std::function<void(fs::path const&)> save;
        // Among the calls seen.
        std::vector<std::string> seen;
    };
    Case const cases[] = {
        { "the sent-report history",
            [](fs::path const& at) {
                ReportHistory const history { at / "Reports" / "history.json" };
                history.add({ .number = "7", .token = "t", .sent = platform::Date { 1 } });
                history.keepScreenshots({ { "png-bytes", "image/png" } }, "7");
                history.markDeleted("7", platform::Date { 2 });
            },
            { "made Reports", "renamed Reports/history.json", "made Reports/Sent report screenshots", "made Reports/Sent report screenshots/7",
                "renamed Reports/Sent report screenshots/7/1.png" } },
        { "the clipboard key and store, re-keyed",
            [](fs::path const& at) {
                auto vault = ClipboardVault::open(at / "Store", ClipboardKeyStore::inFolder(at / "Keys"), true);
                ASSERT_TRUE(vault);
                ASSERT_TRUE(vault->save({}));
                ASSERT_TRUE(vault->saveItems({ { { "public.utf8-plain-text", "x" } } }, platform::newUUIDText()));
                ASSERT_TRUE(vault->rekey({}));
            },
            { "made Keys", "renamed Keys/clipboard.key", "made Store", "made Store/Items", "renamed Store/History.sealed", "made Store/.Rekeying",
                "renamed Store/.Rekeying/History.sealed", "renamed Store/Items" } },
        { "the Dock journal",
            [](fs::path const& at) {
                DockHiding::Record record;
                record.pid = 812;
                DockHidingJournal { at / "Tavras" / "DockHidden.json" }.write(record);
            },
            { "made Tavras", "renamed Tavras/DockHidden.json", "renamed Tavras/DockHidden.copy.json" } },
        { "held Dock edits", [](fs::path const& at) { MacDockHeldEdits { at / "Tavras" / "MacDockHeld.plist" }.save({}, {}); },
            { "made Tavras", "renamed Tavras/MacDockHeld.plist" } },
        { "review verdicts and their next round",
            [](fs::path const& at) {
                CandidateVerdictStore const store { at / "review" / "candidate-verdicts.json" };
                store.save({ { "scene/a", { CandidateVerdict::Mark::keep, "" } } });
                store.startNextRound();
            },
            { "made review", "renamed review/candidate-verdicts-round1.json", "renamed review/candidate-verdicts.json" } },
        { "scene edits", [](fs::path const& at) { SceneCandidateEditStore { at / "review" / "candidate-scene-edits.json" }.save({}); },
            { "made review", "renamed review/candidate-scene-edits.json" } },
    };
    int index = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const at = fs::canonical(folder.path()) / std::to_string(index++);
        fs::create_directory(at);
        test::FileCallRecorder recorder;
        c.save(at);
        auto const calls = recorder.described(at);
        for (auto const& call : c.seen)
            EXPECT_NE(std::ranges::find(calls, call), calls.end()) << call;
        EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    }
}
