/*
 * Checks two rules about ending a session. A kept mark is judged from three times alone: when it
 * was made, when the session began and the present. The window hands out a rising number for each
 * begin, and a wait closes it only by giving back the newest number.
 */
#include "TavraKit/SessionEndKeep.hpp"
#include "TavraKit/SessionEndWindow.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

TEST(SessionEndKeep, HonouredOnlyWithinTheLaunchWindowOfALaterSession)
{
    Date const nine { 1000 };
    auto at = [&](double seconds) { return nine.adding(seconds); };
    struct Case {
        char const* name;
        std::optional<Date> keptAt;
        std::optional<Date> began;
        Date now;
        bool honoured;
    };
    // The 600 seconds run from the session's beginning, not from the keeping: began 1300 and now
    // 1900 passes, though 900 seconds have gone since 1000. The session must begin strictly after
    // the keeping.
    Case const cases[] = {
        { "600 s exactly", nine, at(300), at(900), true },
        { "601 s", nine, at(300), at(901), false },
        { "session began when kept", nine, nine, at(60), false },
        { "now before the session", nine, at(300), at(299), false },
        { "nothing kept", std::nullopt, std::nullopt, at(1e6), true },
        { "nothing kept, old session", std::nullopt, at(-1e6), at(1e6), true },
        { "no session", nine, std::nullopt, at(10), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SessionEndKeep::isHonoured(c.keptAt, c.began, c.now), c.honoured);
    }
}

TEST(SessionEndWindow, OnlyTheLatestWaitClosesIt)
{
    SessionEndWindow window;
    EXPECT_FALSE(window.isEnding());
    EXPECT_EQ(window.begin(), 1);
    EXPECT_EQ(window.begin(), 2);
    window.waitEnded(1);
    EXPECT_TRUE(window.isEnding());
    window.waitEnded(2);
    EXPECT_FALSE(window.isEnding());
    // Numbering goes on after a close, so a late wait holding 1 or 2 cannot match the new window.
    EXPECT_EQ(window.begin(), 3);
    EXPECT_TRUE(window.isEnding());
}
