/*
 * Replays short scripts of calls against a draw queue and a cache with a cost limit, then compares
 * what is left with what each script expects. The queue hands out keys to draw as slots allow: a
 * request may start a key at once, and finishing one frees its slot, names those who still wait
 * for it and starts the next pending key. The cache scripts check which entries survive once the
 * total cost passes the limit. Steps within a script share one object, so each depends on those
 * before it, while each script begins with a fresh one.
 */
#include "TavraKit/Tools/CostLimitedCache.hpp"
#include "TavraKit/Tools/IconDrawQueue.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras;

namespace {

using Queue = IconDrawQueue<std::string, std::string>;
using Keys = std::vector<std::string>;
using Waiters = std::vector<std::string>;

// One step of a queue's life and what it must answer.
struct Step {
    // A withdraw step uses only the waiter and a finished step only the key, so the rows leave the
    // other one blank.
    enum Kind { request, withdraw, finished } kind;
    std::string key;
    std::string waiter;
    // The keys the caller is told to begin drawing now. Empty means the request has to wait, has
    // joined a draw or changes nothing.
    Keys start {};
    // Compared only for finished steps: those who still want the key at that moment.
    Waiters waiting {};
};

// What is pending is compared in order, as that is the order in which keys will start. What is
// running is compared as a set, without order.
struct Sequence {
    char const* name;
    int maxRunning;
    std::vector<Step> steps;
    Keys pending;
    std::set<std::string> running;
};

void play(Sequence const& sequence)
{
    SCOPED_TRACE(sequence.name);
    Queue queue(sequence.maxRunning);
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        auto const& step = sequence.steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        switch (step.kind) {
        case Step::request:
            EXPECT_EQ(queue.request(step.key, step.waiter), step.start);
            // The wish is recorded even when nothing could start, and replaces the waiter's
            // earlier one.
            EXPECT_EQ(queue.wish(step.waiter), step.key);
            break;
        case Step::withdraw:
            queue.withdraw(step.waiter);
            EXPECT_EQ(queue.wish(step.waiter), std::nullopt);
            break;
        case Step::finished: {
            // Called once and kept, because finishing changes the queue and a second call would
            // answer differently.
            auto const answer = queue.finished(step.key);
            EXPECT_EQ(answer.waiting, step.waiting);
            EXPECT_EQ(answer.start, step.start);
            // A waiter that has been told must no longer be listed as wanting that key.
            for (auto const& waiter : step.waiting)
                EXPECT_NE(queue.wish(waiter), step.key);
            break;
        }
        }
    }
    EXPECT_EQ(queue.pending(), sequence.pending);
    EXPECT_EQ(std::set<std::string>(queue.running().begin(), queue.running().end()), sequence.running);
    EXPECT_EQ(queue.isIdle(), sequence.pending.empty() && sequence.running.empty());
}

}

TEST(IconDrawQueue, Sequences)
{
    using enum Step::Kind;
    // With one slot, X running and w1 asking for A and then B, A is dropped from the pending keys
    // unless w2 wants it too. A running key is never dropped: after w1 withdraws, A still holds
    // the slot until it finishes, and only then does B start. If w3 asks for A meanwhile, it joins
    // that draw and is told at the end.
    std::vector<Sequence> const sequences {
        { "two slots, three keys", 2,
            { { request, "A", "w1", { "A" } }, { request, "B", "w2", { "B" } }, { request, "C", "w3", {} },
                { finished, "A", "", { "C" }, { "w1" } } },
            {}, { "B", "C" } },
        { "one draw for two waiters", 2,
            { { request, "A", "w1", { "A" } }, { request, "A", "w2", {} }, { finished, "A", "", {}, { "w1", "w2" } } }, {}, {} },
        { "a changed wish drops a pending key nobody else wants", 1,
            { { request, "X", "w0", { "X" } }, { request, "A", "w1", {} }, { request, "B", "w1", {} } }, { "B" }, { "X" } },
        { "a pending key another waiter wants stays", 1,
            { { request, "X", "w0", { "X" } }, { request, "A", "w1", {} }, { request, "A", "w2", {} }, { request, "B", "w1", {} } },
            { "A", "B" }, { "X" } },
        { "asking again for the same key starts nothing", 2,
            { { request, "A", "w1", { "A" } }, { finished, "A", "", {}, { "w1" } }, { request, "B", "w2", { "B" } },
                { request, "C", "w3", { "C" } }, { request, "D", "w1", {} }, { finished, "B", "", { "D" }, { "w2" } },
                { request, "D", "w1", {} } },
            {}, { "C", "D" } },
        { "a withdrawn running key runs on for nobody", 1,
            { { request, "A", "w1", { "A" } }, { request, "B", "w2", {} }, { withdraw, "", "w1" }, { finished, "A", "", { "B" }, {} } },
            {}, { "B" } },
        { "nothing waits for a finished key", 1, { { finished, "Z", "", {}, {} } }, {}, {} },
        { "a zero limit allows one draw", 0, { { request, "A", "w1", { "A" } }, { request, "B", "w2", {} } }, { "B" }, { "A" } },
        { "a negative limit allows one draw", -3, { { request, "A", "w1", { "A" } }, { request, "B", "w2", {} } }, { "B" }, { "A" } },
        { "a request for a running key joins that draw", 1,
            { { request, "A", "w1", { "A" } }, { withdraw, "", "w1" }, { request, "B", "w2", {} }, { request, "A", "w3", {} },
                { finished, "A", "", { "B" }, { "w3" } } },
            {}, { "B" } },
    };
    for (auto const& sequence : sequences)
        play(sequence);
}

TEST(IconDrawQueue, LimitAndWishes)
{
    // Limits below one are raised to one, since a queue without slots could never start anything.
    EXPECT_EQ(Queue(0).maxRunning(), 1);
    EXPECT_EQ(Queue(-3).maxRunning(), 1);
    Queue queue(3);
    EXPECT_TRUE(queue.isIdle());
    queue.request("A", "w1");
    queue.request("B", "w1");
    EXPECT_EQ(queue.wish("w1"), "B");
    // Three slots let both A and B run for w1, but the wish has moved on to B. Finishing A
    // therefore tells nobody, and finishing B tells w1.
    EXPECT_EQ(queue.finished("A").waiting, Waiters {});
    EXPECT_EQ(queue.finished("B").waiting, Waiters { "w1" });
    EXPECT_TRUE(queue.isIdle());
}

TEST(CostLimitedCache, Sequences)
{
    // Hides the queue's Step within this test, so the enumerators brought in below are the
    // cache's.
    struct Step {
        enum Kind { set, read, contains, clear } kind;
        std::string key;
        std::int64_t cost = 0;
    };
    struct Sequence {
        char const* name;
        std::int64_t limit;
        std::vector<Step> steps;
        std::set<std::string> kept;
        std::int64_t totalCost;
    };
    using enum Step::Kind;
    // Three entries of cost 4 make 12, over the limit of 10, so the least recently used goes and 8
    // remains. A total of exactly 10 is allowed, as 4 + 5 + 1 shows. The newest entry stays even
    // when it alone is too dear: x at 15 remains until y is set, and then only y at 1 is left.
    // Under the limit of -1 even a cost of 0 is too much, so just the newest is kept.
    std::vector<Sequence> const sequences {
        { "least recently used goes first", 10, { { set, "a", 4 }, { set, "b", 4 }, { read, "a" }, { set, "c", 4 } }, { "a", "c" }, 8 },
        { "without the read the oldest goes", 10, { { set, "a", 4 }, { set, "b", 4 }, { set, "c", 4 } }, { "b", "c" }, 8 },
        { "a dear entry stays until the next set", 10, { { set, "x", 15 } }, { "x" }, 15 },
        { "then it goes", 10, { { set, "x", 15 }, { set, "y", 1 } }, { "y" }, 1 },
        { "setting again replaces the cost and counts as a use", 10,
            { { set, "a", 4 }, { set, "b", 4 }, { set, "a", 5 }, { set, "c", 1 } }, { "a", "b", "c" }, 10 },
        { "setting again makes it the newest", 10, { { set, "a", 4 }, { set, "b", 4 }, { set, "a", 4 }, { set, "c", 4 } },
            { "a", "c" }, 8 },
        { "contains is no use", 10, { { set, "a", 4 }, { set, "b", 4 }, { contains, "a" }, { set, "c", 4 } }, { "b", "c" }, 8 },
        { "a missed read is no use", 10, { { set, "a", 4 }, { read, "zz" }, { set, "b", 4 }, { set, "c", 4 } }, { "b", "c" }, 8 },
        { "evicts only as many as needed", 10, { { set, "a", 3 }, { set, "b", 3 }, { set, "c", 3 }, { set, "d", 3 } },
            { "b", "c", "d" }, 9 },
        { "remove all, then go on", 10, { { set, "a", 4 }, { clear, "" }, { set, "b", 6 } }, { "b" }, 6 },
        { "a negative limit keeps only the newest", -1, { { set, "a", 0 }, { set, "b", 0 } }, { "b" }, 0 },
    };
    for (auto const& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        CostLimitedCache<std::string, int> cache(sequence.limit);
        int value = 0;
        for (auto const& step : sequence.steps) {
            switch (step.kind) {
            case set:
                // The value comes before the key. The numbers only need to differ, as this test
                // looks at keys and costs.
                cache.set(++value, step.key, step.cost);
                break;
            case read:
                cache.value(step.key);
                break;
            case contains:
                // The answer is ignored: the step is there to show that asking does not make an
                // entry newer.
                cache.contains(step.key);
                break;
            case clear:
                cache.removeAll();
                break;
            }
        }
        std::set<std::string> kept;
        // The keys set by the rows have to be listed here, or a surviving one would be missing
        // from the result. Probing with contains() leaves the order of use alone.
        for (auto const* key : { "a", "b", "c", "d", "x", "y" })
            if (cache.contains(key))
                kept.insert(key);
        EXPECT_EQ(kept, sequence.kept);
        EXPECT_EQ(cache.totalCost(), sequence.totalCost);
        EXPECT_EQ(cache.count(), sequence.kept.size());
        EXPECT_EQ(cache.limit(), sequence.limit);
    }
}

TEST(CostLimitedCache, ValuesAreTheLastSet)
{
    CostLimitedCache<std::string, std::string> cache(100);
    cache.set("one", "k", 1);
    cache.set("two", "k", 1);
    EXPECT_EQ(cache.value("k"), "two");
    EXPECT_EQ(cache.value("missing"), std::nullopt);
    // Replacing an entry takes its old cost off first, so the total is 1 and not 2.
    EXPECT_EQ(cache.totalCost(), 1);
}
