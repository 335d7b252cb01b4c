/*
 * Checks which process may take the journal that keeps the person's Dock settings while the Dock
 * is hidden. Without a journal, a claim records the Dock's present values; its own journal it
 * adopts and brings up to date; for another process's journal it asks whether that owner lives,
 * and takes over from a dead one. Where a file can't be read or written, the claim must not
 * destroy the values it holds. The Claim fixture gives each claim a journal in its own folder and
 * notes which questions were asked, so tests can check the steps as well as the answer.
 */
#include "TavraKit/DockHideStanding.hpp"
#include "TavraKit/DockHidingJournal.hpp"
#include "Platform/Json.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "TestSupport/UnreadableFile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tavras;

namespace {

constexpr platform::Date now { 800'000'000 };
// The launch lies 100 before now, and recordOf claims at launch + 10, within the life of the
// claiming process. A claim dated before the launch must come from an earlier process with the
// same id.
constexpr platform::Date launch = now.adding(-100);

DockHiding::Record recordOf(std::int32_t pid)
{
    DockHiding::Record record;
    record.autohide = false;
    record.autohideDelay = 0.5;
    record.pid = pid;
    record.hiddenAt = launch.adding(10);
    record.claimedAt = launch.adding(10);
    return record;
}

// The raw bytes show whether the file was touched, which a comparison of decoded records could
// hide.
std::string bytesOf(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Claim {
    // Declared before the journal, whose path is built from it: members are initialised in the
    // order of declaration.
    test::TemporaryFolder folder;
    DockHidingJournal journal { folder.path() / "DockHidden.json" };
    DockHiding::Current dock { false, 0.5, std::nullopt, std::nullopt };
    int currentCalls = 0;
    std::vector<std::int32_t> asked;

    std::optional<DockHiding::Record> operator()(std::int32_t pid, bool otherIsLive = false)
    {
        return journal.claim(
            pid, launch, [this] { ++currentCalls; return dock; },
            [this, otherIsLive](std::int32_t other) { asked.push_back(other); return otherIsLive; }, now);
    }
};

}

TEST(DockJournalClaim, FreshClaimTakesTheDocksOwnValuesOnly)
{
    Claim claim;
    // These are the values of a Dock already hidden by the product, so the record must leave them
    // unset. Kept as the person's own, they would be put back later and hide the Dock for good.
    claim.dock = { true, 1000, 1000, true };
    auto record = claim(42);
    ASSERT_TRUE(record);
    DockHiding::Record expected;
    expected.pid = 42;
    expected.hiddenAt = now;
    expected.claimedAt = now;
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(claim.journal.read(), expected);
    EXPECT_EQ(claim.currentCalls, 1);
    EXPECT_TRUE(claim.asked.empty());
}

TEST(DockJournalClaim, OwnJournalIsAdopted)
{
    struct Case {
        char const* name;
        DockHiding::Record stored;
        DockHiding::Current dock;
        DockHiding::Record expected;
        bool written;
    };
    auto const stored = recordOf(42);
    auto reused = stored;
    reused.claimedAt = launch.adding(-5);
    auto reusedClaimed = reused;
    reusedClaimed.claimedAt = now;
    auto owing = stored;
    owing.owedRestart = DockProcess { 300, launch };
    auto changed = stored;
    changed.autohideDelay = 0.2;
    // A record claimed at launch + 10 needs no change and is not written again; one claimed at
    // launch - 5 gets now as its new claim time. In the last case a delay of 0.2 is neither the
    // stored 0.5 nor the product's 1000, so it replaces the stored one, while the stored autohide
    // of false survives the Dock's true.
    Case const cases[] = {
        { "values match, claimed after the launch", stored, { true, 1000, std::nullopt, true }, stored, false },
        { "claimed before the launch: an earlier process of this id", reused, { true, 1000, std::nullopt, std::nullopt }, reusedClaimed, true },
        { "an owed restart is dropped", owing, { true, 1000, std::nullopt, std::nullopt }, stored, true },
        { "the person changed the delay meanwhile", stored, { true, 0.2, std::nullopt, std::nullopt }, changed, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Claim claim;
        claim.journal.write(c.stored);
        auto const before = bytesOf(claim.journal.url);
        claim.dock = c.dock;
        EXPECT_EQ(claim(42), c.expected);
        EXPECT_EQ(claim.journal.read(), c.expected);
        EXPECT_EQ(bytesOf(claim.journal.url) != before, c.written);
        // The owner's id is the claimant's own, so nobody needs to be asked whether it lives.
        EXPECT_TRUE(claim.asked.empty());
    }
}

TEST(DockJournalClaim, AnotherOwner)
{
    auto stored = recordOf(700);
    stored.owedRestart = DockProcess { 300, launch };
    // Far from both launch and now, so the takeover shows that it keeps the time of hiding and
    // renews only the time of the claim.
    stored.hiddenAt = now.adding(-86'400);
    stored.shrink = DockShrink::Person { 48, true };
    {
        Claim claim;
        claim.journal.write(stored);
        auto const before = bytesOf(claim.journal.url);
        EXPECT_EQ(claim(42, true), std::nullopt);
        EXPECT_EQ(bytesOf(claim.journal.url), before);
        EXPECT_EQ(claim.asked, std::vector<std::int32_t> { 700 });
        EXPECT_EQ(claim.currentCalls, 0);
    }
    {
        Claim claim;
        claim.journal.write(stored);
        auto expected = stored;
        expected.pid = 42;
        expected.owedRestart.reset();
        expected.claimedAt = now;
        EXPECT_EQ(claim(42, false), expected);
        EXPECT_EQ(claim.journal.read(), expected);
        // The dead owner's record already holds the person's values. The Dock may still be hidden,
        // so its present values are not even read.
        EXPECT_EQ(claim.currentCalls, 0);
    }
}

TEST(DockJournalClaim, FailedWrites)
{
    test::TemporaryFolder folder;
    // A file where the journal's folder should be.
    std::ofstream(folder.path() / "blocked") << "x";
    DockHidingJournal const journal { folder.path() / "blocked" / "DockHidden.json" };
    auto current = [] { return DockHiding::Current {}; };
    auto dead = [](std::int32_t) { return false; };
    EXPECT_EQ(journal.claim(42, launch, current, dead, now), std::nullopt);

    // Writes that fail while the journal stays readable: a folder where
    // the temporary file goes.
    auto const stored = recordOf(42);
    Claim claim;
    claim.journal.write(stored);
    std::filesystem::create_directory(DockHidingJournal::temporaryURL(claim.journal.url));
    // The delay of 0.3 would normally replace the stored 0.5. As the write fails, the own record
    // comes back unchanged, while a takeover by 43 is refused because its new owner can't be
    // recorded.
    claim.dock = { false, 0.3, std::nullopt, std::nullopt };
    EXPECT_EQ(claim(42), stored) << "the own journal as it was read";
    EXPECT_EQ(claim(43), std::nullopt) << "a dead owner's journal not taken over";
    EXPECT_EQ(claim.journal.read(), stored);
}

// A journal that cannot be read may hold the person's own values: a fresh
// claim would write the hidden Dock's values over them. With a readable
// backup, the backup's record is claimed as ever.
TEST(DockJournalClaim, AJournalThatCannotBeReadIsNotClaimedOver)
{
    auto const held = platform::encodeJson(recordOf(41));
    struct Case {
        char const* name;
        bool journalUnreadable;
        std::optional<std::string> readableBackup;
        bool claimed;
    };
    Case const cases[] = {
        { "the journal, no backup", true, std::nullopt, false },
        { "the backup, no journal", false, std::nullopt, false },
        { "the journal, a readable backup", true, held, true },
    };
    for (auto const& how : test::unreadableFiles) {
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(how.name) + ": " + c.name);
            Claim claim;
            claim.dock = { true, 1000, 1000, true };
            // Either file alone is enough to refuse the claim, even an unreadable backup with no
            // journal beside it.
            auto const unreadable = c.journalUnreadable ? claim.journal.url : claim.journal.backupURL();
            test::makeUnreadable(how, claim.folder.path(), unreadable, held);
            if (c.readableBackup)
                platform::writeAtomically(claim.journal.backupURL(), *c.readableBackup);
            // The answer comes back as a number, so the record is reduced to its owner's id, with
            // 0 for a refusal. In the readable backup the owner is 41, which counts as dead, so
            // the claim ends with 42.
            auto const answer = test::asOneWhoCannotRead(how, [&] {
                auto const record = claim(42);
                return record ? record->pid : 0;
            });
            EXPECT_EQ(answer.status, c.claimed ? 42 : 0);
            if (!c.claimed) {
                EXPECT_TRUE(test::untouched(how, unreadable, held));
            }
        }
    }
}

TEST(DockJournalClaim, StandingDownStopsClaimsAgain)
{
    Claim claim;
    DockHideStanding standing;
    // Captures by reference, so both calls see the same standing: the first after standDown, the
    // second after standUp. The refusal must come before the Dock's values are read or a file is
    // made.
    auto again = [&] {
        return claim.journal.claimAgain(42, standing, launch, [&] { ++claim.currentCalls; return claim.dock; }, [](std::int32_t) { return false; }, now);
    };
    standing.standDown();
    EXPECT_TRUE(standing.hasStoodDown());
    EXPECT_EQ(again(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(claim.journal.url));
    EXPECT_EQ(claim.currentCalls, 0);
    standing.standUp();
    EXPECT_TRUE(again());
    EXPECT_TRUE(std::filesystem::exists(claim.journal.url));
}

TEST(DockJournalClaim, GuardWaitAfterALogoutNotice)
{
    struct Case {
        std::optional<double> noticeAgo;
        double wait;
    };
    // The wait is what remains of 60 since the notice: 10 ago leaves 50, and 60 or 61 ago leaves
    // none. A notice dated in the future, -5 ago, doesn't lengthen the wait but gives 0, as does
    // no notice.
    for (auto const& c : { Case { 10, 50 }, Case { 0, 60 }, Case { 60, 0 }, Case { 61, 0 }, Case { -5, 0 }, Case { std::nullopt, 0 } }) {
        SCOPED_TRACE(c.noticeAgo.value_or(-1));
        std::optional<platform::Date> notice;
        if (c.noticeAgo)
            notice = now.adding(-*c.noticeAgo);
        EXPECT_DOUBLE_EQ(DockHiding::guardWait(notice, now), c.wait);
    }
    EXPECT_TRUE(DockHiding::quitPutsDockBack(false));
    EXPECT_FALSE(DockHiding::quitPutsDockBack(true));
}
