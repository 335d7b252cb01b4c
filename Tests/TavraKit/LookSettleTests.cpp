/*
 * Tests that a laid-out look is announced once, and only when announce is told the moment is
 * quiet, and that a cancelled import passes no more results to its handler.
 */
#include "TavraKit/LookSettle.hpp"
#include "TavraKit/PendingImport.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace tavras;

TEST(LookSettle, AnnouncesEachLaidOutLookOnceAtAQuietMoment)
{
    LookSettle settle;
    EXPECT_EQ(settle.announce(true), std::nullopt);
    settle.laidOut("builtin.quiet-pier");
    EXPECT_EQ(settle.announce(false), std::nullopt);
    EXPECT_EQ(settle.announce(true), "builtin.quiet-pier");
    EXPECT_EQ(settle.announce(true), std::nullopt);

    settle.laidOut("builtin.quiet-pier");
    EXPECT_EQ(settle.announce(true), std::nullopt);
    // Without this call, laying out the same look again stays silent, as just checked.
    settle.expectAgain();
    settle.laidOut("builtin.quiet-pier");
    EXPECT_EQ(settle.announce(true), "builtin.quiet-pier");
}

TEST(LookSettle, TheLatestLookWinsAndExpectingAgainKeepsTheWaitingOne)
{
    LookSettle settle;
    settle.laidOut("a");
    settle.laidOut("b");
    EXPECT_EQ(settle.announce(true), "b");

    settle.laidOut("c");
    settle.expectAgain();
    EXPECT_EQ(settle.announce(true), "c");
    // Equality with a fresh object shows that neither a waiting nor a remembered look is left.
    EXPECT_EQ(settle, LookSettle {});
}

TEST(PendingImport, DropsResultsAfterCancelling)
{
    auto const token = std::make_shared<PendingImport>();
    std::vector<int> delivered;
    auto const handler = [&](int value) { delivered.push_back(value); };
    token->deliver(1, handler);
    // Delivering a result does not use up or cancel the token.
    EXPECT_FALSE(token->isCancelled());
    token->cancel();
    token->deliver(2, handler);
    EXPECT_TRUE(token->isCancelled());
    EXPECT_EQ(delivered, std::vector<int> { 1 });
}
