/*
 * Checks the ledger functions, which take a list of path and key records and hand back a changed
 * list, leaving the one passed in as it was. Undoing a recording therefore needs the records
 * looked up in the earlier list. Stored JSON, batch sizes and progress text are compared as exact
 * values, so a renamed key or another separator fails here.
 */
#include "TavraKit/FolderIconLedger.hpp"
#include "TavraKit/FolderIconProgress.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using FolderIconLedger::Ledger;

TEST(FolderIconLedger, RecordingThenRevertingRestoresEarlierRecords)
{
    Ledger const start { { "/b", "j" }, { "/c", "j" } };
    auto const recorded = FolderIconLedger::recording({ "/a", "/b" }, "k", start);
    // The old record of /b is taken out and both new ones go to the end, so /b is held once, with
    // the new key.
    EXPECT_EQ(recorded, (Ledger { { "/c", "j" }, { "/a", "k" }, { "/b", "k" } }));

    // Look the earlier records up in start: in recorded, /b already has k and j is gone.
    auto const previous = FolderIconLedger::byPath(start);
    std::map<std::string, FolderIconRecord> const onlyB { { "/b", previous.at("/b") } };
    // /a had no earlier record, so it vanishes. /b gets j back but at the end, so the order of
    // start is not restored.
    EXPECT_EQ(FolderIconLedger::reverting({ "/a", "/b" }, onlyB, recorded), (Ledger { { "/c", "j" }, { "/b", "j" } }));

    // Paths repeated within one call are not merged.
    EXPECT_EQ(FolderIconLedger::recording({ "/a", "/a" }, "k", {}), (Ledger { { "/a", "k" }, { "/a", "k" } }));
}

TEST(FolderIconLedger, ListOperations)
{
    Ledger const duplicates { { "/a", "x" }, { "/a", "y" }, { "/b", std::nullopt } };
    EXPECT_EQ(FolderIconLedger::forgetting({}, duplicates), duplicates);
    EXPECT_EQ(FolderIconLedger::forgetting({ "/a" }, duplicates), (Ledger { { "/b", std::nullopt } }));
    // With two records for one path the first wins: x, not y.
    EXPECT_EQ(FolderIconLedger::byPath(duplicates).at("/a"), (FolderIconRecord { "/a", "x" }));
    EXPECT_EQ(FolderIconLedger::stale(duplicates, { "/b" }), (Ledger { { "/a", "x" }, { "/a", "y" } }));
    EXPECT_EQ(FolderIconLedger::stale(duplicates, { "/a", "/b" }), Ledger {});
}

TEST(FolderIconLedger, Batches)
{
    struct Case {
        int count;
        int size;
        std::vector<std::size_t> runs;
    };
    // A size below 1 counts as 1, so 3 items by 0 or by -5 give three runs of one. 450 by 200
    // leaves a last run of 50, while 400 by 200 leaves no empty run behind.
    for (auto const& c : { Case { 450, 200, { 200, 200, 50 } }, Case { 3, 0, { 1, 1, 1 } }, Case { 3, 1, { 1, 1, 1 } },
             Case { 3, -5, { 1, 1, 1 } }, Case { 0, 200, {} }, Case { 400, 200, { 200, 200 } } }) {
        SCOPED_TRACE(testing::Message() << c.count << " by " << c.size);
        std::vector<int> items(static_cast<std::size_t>(c.count));
        std::iota(items.begin(), items.end(), 0);
        auto const runs = FolderIconLedger::batches(items, c.size);
        std::vector<std::size_t> sizes;
        std::vector<int> rejoined;
        for (auto const& run : runs) {
            sizes.push_back(run.size());
            rejoined.insert(rejoined.end(), run.begin(), run.end());
        }
        EXPECT_EQ(sizes, c.runs);
        EXPECT_EQ(rejoined, items);
    }
}

TEST(FolderIconRecord, StoredFormRoundTrips)
{
    struct Case {
        FolderIconRecord record;
        char const* json;
    };
    for (auto const& c : { Case { { "/Users/me/A", "k1" }, R"({"path":"/Users/me/A","styleKey":"k1"})" },
             Case { { "/Users/me/B", std::nullopt }, R"({"path":"/Users/me/B"})" } }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::encodeJson(c.record, { .escapeSlashes = false }), c.json);
        EXPECT_EQ(platform::decodeJson<FolderIconRecord>(c.json), c.record);
    }
    Ledger const ledger { { "/a", "k" }, { "/b", std::nullopt } };
    auto const text = platform::encodeJson(ledger, { .escapeSlashes = false });
    EXPECT_EQ(text, R"([{"path":"/a","styleKey":"k"},{"path":"/b"}])");
    EXPECT_EQ(platform::decodeJson<Ledger>(text), ledger);
    // A null key reads the same as a missing one; writing leaves the key out.
    EXPECT_EQ(platform::decodeJson<FolderIconRecord>(R"({"path":"/a","styleKey":null})"), (FolderIconRecord { "/a", std::nullopt }));
}

TEST(FolderIconRecord, ReadingNeedsATextPath)
{
    for (auto const* json : { R"({"styleKey":"k"})", R"({"path":3})", R"({"path":null})" }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(platform::decodeJson<FolderIconRecord>(json), platform::DecodingError);
    }
}

TEST(FolderIconProgress, FractionAndText)
{
    struct Case {
        FolderIconProgress progress;
        char const* locale;
        double fraction;
        char const* text;
    };
    // A total of 0 gives the fraction 0 instead of a division, and 7 of 5 is capped at 1, yet the
    // text shows the counts as they are. The locale changes the digit grouping only, so de_DE
    // still gets the English sentence.
    for (auto const& c : {
             Case { { 0, 12, false }, "en_US", 0, "Changing folder icons: 0 of 12" },
             Case { { 1200, 3450, false }, "en_US", 1200.0 / 3450, "Changing folder icons: 1,200 of 3,450" },
             Case { { 1200, 3450, true }, "de_DE", 1200.0 / 3450, "Putting back folder icons: 1.200 of 3.450" },
             Case { { 5, 0, false }, "en_US", 0, "Changing folder icons: 5 of 0" },
             Case { { 7, 5, true }, "en_US", 1, "Putting back folder icons: 7 of 5" },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(c.progress.fraction(), c.fraction);
        EXPECT_EQ(c.progress.text(c.locale), c.text);
    }
}
