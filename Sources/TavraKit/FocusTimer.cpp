/*
 * Runs a repeating cycle of work sessions and breaks from the times its callers pass in. advance
 * walks over the phases that have ended, moveToNextPhase picks the next one and begin starts it;
 * pause and skip call advance first, so they act on the phase the time falls in. Outside idle
 * exactly one of m_phaseEnd (running) and m_pausedRemaining (paused) is set; in idle both are
 * empty. The getters don't move the phase, so a caller has to advance before reading it.
 */
#include "TavraKit/FocusTimer.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

// Clamping gives at least 1 session and 1 minute per phase, so the remainders never divide by zero
// and the loop in advance ends.
FocusTimer::FocusTimer(FocusTimerSettings const& settings)
    : m_settings(settings.clamped())
{
}

std::int64_t FocusTimer::sessionNumber() const
{
    auto const set = m_settings.sessionsBeforeLongBreak;
    switch (m_phase) {
    case Phase::idle:
        return 0;
    case Phase::work:
        return m_completedSessions % set + 1;
    case Phase::shortBreak:
    case Phase::longBreak:
        // The session was counted before its break began, hence the minus one: in a set of 4, the
        // long break gives (4 - 1) % 4 + 1 = 4 and the work after it 4 % 4 + 1 = 1.
        return std::max<std::int64_t>(m_completedSessions - 1, 0) % set + 1;
    }
    return 0;
}

double FocusTimer::duration(Phase phase) const
{
    switch (phase) {
    case Phase::idle:
        return 0;
    case Phase::work:
        return static_cast<double>(m_settings.workMinutes) * 60;
    case Phase::shortBreak:
        return static_cast<double>(m_settings.breakMinutes) * 60;
    case Phase::longBreak:
        return static_cast<double>(m_settings.longBreakMinutes) * 60;
    }
    return 0;
}

double FocusTimer::remaining(platform::Date date) const
{
    if (m_phase == Phase::idle)
        return 0;
    if (m_pausedRemaining)
        return *m_pausedRemaining;
    if (m_phaseEnd)
        return std::max(m_phaseEnd->secondsSince(date), 0.0);
    return 0;
}

void FocusTimer::begin(Phase phase, platform::Date date)
{
    m_phase = phase;
    m_pausedRemaining.reset();
    m_phaseEnd = date.adding(duration(phase));
}

void FocusTimer::start(platform::Date date)
{
    m_completedSessions = 0;
    begin(Phase::work, date);
}

std::vector<FocusTimer::Transition> FocusTimer::pause(platform::Date date)
{
    // Without this, a phase that is already over would be frozen with 0 seconds left.
    auto transitions = advance(date);
    if (m_phaseEnd && m_phase != Phase::idle) {
        m_pausedRemaining = std::max(m_phaseEnd->secondsSince(date), 0.0);
        m_phaseEnd.reset();
    }
    return transitions;
}

void FocusTimer::resume(platform::Date date)
{
    if (m_phase == Phase::idle || !m_pausedRemaining)
        return;
    m_phaseEnd = date.adding(*m_pausedRemaining);
    m_pausedRemaining.reset();
}

std::vector<FocusTimer::Transition> FocusTimer::skip(platform::Date date)
{
    auto transitions = advance(date);
    if (m_phase == Phase::idle)
        return transitions;
    auto const from = m_phase;
    // Also ends a pause: the next phase runs its full length from `date`. A skipped work session
    // counts as completed.
    moveToNextPhase(date);
    transitions.push_back({ from, m_phase, date, 0 });
    return transitions;
}

void FocusTimer::stop()
{
    m_phase = Phase::idle;
    m_completedSessions = 0;
    m_phaseEnd.reset();
    m_pausedRemaining.reset();
}

// A phase under way keeps its end; new lengths count from the next begin.
void FocusTimer::update(FocusTimerSettings const& settings)
{
    m_settings = settings.clamped();
}

void FocusTimer::moveToNextPhase(platform::Date date)
{
    switch (m_phase) {
    case Phase::idle:
        return;
    case Phase::shortBreak:
    case Phase::longBreak:
        begin(Phase::work, date);
        return;
    case Phase::work:
        m_completedSessions += 1;
        begin(m_completedSessions % m_settings.sessionsBeforeLongBreak == 0 ? Phase::longBreak : Phase::shortBreak, date);
        return;
    }
}

// Relies on moveToNextPhase having just begun a set's first work session, as `began` is derived
// from that fresh end. Of the m whole sets that fit, m - 1 are jumped and the rest is left for
// advance to walk. By default a set lasts 4 * 25 + 3 * 5 + 15 = 130 minutes, so 500 minutes give m
// = 3: 8 sessions and 260 minutes are added, and 16 phase changes returned.
std::int64_t FocusTimer::skipWholeSets(platform::Date date)
{
    auto const sessions = m_settings.sessionsBeforeLongBreak;
    if (m_phase != Phase::work || m_completedSessions % sessions != 0 || !m_phaseEnd)
        return 0;
    auto const work = duration(Phase::work);
    auto const began = m_phaseEnd->adding(-work);
    auto const elapsed = date.secondsSince(began);
    auto const set = static_cast<double>(sessions) * work + static_cast<double>(sessions - 1) * duration(Phase::shortBreak) + duration(Phase::longBreak);
    if (!(set > 0) || !(elapsed >= 2 * set))
        return 0;
    auto const m = static_cast<std::int64_t>(std::floor(elapsed / set));
    m_completedSessions += sessions * (m - 1);
    m_phaseEnd = m_phaseEnd->adding(set * static_cast<double>(m - 1));
    return 2 * sessions * (m - 1);
}

std::vector<FocusTimer::Transition> FocusTimer::advance(platform::Date date)
{
    if (m_phase == Phase::idle || !m_phaseEnd || *m_phaseEnd > date)
        return {};
    auto const from = m_phase;
    std::int64_t changes = 0;
    platform::Date changed {};
    while (m_phaseEnd && *m_phaseEnd <= date) {
        changed = *m_phaseEnd;
        // Chained from the old end, so the schedule stays aligned with the run's start.
        moveToNextPhase(changed);
        changes += skipWholeSets(date) + 1;
    }
    // Work begun at 0:00 and next looked at at 0:31 passes the ends at 0:25 and 0:30: one
    // transition from work to work, dated 0:30, with 1 missed.
    return { Transition { from, m_phase, changed, changes - 1 } };
}

std::optional<std::string> FocusTimer::title(Phase phase, bool isPaused, std::int64_t remainingSeconds, bool showsSeconds, bool fixedWidth)
{
    if (phase == Phase::idle)
        return std::nullopt;
    char const* label = isPaused ? "Paused" : focustimer::isBreak(phase) ? "Break" : "Focus";
    auto const seconds = std::max<std::int64_t>(remainingSeconds, 0);
    std::int64_t minutes = 0;
    std::string text;
    if (isPaused || showsSeconds) {
        minutes = seconds / 60;
        text = platform::format("%s %lld:%02lld", label, static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    } else {
        // Rounds up, so 61 seconds read as 2m, and 0 still reads as 1m.
        minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
        text = platform::format("%s %lldm", label, static_cast<long long>(minutes));
    }
    // A figure space is as wide as a digit, so the text keeps its width when the minutes drop from
    // 10 to 9.
    if (fixedWidth && minutes < 10)
        text += "\u2007";
    return text;
}

}
