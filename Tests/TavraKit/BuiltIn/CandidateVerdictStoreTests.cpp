/*
 * Checks the file store for review verdicts, also when its file is damaged, cannot be read or
 * loses its writer halfway. Current verdicts lie in one JSON file and archived rounds beside it in
 * numbered files; the current round is one past the highest number. Starting the next round moves
 * the current file to its number and puts an empty one in its place. Loading turns damaged content
 * into an empty map, whereas a save that cannot be done throws. The last test holds the scene edit
 * store to the same rule.
 */
#include "TavraKit/BuiltIn/CandidateVerdictStore.hpp"

#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "TestSupport/DeepJson.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/UnreadableFile.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;
using Mark = CandidateVerdict::Mark;
namespace fs = std::filesystem;

namespace {

struct CandidateVerdictStoreTest : ::testing::Test {
    // Members are initialised in the order they are declared, so folder must stay before url and
    // url before store. The "review" folder is not made here, which leaves that to the first
    // write.
    test::TemporaryFolder folder;
    fs::path url = folder.path() / "review" / "candidate-verdicts.json";
    CandidateVerdictStore store { url };

    // Puts raw text beside or in place of the store's file, so tests can set up content that save
    // would not produce.
    void write(std::string const& name, std::string const& text) const { platform::writeAtomically(url.parent_path() / name, text); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (auto const& entry : fs::directory_iterator(url.parent_path()))
            result.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before a test compares
        // them.
        std::ranges::sort(result);
        return result;
    }
};

}

TEST_F(CandidateVerdictStoreTest, NothingOnDiskIsRoundOneWithEveryoneInPlay)
{
    EXPECT_TRUE(store.load().empty());
    EXPECT_TRUE(store.rounds().empty());
    EXPECT_EQ(store.currentRound(), 1);
    std::vector<Candidate> const candidates { { CandidateKind::notch, "a", "A" } };
    // Without an archived round nothing can have been dropped, so the list comes back unchanged.
    EXPECT_EQ(store.inPlay(candidates), candidates);
}

TEST_F(CandidateVerdictStoreTest, DefaultFileLiesInTheSupportFolder)
{
    auto const url = CandidateVerdictStore::defaultURL();
    EXPECT_EQ(url.filename(), "candidate-verdicts.json");
    // Pins the folder two levels up and leaves the name of the one between free.
    EXPECT_EQ(url.parent_path().parent_path(), platform::applicationSupportFolder());
}

TEST_F(CandidateVerdictStoreTest, SavesSortedPlainAndWithoutEmptyVerdicts)
{
    store.save({
        { "photo4K/scene-b.heic", { Mark::keep, "" } },
        { "notch/a", { std::nullopt, "looks odd" } },
        { "notch/empty", { std::nullopt, "" } },
    });
    // Compared as exact text: sorted keys, two spaces of indent, a space on both sides of the
    // colon and plain slashes. The entry without mark or note is left out.
    EXPECT_EQ(platform::readFile(url), R"({
  "notch/a" : {
    "note" : "looks odd"
  },
  "photo4K/scene-b.heic" : {
    "mark" : "keep",
    "note" : ""
  }
})");
    EXPECT_EQ(store.load().size(), 2u);

    // Saving nothing but empty verdicts still replaces the file, now with an empty object, so the
    // earlier verdicts do not linger.
    store.save({ { "notch/empty", { std::nullopt, "" } } });
    EXPECT_EQ(platform::parseJson(*platform::readFile(url)), platform::Json::object());
    EXPECT_TRUE(store.load().empty());
}

TEST_F(CandidateVerdictStoreTest, DamagedFilesReadAsNothing)
{
    struct Case {
        char const* name;
        char const* text;
    };
    // One bad verdict spoils the whole file: "notch/a" is fine in the first case, yet load returns
    // nothing instead of the good half.
    Case const cases[] = {
        { "unknown mark beside a good verdict", R"({"notch/a":{"mark":"keep","note":""},"notch/b":{"mark":"trash","note":""}})" },
        { "verdict without a note", R"({"notch/a":{"mark":"keep"}})" },
        { "not an object", R"(["notch/a"])" },
        { "not JSON", "{" },
    };
    // A reader that recurses once per level could exhaust the stack at this depth, so the nesting
    // has to end as a failed read and not as a crash.
    std::string const deep = R"({"notch/a":{"mark":"keep","note":)" + test::nestedArrays(200000, "\"\"") + "}}";
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        write("candidate-verdicts.json", c.text);
        EXPECT_TRUE(store.load().empty());
    }
    SCOPED_TRACE("nested 200000 levels deep");
    write("candidate-verdicts.json", deep);
    EXPECT_TRUE(store.load().empty());
}

TEST_F(CandidateVerdictStoreTest, FormerPhotoKeysReadAsTheCurrentForm)
{
    write("candidate-verdicts.json", R"({"livingPhoto/scene-a.heic":{"mark":"keep","note":""},"photo4K/scene-a.heic":{"mark":"drop","note":""}})");
    // Both keys name the same photo, and the verdict under the current key wins: drop, not keep.
    EXPECT_EQ(store.load(), (std::map<std::string, CandidateVerdict> { { "photo4K/scene-a.heic", { Mark::drop, "" } } }));

    write("candidate-verdicts.json", R"({"livingPhoto/scene-a.heic":{"mark":"keep","note":"n"},"livingPhoto/scene-b.heic":{"note":""}})");
    // With no current key to compete, the former one is renamed and its verdict kept. The entry
    // for scene-b has neither mark nor note, so loading leaves it out.
    EXPECT_EQ(store.load(), (std::map<std::string, CandidateVerdict> { { "photo4K/scene-a.heic", { Mark::keep, "n" } } }));
    store.save(store.load());
    EXPECT_EQ(platform::readFile(url)->find("livingPhoto"), std::string::npos);
}

TEST_F(CandidateVerdictStoreTest, RoundsAreNumberedFilesBeside)
{
    // Rounds must be ordered by number. Ordered by file name, "round10" would come before
    // "round9".
    write("candidate-verdicts-round9.json", R"({"notch/a":{"mark":"drop","note":""}})");
    write("candidate-verdicts-round10.json", R"({"notch/b":{"mark":"keep","note":""}})");
    // None of these counts as a round: the name must be the store's own, end in .json and have a
    // whole number, with nothing after it, behind "round".
    for (auto name : { "candidate-verdicts-round.json", "candidate-verdicts-roundX.json", "candidate-verdicts-round2.txt", "candidate-verdicts-round1x.json", "other-round3.json" })
        write(name, "{}");

    auto const rounds = store.rounds();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0], (CandidateRound { 9, { { "notch/a", { Mark::drop, "" } } } }));
    EXPECT_EQ(rounds[1].number, 10);
    // Numbering goes on from the highest archive, 10, and does not fill the gap below 9.
    EXPECT_EQ(store.currentRound(), 11);

    store.save({ { "notch/c", { Mark::maybe, "" } } });
    store.startNextRound();
    EXPECT_TRUE(store.load().empty());
    EXPECT_TRUE(fs::exists(url));
    EXPECT_EQ(store.currentRound(), 12);
    EXPECT_EQ(store.rounds().back(), (CandidateRound { 11, { { "notch/c", { Mark::maybe, "" } } } }));
}

TEST_F(CandidateVerdictStoreTest, SignedRoundNumbersCount)
{
    // A leading sign is read as part of the number: "+3" gives 3, and "-1" gives -1, which sorts
    // first.
    write("candidate-verdicts-round+3.json", "{}");
    write("candidate-verdicts-round-1.json", "{}");
    auto const rounds = store.rounds();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].number, -1);
    EXPECT_EQ(rounds[1].number, 3);
}

TEST_F(CandidateVerdictStoreTest, NextRoundWithoutCurrentFileArchivesAnEmptyRound)
{
    // There is no current file to move, but round 1 is archived all the same, empty, so that the
    // count goes on to 2.
    store.startNextRound();
    EXPECT_EQ(names(), (std::vector<std::string> { "candidate-verdicts-round1.json", "candidate-verdicts.json" }));
    EXPECT_EQ(store.rounds(), (std::vector<CandidateRound> { { 1, {} } }));
    EXPECT_EQ(store.currentRound(), 2);
}

TEST_F(CandidateVerdictStoreTest, SaveThrowsWhenTheFolderCannotBeMade)
{
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    // The error must reach the caller and the file in the way must stay as it was.
    platform::writeAtomically(folder.path() / "file", "not a folder");
    CandidateVerdictStore const blocked { folder.path() / "file" / "candidate-verdicts.json" };
    EXPECT_THROW(blocked.save({ { "notch/a", { Mark::keep, "" } } }), std::system_error);
    EXPECT_EQ(platform::readFile(folder.path() / "file"), "not a folder");
}

TEST_F(CandidateVerdictStoreTest, OnlyArchivedDropsTakeCandidatesOutOfPlay)
{
    Candidate const a { CandidateKind::notch, "a", "A" };
    Candidate const b { CandidateKind::notch, "b", "B" };
    Candidate const c { CandidateKind::notch, "c", "C" };
    write("candidate-verdicts-round1.json", R"({"notch/a":{"mark":"drop","note":""}})");
    write("candidate-verdicts-round2.json", R"({"notch/a":{"mark":"keep","note":""},"notch/b":{"mark":"maybe","note":""}})");
    store.save({ { c.id(), { Mark::drop, "" } } });
    // a was dropped in round 1 and stays out even though round 2 marks it keep. b is just a maybe,
    // and the drop for c is in the current file, not an archive, so both stay. Order and
    // duplicates are kept: { c, a, b, c } becomes { c, b, c }.
    EXPECT_EQ(store.inPlay({ c, a, b, c }), (std::vector<Candidate> { c, b, c }));
}

namespace {

// The large default count makes a write take longer, which gives a kill more chance to land inside
// it.
std::map<std::string, CandidateVerdict> manyVerdicts(Mark mark, std::string const& note, int count = 400)
{
    std::map<std::string, CandidateVerdict> verdicts;
    for (int i = 0; i < count; ++i)
        verdicts["notch/" + std::to_string(i)] = { mark, note + std::to_string(i) };
    return verdicts;
}

}

TEST_F(CandidateVerdictStoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    auto const before = manyVerdicts(Mark::keep, "before ");
    auto const after = manyVerdicts(Mark::drop, "after ");
    // Both versions are saved once to learn their exact bytes. The one saved last is on disk when
    // the kills begin, so the check holds even if no write has finished yet.
    store.save(after);
    auto const afterText = platform::readFile(url);
    store.save(before);
    auto const beforeText = platform::readFile(url);
    test::killWhileWriting(
        150, [&](std::uint64_t n) { store.save(n % 2 == 0 ? after : before); },
        [&] {
            auto const text = platform::readFile(url);
            ASSERT_TRUE(text) << "the file is gone";
            EXPECT_TRUE(text == beforeText || text == afterText) << *text;
            auto const loaded = store.load();
            EXPECT_TRUE(loaded == before || loaded == after);
        });
}

TEST_F(CandidateVerdictStoreTest, AKilledRoundChangeNeverLosesAnArchivedRound)
{
    // All rounds archive these same verdicts, so one text serves to check every archive, whatever
    // its number.
    auto const verdicts = manyVerdicts(Mark::maybe, "round ", 20);
    store.save(verdicts);
    auto const text = platform::readFile(url);
    // Yields the bytes an empty current file has, the state a finished round change leaves behind.
    store.save({});
    auto const emptyText = platform::readFile(url);
    // A round change is two writes and a move, so pauses run longer.
    test::killWhileWriting(
        60,
        [&](std::uint64_t) {
            // The save must come first: otherwise the empty current file would be archived, and
            // its bytes would not match the expected text.
            store.save(verdicts);
            store.startNextRound();
        },
        [&] {
            // Compared as bytes: the archive grows by a few rounds per kill.
            int const archived = store.currentRound() - 1;
            // Archives are numbered from 1 without gaps, so their count equals the highest number.
            // A lost round or a stray file with this prefix breaks the equality.
            EXPECT_EQ(std::count_if(fs::directory_iterator(url.parent_path()), fs::directory_iterator {}, [](auto const& entry) { return entry.path().filename().string().starts_with("candidate-verdicts-round"); }), archived);
            for (int number = 1; number <= archived; ++number)
                EXPECT_EQ(platform::readFile(url.parent_path() / ("candidate-verdicts-round" + std::to_string(number) + ".json")), text) << number;
            // Between archiving and starting afresh there is no current
            // file, which reads as the empty round it is about to be.
            auto const current = platform::readFile(url);
            EXPECT_TRUE(!current || current == emptyText || current == text);
        },
        std::chrono::milliseconds(10));
    // Asks for at least two archived rounds. With none, the loop above would have compared nothing
    // and the test would pass without proof.
    EXPECT_GT(store.currentRound(), 2) << "no round change finished";
}

// Both review stores read an unreadable file as nothing, so the reviewer's
// next save would be built without what it holds: the save fails with the
// cause and the file stays byte for byte.
TEST(ReviewStores, AFileThatCannotBeReadIsNeverWrittenOver)
{
    struct Store {
        char const* name;
        std::string held;
        std::function<void(fs::path const&)> save;
    };
    Store const stores[] = {
        { "verdicts", R"({"scene/a":{"mark":"keep"},"scene/b":{"note":"later"}})",
            [](fs::path const& url) { CandidateVerdictStore { url }.save({ { "scene/c", { Mark::drop, "" } } }); } },
        { "scene edits", R"({"scene/a":{"name":"A"}})",
            [](fs::path const& url) { SceneCandidateEditStore { url }.save({ { "scene/c", { { { "name", JSONValue { std::string("C") } } } } } }); } },
    };
    for (auto const& how : test::unreadableFiles) {
        for (auto const& store : stores) {
            SCOPED_TRACE(std::string(how.name) + ", " + store.name);
            test::TemporaryFolder folder;
            auto const url = folder.path() / "review" / "review.json";
            test::makeUnreadable(how, folder.path(), url, store.held);
            auto const answer = test::asOneWhoCannotRead(how, [&] { return test::causeOf([&] { store.save(url); }); });
            // Compares the cause as well, so a save that fails for some other reason does not
            // pass.
            EXPECT_EQ(answer.status, how.cause) << answer.output;
            EXPECT_TRUE(test::untouched(how, url, store.held));
            // A single entry in the folder means the refused save left no temporary file behind.
            EXPECT_EQ(std::distance(fs::directory_iterator(url.parent_path()), fs::directory_iterator()), 1);
        }
    }
}
