#include "TavraKit/Clipboard/ClipboardVault.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "Platform/PropertyList.hpp"
#include "Platform/Seal.hpp"
#include "Platform/Text.hpp"
#include "Platform/SystemLog.hpp"
#include "Platform/UUID.hpp"
#include "TestSupport/FileCalls.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

std::string const secret = "Zebra-Quartz-7741 my bank password";

ClipboardEntry entry(std::string id, double at, bool pinned = false, std::string text = "note")
{
    return { std::move(id), ClipboardKind::text, std::move(text), "fp-" + std::to_string(at), { at }, pinned, std::nullopt, 10, std::nullopt, std::nullopt };
}

// A key store whose calls are counted, over the file-backed one.
struct CountingStore {
    ClipboardKeyStore store;
    std::shared_ptr<int> loads = std::make_shared<int>(0);
    std::shared_ptr<int> saves = std::make_shared<int>(0);
    std::shared_ptr<int> erases = std::make_shared<int>(0);

    explicit CountingStore(ClipboardKeyStore base)
    {
        store.load = [base, n = loads] { ++*n; return base.load(); };
        store.save = [base, n = saves](std::string_view bytes) { ++*n; return base.save(bytes); };
        store.erase = [base, n = erases] { ++*n; base.erase(); };
    }
};

class ClipboardVaultTest : public ::testing::Test {
public:
    test::TemporaryFolder temporary;
    fs::path store = temporary.path() / "Store";
    fs::path keyFolder = temporary.path() / "Keys";
    std::shared_ptr<ClipboardKeyStore::FileSettings> settings = std::make_shared<ClipboardKeyStore::FileSettings>();
    ClipboardKeyStore keys = ClipboardKeyStore::inFolder(keyFolder, settings);

    std::string const idA = platform::newUUIDText();
    std::string const idB = platform::newUUIDText();
    ClipboardHistory history { { entry(idA, 20, false, secret), entry(idB, 10, true, "pinned note") } };
    ClipboardVault::Items const items { { { "public.utf8-plain-text", secret } }, { { "public.png", std::string("\x89PNG\0", 5) } } };

    ClipboardVault openFilled()
    {
        auto vault = ClipboardVault::open(store, keys, true);
        EXPECT_TRUE(vault);
        EXPECT_TRUE(vault->save(history));
        EXPECT_TRUE(vault->saveItems(items, idA));
        EXPECT_TRUE(vault->saveItems(items, idB));
        return *vault;
    }

    std::optional<std::string> storedKey() const { return platform::readFile(keyFolder / "clipboard.key"); }
    bool exists(fs::path const& relative) const { return fs::exists(store / relative); }
    fs::path itemFile(std::string const& id) const { return store / "Items" / (id + ".sealed"); }
};

// Runs `work` in a child process in which no file may grow past `limit`
// bytes: writes beyond it fail as on a full disk, instead of the signal
// ending the process. The answer of `work`, or none when the child died.
std::optional<bool> inChildWithFileLimit(rlim_t limit, std::function<bool()> const& work)
{
    pid_t const child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit const cap { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &cap);
        ::_exit(work() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

// A long history, every fourth entry pinned, each entry with items of its
// own; clearing keeps the pinned ones.
class ClipboardRekeyTest : public ClipboardVaultTest {
public:
    ClipboardHistory full = [] {
        ClipboardHistory made;
        for (int i = 0; i < 40; ++i)
            made.entries.push_back(entry(platform::newUUIDText(), 100 - i, i % 4 == 0, secret + std::string(300, static_cast<char>('a' + i % 26))));
        return made;
    }();
    ClipboardHistory kept = [this] {
        auto pinned = full;
        pinned.clear(true);
        return pinned;
    }();

    // The first entry's picture outweighs the sealed history.
    ClipboardVault::Items itemsOf(std::string const& id) const
    {
        if (id == full.entries[0].id)
            return { { { "public.png", std::string(20000, 'p') } } };
        return { { { "public.utf8-plain-text", "item " + id } } };
    }

    void fill()
    {
        auto vault = ClipboardVault::open(store, keys, true);
        ASSERT_TRUE(vault);
        ASSERT_TRUE(vault->save(full));
        for (auto const& e : full.entries)
            ASSERT_TRUE(vault->saveItems(itemsOf(e.id), e.id));
    }

    // Opens the store and checks that it is one whole version: the full
    // history or the kept one, each entry with its items, no item file
    // without an entry and nothing left over beside them. The history read.
    std::optional<ClipboardHistory> openWhole()
    {
        auto const vault = ClipboardVault::open(store, keys, false);
        EXPECT_TRUE(vault) << "no key";
        auto history = vault ? vault->loadHistory() : std::nullopt;
        EXPECT_TRUE(history) << "no history";
        if (!history)
            return std::nullopt;
        EXPECT_TRUE(*history == full || *history == kept) << history->entries.size() << " entries";
        std::set<fs::path> itemFiles;
        for (auto const& e : history->entries) {
            EXPECT_EQ(vault->loadItems(e.id), itemsOf(e.id)) << e.id;
            itemFiles.insert(itemFile(e.id));
        }
        std::set<fs::path> listed;
        for (auto const& file : fs::recursive_directory_iterator(store))
            listed.insert(file.path());
        itemFiles.insert({ store / "History.sealed", store / "Items" });
        EXPECT_EQ(listed, itemFiles);
        return history;
    }
};

mode_t modeOf(fs::path const& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}

TEST_F(ClipboardVaultTest, OpeningKeysAndFiles)
{
    auto vault = openFilled();
    auto const key = storedKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 32u);
    EXPECT_EQ(modeOf(keyFolder), 0700u);
    EXPECT_EQ(modeOf(keyFolder / "clipboard.key"), 0600u);
    EXPECT_EQ(modeOf(store), 0700u);
    EXPECT_EQ(modeOf(store / "Items"), 0700u);
    EXPECT_EQ(modeOf(store / "History.sealed"), 0600u);
    EXPECT_EQ(modeOf(itemFile(idA)), 0600u);

    auto const json = platform::encodeJson(history);
    EXPECT_EQ(fs::file_size(store / "History.sealed"), json.size() + 28);
    auto const plist = platform::readFile(itemFile(idA));
    ASSERT_TRUE(plist);

    // Opening again with the same key store gives the same key and erases nothing.
    auto again = ClipboardVault::open(store, keys, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->loadHistory(), history);
    EXPECT_EQ(again->loadItems(idA), items);
    EXPECT_EQ(storedKey(), key);

    // Sealing the same history twice gives different files that both open.
    auto const first = platform::readFile(store / "History.sealed");
    ASSERT_TRUE(again->save(history));
    auto const second = platform::readFile(store / "History.sealed");
    EXPECT_NE(first, second);
    EXPECT_EQ(again->loadHistory(), history);
}

// Other programs put any bytes on the clipboard: a history holding text that
// is not UTF-8 is saved so that it opens again with every entry.
TEST_F(ClipboardVaultTest, TextThatIsNotUTF8KeepsTheWholeHistory)
{
    auto vault = *ClipboardVault::open(store, keys, true);
    ClipboardHistory const latin1 { { entry(idA, 20, false, "copied: caf\xE9"), entry(idB, 10, true, "pinned note") } };
    ASSERT_TRUE(vault.save(latin1));
    auto repaired = latin1;
    repaired.entries[0].text = "copied: caf\xEF\xBF\xBD";
    EXPECT_EQ(ClipboardVault::open(store, keys, false)->loadHistory(), repaired);

    // A new entry keeps the text as it is stored from the start.
    auto const made = ClipboardEntry::make(idA, ClipboardKind::text, "caf\xE9", "fp", { 1 }, false, "App\xFF", 4, std::nullopt, std::nullopt);
    EXPECT_EQ(made.text, "caf\xEF\xBF\xBD");
    EXPECT_EQ(made.sourceApp, "App\xEF\xBF\xBD");
}

TEST_F(ClipboardVaultTest, FailureTable)
{
    openFilled();
    ClipboardVault::markQuitCleared(store);
    auto const key = *storedKey();
    struct Case {
        char const* name;
        void (*arrange)(ClipboardVaultTest&);
        bool create;
        bool opens;
        bool filesSurvive;
    };
    for (auto const& c : std::vector<Case> {
             { "unavailable", [](ClipboardVaultTest& t) { t.settings->unavailable = true; }, true, false, true },
             { "31-byte key, no create", [](ClipboardVaultTest& t) { platform::writeAtomically(t.keyFolder / "clipboard.key", std::string(31, 'k')); }, false, false, true },
             { "33-byte key, no create", [](ClipboardVaultTest& t) { platform::writeAtomically(t.keyFolder / "clipboard.key", std::string(33, 'k')); }, false, false, true },
             { "missing, no create", [](ClipboardVaultTest& t) { t.keys.erase(); }, false, false, true },
             { "missing, new key refused", [](ClipboardVaultTest& t) { t.keys.erase(); t.settings->refusesSaves = true; }, true, false, true },
             { "missing, new key saved", [](ClipboardVaultTest& t) { t.keys.erase(); }, true, true, false },
             { "31-byte key, new key saved", [](ClipboardVaultTest& t) { platform::writeAtomically(t.keyFolder / "clipboard.key", std::string(31, 'k')); }, true, true, false },
         }) {
        SCOPED_TRACE(c.name);
        *settings = {};
        platform::writeAtomically(keyFolder / "clipboard.key", key);
        openFilled();
        c.arrange(*this);
        auto const vault = ClipboardVault::open(store, keys, c.create);
        EXPECT_EQ(vault.has_value(), c.opens);
        EXPECT_EQ(exists("History.sealed"), c.filesSurvive);
        EXPECT_EQ(exists("Items"), c.filesSurvive || c.opens);
        EXPECT_EQ(exists(fs::path("Items") / (idA + ".sealed")), c.filesSurvive);
        EXPECT_TRUE(exists("QuitCleared"));
        if (vault) {
            // Never open with a key the key store does not hold.
            EXPECT_EQ(storedKey()->size(), 32u);
            EXPECT_EQ(vault->loadHistory(), std::nullopt);
        }
    }
}

TEST_F(ClipboardVaultTest, TamperingAndBadIDs)
{
    auto vault = openFilled();
    for (auto const& file : { store / "History.sealed", itemFile(idA) }) {
        auto bytes = *platform::readFile(file);
        for (std::size_t at : { std::size_t { 3 }, bytes.size() / 2, bytes.size() - 2 }) {
            auto flipped = bytes;
            flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
            platform::writeAtomically(file, flipped);
            EXPECT_EQ(vault.loadHistory().has_value(), file != store / "History.sealed");
            EXPECT_EQ(vault.loadItems(idA).has_value(), file != itemFile(idA));
            EXPECT_TRUE(fs::exists(file));
        }
        platform::writeAtomically(file, bytes);
    }
    platform::writeAtomically(store / "History.sealed", "short");
    EXPECT_EQ(vault.loadHistory(), std::nullopt);

    for (auto const* bad : { "../History", "not-a-uuid", "", "8E3C1A7B-0000-4000-8000-00000000ABC/" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(vault.saveItems(items, bad));
        EXPECT_EQ(vault.loadItems(bad), std::nullopt);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(store / "Items"), fs::directory_iterator()), 2);
    // Ids are read in either case; the file is named as the id is written.
    auto const lower = platform::lowercased(platform::newUUIDText());
    EXPECT_TRUE(vault.saveItems(items, lower));
    EXPECT_TRUE(fs::exists(itemFile(lower)));
    EXPECT_EQ(vault.loadItems(lower), items);
}

TEST_F(ClipboardVaultTest, RemovingItems)
{
    auto vault = openFilled();
    std::ofstream(store / "Items" / "notes.txt") << "kept";
    vault.removeItems({ idA, "nonsense", platform::newUUIDText() });
    EXPECT_FALSE(fs::exists(itemFile(idA)));
    EXPECT_TRUE(fs::exists(itemFile(idB)));
    vault.saveItems(items, idA);
    vault.removeItemsNotIn({ idB });
    EXPECT_FALSE(fs::exists(itemFile(idA)));
    EXPECT_TRUE(fs::exists(itemFile(idB)));
    vault.removeItemsNotIn({});
    EXPECT_FALSE(fs::exists(itemFile(idB)));
    EXPECT_TRUE(fs::exists(store / "Items" / "notes.txt"));
    ClipboardVault::eraseFiles(store);
    EXPECT_FALSE(fs::exists(store / "Items"));
    EXPECT_TRUE(fs::exists(store));
}

TEST_F(ClipboardVaultTest, Rekeying)
{
    auto vault = openFilled();
    auto const oldKey = *storedKey();
    auto const oldItem = *platform::readFile(itemFile(idB));
    ClipboardHistory const kept { { history.entries[1] } };
    ASSERT_TRUE(vault.rekey(kept));
    EXPECT_NE(*storedKey(), oldKey);
    EXPECT_EQ(vault.loadHistory(), kept);
    EXPECT_EQ(vault.loadItems(idB), items);
    EXPECT_FALSE(fs::exists(itemFile(idA)));
    EXPECT_EQ(platform::Seal::open(oldKey, *platform::readFile(itemFile(idB))), std::nullopt);
    EXPECT_TRUE(platform::Seal::open(oldKey, oldItem).has_value());
    EXPECT_EQ(modeOf(store / "Items"), 0700u);
    EXPECT_EQ(modeOf(itemFile(idB)), 0600u);
    EXPECT_EQ(modeOf(store / "History.sealed"), 0600u);

    // A key store that refuses the new key leaves the store as it was.
    openFilled();
    auto const keyBefore = *storedKey();
    settings->refusesSaves = true;
    EXPECT_FALSE(vault.rekey(kept));
    EXPECT_EQ(storedKey(), keyBefore);
    auto const reopened = ClipboardVault::open(store, keys, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->loadHistory(), history);
    EXPECT_EQ(reopened->loadItems(idA), items);
    EXPECT_EQ(reopened->loadItems(idB), items);
    EXPECT_FALSE(fs::exists(store / ClipboardVault::rekeyName));
}

// Sealed writes that fail partway, as on a full disk, make the re-key answer
// false and leave the old key, history and items; with room it goes through.
TEST_F(ClipboardRekeyTest, FailingWritesKeepTheOldStore)
{
    fill();
    auto const smallItem = fs::file_size(itemFile(full.entries[4].id));
    auto const historySize = platform::encodeJson(kept).size() + 28;
    auto const largeItem = fs::file_size(itemFile(full.entries[0].id));
    ASSERT_LT(smallItem, historySize);
    ASSERT_LT(historySize, largeItem);
    struct Case {
        char const* name;
        rlim_t limit;
        bool rekeyed;
    };
    for (auto const& c : std::vector<Case> {
             { "no item file fits", smallItem / 2, false },
             { "the large item file does not fit", (historySize + largeItem) / 2, false },
             { "small item files fit, the history does not", (smallItem + historySize) / 2, false },
             { "everything fits", RLIM_INFINITY, true },
         }) {
        SCOPED_TRACE(c.name);
        auto const keyBefore = *storedKey();
        auto const answer = inChildWithFileLimit(c.limit, [&] { return ClipboardVault::open(store, keys, false)->rekey(kept); });
        ASSERT_TRUE(answer) << "the child died";
        EXPECT_EQ(*answer, c.rekeyed);
        EXPECT_EQ(*storedKey() != keyBefore, c.rekeyed);
        EXPECT_EQ(openWhole(), c.rekeyed ? kept : full);
    }
}

// A key store's answer to a save can be wrong: the key written and then
// not read back, or read back and then not readable. The store is decided
// by the key in place, so whatever the answer, the next opening finds the
// old history or the kept one whole, with the key that opens it; a key in
// place whose save answered false is left for that opening to take.
TEST_F(ClipboardRekeyTest, AWrongAnswerFromTheKeyStoreLosesNothing)
{
    struct Case {
        char const* name;
        bool writes;
        bool answers;
        // Whether the key store cannot be read once the key is saved.
        bool unreadableAfter;
        bool cached;
        bool rekeyed;
    };
    Case const cases[] = {
        { "written, not read back, readable again", true, false, false, false, false },
        { "written, not read back, unreadable for now", true, false, true, false, false },
        { "written, not read back, behind the caching store", true, false, false, true, false },
        { "written, read back, then unreadable", true, true, true, false, false },
        { "not written", false, false, false, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        auto const keyBefore = *storedKey();
        auto const saved = std::make_shared<bool>(false);
        ClipboardKeyStore answering;
        answering.load = [this, c, saved] { return c.unreadableAfter && *saved ? ClipboardKeyLookup::unavailable() : keys.load(); };
        answering.save = [this, c, saved](std::string_view bytes) {
            *saved = true;
            return c.writes && keys.save(bytes) && c.answers;
        };
        answering.erase = keys.erase;
        auto vault = ClipboardVault::open(store, c.cached ? CachedKeyStore::wrapping(answering) : answering, false);
        ASSERT_TRUE(vault);
        EXPECT_EQ(vault->rekey(kept), c.rekeyed);
        if (c.rekeyed) {
            EXPECT_EQ(vault->loadHistory(), kept);
        }
        EXPECT_EQ(*storedKey() != keyBefore, c.writes);
        EXPECT_EQ(fs::exists(store / ClipboardVault::rekeyName), c.writes && !c.rekeyed) << "the new files wait for the key store to say";
        EXPECT_EQ(openWhole(), c.writes ? kept : full);
    }
}

// A key renamed into place whose folder cannot be synchronised may give way
// to the key before at a power cut: the re-key answers false and moves
// nothing, no vault opens while the folder cannot be synchronised, and the
// next opening finds the old history whole after such a cut, the kept one
// without.
TEST_F(ClipboardRekeyTest, AKeyNotOnDiskForGoodIsNeverAdopted)
{
    for (bool const powerCut : { true, false }) {
        SCOPED_TRACE(powerCut ? "a power cut" : "no power cut");
        fill();
        auto const keyBefore = *storedKey();
        auto vault = ClipboardVault::open(store, keys, false);
        ASSERT_TRUE(vault);
        {
            test::FileCallRecorder recorder;
            recorder.failSynchronising(fs::canonical(keyFolder));
            EXPECT_FALSE(vault->rekey(kept));
            EXPECT_NE(storedKey(), keyBefore) << "the new key is in place";
            EXPECT_FALSE(ClipboardVault::open(store, keys, false));
        }
        if (powerCut)
            platform::writeAtomically(keyFolder / "clipboard.key", keyBefore, platform::FileProtection::privateStore);
        EXPECT_EQ(openWhole(), powerCut ? full : kept);
    }
}

// A child process clears the history as at launch, then re-keys again and
// again, and is killed at random moments: every time the store opens whole,
// as it was before the clearing or after.
TEST_F(ClipboardRekeyTest, KilledMidRekeyLeavesOldOrNew)
{
    fill();
    auto const started = std::chrono::steady_clock::now();
    ClipboardVault::clearIfLastQuitDidNot(store, keys, true, { 0 });
    auto const clearing = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(openWhole(), kept);
    fill();

    std::optional<ClipboardVault> vault;
    test::killWhileWriting(
        30,
        [&](std::uint64_t n) {
            if (n == 0) {
                ClipboardVault::clearIfLastQuitDidNot(store, keys, true, { 0 });
                vault = ClipboardVault::open(store, keys, false).value();
            } else {
                vault->rekey(kept);
            }
        },
        [&] {
            openWhole();
            fill();
        },
        std::max(clearing * 3 / 2, std::chrono::microseconds(1000)));
}

// A save killed before its rename leaves its temporary, sealed under the
// key: it would still open after its entry went. Removing the entry
// removes it, and the next opening removes those of every writer that
// ended, with any item file that no history lists; erasing the store takes
// a killed history save's too.
TEST_F(ClipboardVaultTest, RemovedEntriesLeaveNothingThatOpens)
{
    auto vault = openFilled();
    auto const sealed = *platform::readFile(itemFile(idA));
    auto const ended = std::to_string(test::endedProcessID());
    auto const leftBy = [&](fs::path const& target, std::string const& writer) {
        auto const temporary = target.parent_path() / ("." + target.filename().string() + "." + writer + ".0123456789abcdef.tmp");
        platform::writeAtomically(temporary, sealed);
        return temporary;
    };
    // Process 1 always runs.
    auto const ofRunningWriter = leftBy(itemFile(idA), "1");
    auto const ofEndedWriter = leftBy(itemFile(idA), ended);
    vault.removeItems({ idA });
    EXPECT_FALSE(exists(itemFile(idA)));
    EXPECT_FALSE(fs::exists(ofRunningWriter));
    EXPECT_FALSE(fs::exists(ofEndedWriter));

    auto const idC = platform::newUUIDText();
    auto const idD = platform::newUUIDText();
    ASSERT_TRUE(vault.saveItems(items, idD));
    std::vector<fs::path> const gone { leftBy(itemFile(idC), ended), leftBy(store / "History.sealed", ended), itemFile(idD) };
    auto const kept = leftBy(itemFile(idB), "1");
    ASSERT_TRUE(ClipboardVault::open(store, keys, false));
    for (auto const& path : gone)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(kept)) << "a running writer's";
    EXPECT_EQ(vault.loadItems(idB), items);

    auto const ofHistory = leftBy(store / "History.sealed", ended);
    auto const ofLiveHistoryWriter = leftBy(store / "History.sealed", "1");
    ClipboardVault::eraseFiles(store);
    EXPECT_FALSE(fs::exists(ofHistory));
    EXPECT_FALSE(fs::exists(ofLiveHistoryWriter));
    EXPECT_EQ(std::distance(fs::directory_iterator(store), fs::directory_iterator()), 0);
}

TEST_F(ClipboardVaultTest, RetentionAndQuitClearing)
{
    auto const historyFile = store / "History.sealed";
    auto stamp = [&] { return *platform::readFile(historyFile); };

    openFilled();
    auto before = stamp();
    ClipboardVault::applyRetention(store, keys, std::nullopt, false, { 1000 });
    EXPECT_EQ(stamp(), before);

    // Forgetting only: saved with the same key.
    auto const key = *storedKey();
    ClipboardVault::applyRetention(store, keys, 100, false, { 125 });
    EXPECT_EQ(*storedKey(), key);
    auto opened = ClipboardVault::open(store, keys, false);
    EXPECT_EQ(opened->loadHistory(), (ClipboardHistory { { history.entries[1] } }));
    EXPECT_FALSE(fs::exists(itemFile(idA)));

    // Clearing with only pinned entries writes nothing.
    before = stamp();
    ClipboardVault::applyRetention(store, keys, std::nullopt, true, { 125 });
    EXPECT_EQ(stamp(), before);

    // Clearing unpinned entries re-keys.
    openFilled();
    auto const keyBefore = *storedKey();
    ClipboardVault::applyRetention(store, keys, std::nullopt, true, { 0 });
    EXPECT_NE(*storedKey(), keyBefore);
    EXPECT_EQ(ClipboardVault::open(store, keys, false)->loadHistory(), (ClipboardHistory { { history.entries[1] } }));

    // An unreadable history is erased together with its key.
    platform::writeAtomically(historyFile, std::string(60, 'x'));
    ClipboardVault::applyRetention(store, keys, 100, false, { 0 });
    EXPECT_FALSE(fs::exists(historyFile));
    EXPECT_EQ(storedKey(), std::nullopt);

    // No key at all: the files can never be opened again.
    openFilled();
    keys.erase();
    ClipboardVault::applyRetention(store, keys, 100, false, { 0 });
    EXPECT_FALSE(fs::exists(historyFile));

    // A key store that cannot answer leaves everything.
    openFilled();
    settings->unavailable = true;
    ClipboardVault::applyRetention(store, keys, 1, true, { 1e9 });
    EXPECT_TRUE(fs::exists(historyFile));
    settings->unavailable = false;

    // Quit clearing: the marker is consumed whatever happens.
    ClipboardVault::markQuitCleared(store);
    before = stamp();
    ClipboardVault::clearIfLastQuitDidNot(store, keys, true, { 0 });
    EXPECT_FALSE(fs::exists(store / "QuitCleared"));
    EXPECT_EQ(stamp(), before);

    ClipboardVault::markQuitCleared(store);
    ClipboardVault::clearIfLastQuitDidNot(store, keys, false, { 0 });
    EXPECT_FALSE(fs::exists(store / "QuitCleared"));
    EXPECT_EQ(stamp(), before);

    auto const keyNow = *storedKey();
    ClipboardVault::clearIfLastQuitDidNot(store, keys, true, { 0 });
    EXPECT_NE(*storedKey(), keyNow);
    EXPECT_EQ(ClipboardVault::open(store, keys, false)->loadHistory(), (ClipboardHistory { { history.entries[1] } }));
    EXPECT_FALSE(fs::exists(itemFile(idA)));
    EXPECT_TRUE(fs::exists(itemFile(idB)));
}

TEST_F(ClipboardVaultTest, ExpiringUnopened)
{
    auto setAge = [](fs::path const& path, std::chrono::seconds age) { fs::last_write_time(path, fs::file_time_type::clock::now() - age); };
    auto now = [] { return platform::Date::fromUnixTime(static_cast<double>(std::time(nullptr))); };
    openFilled();
    using namespace std::chrono_literals;
    setAge(store / "History.sealed", 48h);
    setAge(itemFile(idA), 48h);
    setAge(itemFile(idB), 1h);
    ClipboardVault::expireUnopened(store, 86400, now());
    EXPECT_TRUE(fs::exists(store / "History.sealed"));
    ClipboardVault::expireUnopened(store, std::nullopt, now());
    setAge(itemFile(idB), 48h);
    ClipboardVault::expireUnopened(store, std::nullopt, now());
    EXPECT_TRUE(fs::exists(store / "History.sealed"));
    auto const key = storedKey();
    ClipboardVault::expireUnopened(store, 86400, now());
    EXPECT_FALSE(fs::exists(store / "History.sealed"));
    EXPECT_FALSE(fs::exists(store / "Items"));
    EXPECT_EQ(storedKey(), key);
}

TEST_F(ClipboardVaultTest, CachedKeyStoreAsksOnce)
{
    CountingStore counting(keys);
    auto cached = CachedKeyStore::wrapping(counting.store);
    EXPECT_EQ(cached.load(), ClipboardKeyLookup::missing());
    EXPECT_EQ(cached.load(), ClipboardKeyLookup::missing());
    EXPECT_EQ(*counting.loads, 1);
    cached.erase();
    cached.erase();
    EXPECT_EQ(*counting.erases, 0);

    std::string const key(32, 'k');
    EXPECT_TRUE(cached.save(key));
    EXPECT_EQ(cached.load(), ClipboardKeyLookup::found(key));
    EXPECT_EQ(*counting.loads, 1);
    cached.erase();
    cached.erase();
    EXPECT_EQ(*counting.erases, 1);

    settings->refusesSaves = true;
    EXPECT_FALSE(cached.save(key));
    EXPECT_EQ(cached.load(), ClipboardKeyLookup::unavailable());
    EXPECT_EQ(*counting.loads, 1);
    EXPECT_EQ(*counting.saves, 2);

    auto fresh = CachedKeyStore::wrapping(counting.store);
    fresh.erase();
    EXPECT_EQ(*counting.erases, 2);
    fresh.erase();
    EXPECT_EQ(*counting.erases, 2);
}

TEST_F(ClipboardVaultTest, TextAndKeyStayPrivate)
{
    platform::SystemLog::Watch log;
    auto vault = openFilled();
    vault.loadHistory();
    vault.loadItems(idA);
    platform::writeAtomically(itemFile(idB), "garbage that fails to open");
    vault.loadItems(idB);
    vault.rekey(history);
    ClipboardVault::applyRetention(store, keys, 1, true, { 1e9 });
    vault = *ClipboardVault::open(store, keys, true);
    vault.save(history);
    vault.saveItems(items, idA);
    auto const key = *storedKey();

    for (auto const& line : log.lines()) {
        EXPECT_EQ(line.find("Zebra-Quartz"), std::string::npos) << line;
        EXPECT_EQ(line.find(key), std::string::npos);
    }
    for (auto const& file : fs::recursive_directory_iterator(store)) {
        if (!file.is_regular_file())
            continue;
        auto const bytes = *platform::readFile(file.path());
        EXPECT_EQ(bytes.find("Zebra-Quartz"), std::string::npos) << file.path();
        EXPECT_EQ(bytes.find(key), std::string::npos) << file.path();
    }
}

// A child process saves histories without pause and is killed at random
// moments; every time, the store opens and holds one of the two whole.
TEST_F(ClipboardVaultTest, KilledMidSaveLeavesOldOrNew)
{
    ClipboardHistory const small { { entry(idA, 1, false, "small") } };
    ClipboardHistory big;
    for (int i = 0; i < 300; ++i)
        big.entries.push_back(entry(platform::newUUIDText(), i, false, std::string(400, static_cast<char>('a' + i % 26))));
    ASSERT_TRUE(ClipboardVault::open(store, keys, true)->save(small));
    // Each child opens the vault once, as the app does, then saves in a loop.
    std::optional<ClipboardVault> vault;
    test::killWhileWriting(
        25,
        [&](std::uint64_t n) {
            if (n == 0)
                vault = ClipboardVault::open(store, keys, false).value();
            vault->save(n % 2 ? big : small);
        },
        [&] {
            auto const loaded = ClipboardVault::open(store, keys, false)->loadHistory();
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(*loaded == small || *loaded == big);
        });
}
