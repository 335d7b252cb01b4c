/*
 * Runs a FocusTimer on times passed in by the test, so no real clock is involved. Starting sets
 * the end of the first phase, and advance() moves past every phase end that is due. Both pause()
 * and skip() do the same catching up before they act, and they return what happened as
 * transitions. The timer holds either an end time while running or a remainder while paused, and
 * neither when idle.
 */
#include "TavraKit/FocusTimer.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;
using Phase = FocusTimer::Phase;
using Transition = FocusTimer::Transition;
using platform::Date;

namespace {

constexpr Date T { 10'000 };

// Test times are minutes after the start at T, while Date counts in seconds.
Date minutes(double m)
{
    return T.adding(m * 60);
}

FocusTimer started(FocusTimerSettings settings = {})
{
    FocusTimer timer(settings);
    timer.start(T);
    return timer;
}

}

TEST(FocusTimer, Runs)
{
    // Each case begins with a timer started at T with the default lengths of 25, 5 and 15 minutes
    // and four sessions. The function acts on it, and the other columns give its return value and
    // the state left behind.
    struct Case {
        char const* name;
        std::function<std::vector<Transition>(FocusTimer&)> run;
        // A catch-up gives one transition: the phase at the time of the call, the phase now, the
        // last end passed, and how many ends were passed before that one. At minute 130 eight ends
        // have passed, so the count is 7, and the first phase is work although a long break ended
        // last.
        std::vector<Transition> transitions;
        Phase phase;
        // Counts work sessions over the whole run, skipped ones included, and carries on from one
        // set to the next.
        std::int64_t completed;
        std::optional<Date> end;
        // Seconds left in the phase. A pause at minute 27 first moves into the break that ends at
        // 30, which leaves 180.
        std::optional<double> paused;
        // A break keeps the number of the session before it. The count returns to 1 after a long
        // break and is 0 when idle.
        std::int64_t session;
    };
    using Ts = std::vector<Transition>;
    // A full set lasts 4 * 25 + 3 * 5 + 15 = 130 minutes and has eight phases. At minute 600 four
    // sets (520 minutes) and four more phases are over: 36 ends, so the count is 35, with 4 * 4 +
    // 2 = 18 sessions done. Phases missed by advance() begin when they were due, while a skip
    // starts the next phase at once: skipped at 3, the break ends at 8. New lengths spare the
    // current phase, and a 500 minute break is limited to 60, so it ends at 85.
    for (auto const& c : std::vector<Case> {
             { "fresh start", [](FocusTimer&) { return Ts {}; }, {}, Phase::work, 0, minutes(25), {}, 1 },
             { "work ends on the dot", [](FocusTimer& t) { return t.advance(minutes(25)); }, { { Phase::work, Phase::shortBreak, minutes(25), 0 } }, Phase::shortBreak, 1, minutes(30), {}, 1 },
             { "not yet", [](FocusTimer& t) { return t.advance(minutes(24.9)); }, {}, Phase::work, 0, minutes(25), {}, 1 },
             { "fourth session ends in a long break", [](FocusTimer& t) { return t.advance(minutes(115)); }, { { Phase::work, Phase::longBreak, minutes(115), 6 } }, Phase::longBreak, 4, minutes(130), {}, 4 },
             { "a new set begins at session 1", [](FocusTimer& t) { return t.advance(minutes(130)); }, { { Phase::work, Phase::work, minutes(130), 7 } }, Phase::work, 4, minutes(155), {}, 1 },
             { "three hours later", [](FocusTimer& t) { return t.advance(minutes(180)); }, { { Phase::work, Phase::work, minutes(160), 9 } }, Phase::work, 5, minutes(185), {}, 2 },
             { "ten hours later, whole sets skipped", [](FocusTimer& t) { return t.advance(minutes(600)); }, { { Phase::work, Phase::work, minutes(580), 35 } }, Phase::work, 18, minutes(605), {}, 3 },
             { "pause past the end reports, then freezes", [](FocusTimer& t) { return t.pause(minutes(27)); }, { { Phase::work, Phase::shortBreak, minutes(25), 0 } }, Phase::shortBreak, 1, {}, 180, 1 },
             { "pause twice", [](FocusTimer& t) { t.pause(minutes(10)); return t.pause(minutes(20)); }, {}, Phase::work, 0, {}, 900, 1 },
             { "paused time does not run", [](FocusTimer& t) { t.pause(minutes(10)); return t.advance(minutes(100)); }, {}, Phase::work, 0, {}, 900, 1 },
             { "resume continues the remainder", [](FocusTimer& t) { t.pause(minutes(10)); t.resume(minutes(50)); return Ts {}; }, {}, Phase::work, 0, minutes(65), {}, 1 },
             { "resume while running changes nothing", [](FocusTimer& t) { t.resume(minutes(10)); return Ts {}; }, {}, Phase::work, 0, minutes(25), {}, 1 },
             { "skip work", [](FocusTimer& t) { return t.skip(minutes(3)); }, { { Phase::work, Phase::shortBreak, minutes(3), 0 } }, Phase::shortBreak, 1, minutes(8), {}, 1 },
             { "skip a break", [](FocusTimer& t) { t.skip(minutes(3)); return t.skip(minutes(4)); }, { { Phase::shortBreak, Phase::work, minutes(4), 0 } }, Phase::work, 1, minutes(29), {}, 2 },
             { "skip the last session of a set", [](FocusTimer& t) { for (int i = 0; i < 6; ++i) t.skip(minutes(i)); return t.skip(minutes(6)); }, { { Phase::work, Phase::longBreak, minutes(6), 0 } }, Phase::longBreak, 4, minutes(21), {}, 4 },
             { "skip after a missed end", [](FocusTimer& t) { return t.skip(minutes(26)); }, { { Phase::work, Phase::shortBreak, minutes(25), 0 }, { Phase::shortBreak, Phase::work, minutes(26), 0 } }, Phase::work, 1, minutes(51), {}, 2 },
             { "skip while paused runs the next phase", [](FocusTimer& t) { t.pause(minutes(5)); return t.skip(minutes(7)); }, { { Phase::work, Phase::shortBreak, minutes(7), 0 } }, Phase::shortBreak, 1, minutes(12), {}, 1 },
             { "stop", [](FocusTimer& t) { t.advance(minutes(60)); t.stop(); return t.skip(minutes(61)); }, {}, Phase::idle, 0, {}, {}, 0 },
             { "start again discards the run", [](FocusTimer& t) { t.advance(minutes(60)); t.start(minutes(61)); return Ts {}; }, {}, Phase::work, 0, minutes(86), {}, 1 },
             { "new lengths from the next phase", [](FocusTimer& t) { t.update({ 0, 500, 15, 4 }); return t.advance(minutes(25)); }, { { Phase::work, Phase::shortBreak, minutes(25), 0 } }, Phase::shortBreak, 1, minutes(85), {}, 1 },
         }) {
        SCOPED_TRACE(c.name);
        auto timer = started();
        EXPECT_EQ(c.run(timer), c.transitions);
        EXPECT_EQ(timer.phase(), c.phase);
        EXPECT_EQ(timer.completedSessions(), c.completed);
        EXPECT_EQ(timer.phaseEnd(), c.end);
        EXPECT_EQ(timer.pausedRemaining(), c.paused);
        EXPECT_EQ(timer.sessionNumber(), c.session);
        // Running and paused follow from which of the two values is present, so they cannot both
        // hold, and an idle timer is neither.
        EXPECT_EQ(timer.isRunning(), c.end.has_value());
        EXPECT_EQ(timer.isPaused(), c.paused.has_value());
    }
}

TEST(FocusTimer, CatchingUpAtOnceEqualsSteppingPhaseByPhase)
{
    // The spans run from less than one set to many: 216 hours hold 99 default sets of 130 minutes
    // with 90 minutes left over. With all lengths at 1, every work session is followed by a long
    // break.
    for (auto const settings : { FocusTimerSettings {}, FocusTimerSettings { 50, 10, 30, 2 }, FocusTimerSettings { 1, 1, 1, 1 }, FocusTimerSettings { 90, 15, 45, 12 } }) {
        for (double hours : { 0.5, 3.0, 10.0, 26.0, 24.0 * 9 }) {
            SCOPED_TRACE(testing::Message() << settings.workMinutes << "/" << settings.sessionsBeforeLongBreak << " after " << hours << " h");
            auto const end = T.adding(hours * 3600);
            auto atOnce = started(settings);
            atOnce.advance(end);
            auto stepped = started(settings);
            // The end is read again on each pass because advance() moves it. The comparison
            // includes equality, as a phase ending exactly at the target is over; with a plain
            // less-than the stepped timer would stay one phase behind.
            while (stepped.phaseEnd() && *stepped.phaseEnd() <= end)
                stepped.advance(*stepped.phaseEnd());
            EXPECT_EQ(atOnce, stepped);
        }
    }
}

TEST(FocusTimer, IdleAndSettings)
{
    // The constructor clamps its settings just as update() does.
    FocusTimer timer({ 0, 0, 500, 0 });
    EXPECT_EQ(timer.settings(), (FocusTimerSettings { 1, 1, 120, 1 }));
    // An idle timer accepts these calls and stays idle.
    EXPECT_TRUE(timer.advance(minutes(100)).empty());
    EXPECT_TRUE(timer.pause(minutes(100)).empty());
    timer.resume(minutes(100));
    EXPECT_EQ(timer.remaining(minutes(100)), 0);
    EXPECT_EQ(timer.duration(Phase::idle), 0);
    EXPECT_EQ(timer.sessionNumber(), 0);
    EXPECT_EQ(timer.phase(), Phase::idle);

    auto running = started();
    EXPECT_EQ(running.remaining(minutes(20)), 300);
    // Fifteen minutes past the end the remainder is 0, not negative.
    EXPECT_EQ(running.remaining(minutes(40)), 0);
    running.update({ 500, 5, 15, 4 });
    EXPECT_EQ(running.settings().workMinutes, 180);
}

TEST(FocusTimer, Titles)
{
    struct Case {
        Phase phase;
        bool paused;
        std::int64_t seconds;
        bool showsSeconds, fixedWidth;
        std::optional<std::string> title;
    };
    // Minutes round up and never show less than 1, so 61 seconds read 2m and 0 reads 1m. Fixed
    // width adds a figure space, U+2007, where the number has one digit fewer, so 9:05 takes the
    // room of 10:05. A paused timer shows seconds even when they are turned off: 725 is 12:05.
    for (auto const& c : std::vector<Case> {
             { Phase::idle, false, 100, false, false, std::nullopt },
             { Phase::work, false, 0, false, false, "Focus 1m" },
             { Phase::work, false, 0, false, true, "Focus 1m\u2007" },
             { Phase::work, false, 60, false, false, "Focus 1m" },
             { Phase::work, false, 61, false, false, "Focus 2m" },
             { Phase::work, false, 1500, false, true, "Focus 25m" },
             { Phase::work, false, 605, true, false, "Focus 10:05" },
             { Phase::work, false, 545, true, true, "Focus 9:05\u2007" },
             { Phase::shortBreak, false, 240, false, false, "Break 4m" },
             { Phase::longBreak, false, -5, true, false, "Break 0:00" },
             { Phase::longBreak, true, 725, false, false, "Paused 12:05" },
         }) {
        SCOPED_TRACE(c.title.value_or("none"));
        EXPECT_EQ(FocusTimer::title(c.phase, c.paused, c.seconds, c.showsSeconds, c.fixedWidth), c.title);
    }
    EXPECT_EQ(platform::rawValue(Phase::shortBreak), "shortBreak");
    EXPECT_TRUE(focustimer::isBreak(Phase::longBreak));
    EXPECT_FALSE(focustimer::isBreak(Phase::work));
}
