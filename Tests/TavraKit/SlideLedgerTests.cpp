/*
 * Collects named waits and main-thread stalls while a Space switch is watched, and checks the
 * summary line that ending it returns. Notes count only between begin and end, and ending empties
 * the ledger for the next switch.
 */
#include "TavraKit/SlideLedger.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SlideLedger, Lines)
{
    struct Note {
        char const* name;
        double milliseconds;
    };
    struct Case {
        char const* name;
        double began, ended;
        std::vector<Note> notes;
        std::vector<double> stalls;
        char const* line;
    };
    // Equal totals, noted in reverse, must come out by name. The line names eight and counts the
    // ninth as "1 more".
    std::vector<Note> nine;
    for (char const* name : { "i", "h", "g", "f", "e", "d", "c", "b", "a" })
        nine.push_back({ name, 5 });
    // Watched time and the longest stall are cut to whole milliseconds: 456.7 gives 456 and 16.9
    // gives 16. Waits are rounded, with one decimal below ten: 2 + 9.24 + 1.36 = 12.6 prints 13,
    // 22.5 prints 23 and 9.96 prints 10.0. Waits totalling under a millisecond are only counted,
    // as b is with 0.5. An end before the start gives 0.
    Case const cases[] = {
        { "nothing", 100.0, 100.4567, {}, {}, "space switch: watched 456 ms, main thread held 0 ms at most, nothing waited" },
        { "a three times, b below a millisecond", 0, 1, { { "a", 2 }, { "a", 9.24 }, { "a", 1.36 }, { "b", 0.5 } }, { 16.9, 3 },
            "space switch: watched 1000 ms, main thread held 16 ms at most, waited: a 3x 13 ms (longest 9.2), 1 more" },
        { "exactly a millisecond", 0, 0.0019, { { "b", 1.0 } }, {}, "space switch: watched 1 ms, main thread held 0 ms at most, waited: b 1x 1.0 ms" },
        { "nine of 5 ms", 0, 0.5, nine, {}, "space switch: watched 500 ms, main thread held 0 ms at most, waited: a 1x 5.0 ms, b 1x 5.0 ms, c 1x 5.0 ms, "
                                            "d 1x 5.0 ms, e 1x 5.0 ms, f 1x 5.0 ms, g 1x 5.0 ms, h 1x 5.0 ms, 1 more" },
        { "larger totals first, halves away from zero", 0, 0.2, { { "small", 9.96 }, { "big", 12.5 }, { "big", 10 }, { "big", 0.0 } }, {},
            "space switch: watched 200 ms, main thread held 0 ms at most, waited: big 3x 23 ms (longest 13), small 1x 10.0 ms" },
        { "before the start", 10, 9.9995, {}, {}, "space switch: watched 0 ms, main thread held 0 ms at most, nothing waited" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SlideLedger ledger;
        ledger.begin(c.began);
        for (auto const& note : c.notes)
            ledger.note(note.name, note.milliseconds);
        for (double stall : c.stalls)
            ledger.stall(stall);
        EXPECT_EQ(ledger.end(c.ended), c.line);
        EXPECT_FALSE(ledger.isOpen());
        // Equality with a new ledger shows that no wait or stall carries over.
        EXPECT_EQ(ledger, SlideLedger());
    }
}

TEST(SlideLedger, OpenAndClosed)
{
    SlideLedger ledger;
    // Nothing is open yet, so these leave no trace, and ending returns no line.
    ledger.note("early", 50);
    ledger.stall(50);
    EXPECT_EQ(ledger.end(5), std::nullopt);
    EXPECT_EQ(ledger, SlideLedger());
    ledger.begin(1);
    // A begin while open keeps the first start: 3 - 1 gives 2000 ms, not 1000.
    ledger.begin(2);
    EXPECT_TRUE(ledger.isOpen());
    EXPECT_EQ(ledger.end(3), "space switch: watched 2000 ms, main thread held 0 ms at most, nothing waited");
    EXPECT_EQ(ledger.end(4), std::nullopt);
}
