/*
 * Checks a board that picks one progress text to show: a job appears 0.4 after it started, and
 * among visible jobs the more important wins, then the later posted. Times are passed in, so no
 * test has to wait.
 */
#include "TavraKit/ProgressBoard.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

TEST(ProgressBoard, ShowsOnlyAfterTheDelay)
{
    ProgressBoard board;
    board.set("copy", "Copying", 1, Date { 100 });
    EXPECT_EQ(board.shown(Date { 100.39 }), std::nullopt);
    EXPECT_EQ(board.shown(Date { 100.4 }), "Copying");
    EXPECT_EQ(board.nextReveal(Date { 100 }), Date { 100.4 });
    // The job is already visible at this moment, so no reveal lies ahead.
    EXPECT_EQ(board.nextReveal(Date { 100.4 }), std::nullopt);
}

TEST(ProgressBoard, ImportanceThenLaterPosted)
{
    ProgressBoard board;
    board.set("a", "First", 1, Date { 0 });
    board.set("b", "Second", 1, Date { 0.1 });
    EXPECT_EQ(board.shown(Date { 1 }), "Second");
    board.set("a", "First again", 2, Date { 5 });
    EXPECT_EQ(board.shown(Date { 5 }), "First again");
    // Updating a job keeps its start time and order, so the new text shows at once.
    EXPECT_EQ(board.jobs.at("a").started, Date { 0 });
    EXPECT_EQ(board.counter, 2);
    board.finish("a");
    EXPECT_EQ(board.shown(Date { 5 }), "Second");
    board.finish("unknown");
    board.finish("b");
    EXPECT_EQ(board.shown(Date { 5 }), std::nullopt);
    EXPECT_EQ(board.nextReveal(Date { 5 }), std::nullopt);
    // A re-added job is a new one, posted later than any before.
    board.set("a", "Again", 0, Date { 6 });
    EXPECT_EQ(board.jobs.at("a").order, 3);
}

TEST(ProgressBoard, NextRevealIgnoresJobsAlreadyOldEnough)
{
    ProgressBoard board;
    board.set("old", "Old", 1, Date { 0 });
    board.set("new", "New", 1, Date { 10 });
    board.set("newer", "Newer", 1, Date { 12 });
    // "old" appeared at 0.4; of 10.4 and 12.4 the earlier is next.
    EXPECT_EQ(board.nextReveal(Date { 5 }), Date { 10.4 });
}
