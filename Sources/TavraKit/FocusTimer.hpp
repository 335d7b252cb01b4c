#pragma once

#include "Platform/Date.hpp"
#include "Platform/EnumTable.hpp"
#include "TavraKit/FocusTimerSettings.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

namespace focustimer {

enum class Phase { idle, work, shortBreak, longBreak };

constexpr platform::EnumTable<Phase, 4> storedTexts(Phase)
{
    return { "Phase", { { { Phase::idle, "idle" }, { Phase::work, "work" }, { Phase::shortBreak, "shortBreak" }, { Phase::longBreak, "longBreak" } } } };
}

constexpr bool isBreak(Phase phase) { return phase == Phase::shortBreak || phase == Phase::longBreak; }

// What one catch-up or skip did: `missed` counts the phase changes passed
// over beyond the one reported.
struct Transition {
    Phase from = Phase::idle;
    Phase to = Phase::idle;
    platform::Date date {};
    std::int64_t missed = 0;

    bool operator==(Transition const&) const = default;
};

}

// Work sessions and breaks, a long break after every set. Owns no clock:
// the caller passes the time and announces the transitions it gets back.
class FocusTimer {
public:
    using Phase = focustimer::Phase;
    using Transition = focustimer::Transition;

    explicit FocusTimer(FocusTimerSettings const& settings);

    FocusTimerSettings const& settings() const { return m_settings; }
    Phase phase() const { return m_phase; }
    std::int64_t completedSessions() const { return m_completedSessions; }
    std::optional<platform::Date> phaseEnd() const { return m_phaseEnd; }
    std::optional<double> pausedRemaining() const { return m_pausedRemaining; }

    bool isRunning() const { return m_phase != Phase::idle && m_phaseEnd.has_value(); }
    bool isPaused() const { return m_phase != Phase::idle && m_pausedRemaining.has_value(); }
    // 1-based within the set; a break counts as the session just finished.
    std::int64_t sessionNumber() const;
    double duration(Phase phase) const;
    double remaining(platform::Date date) const;

    void start(platform::Date date);
    std::vector<Transition> pause(platform::Date date);
    void resume(platform::Date date);
    std::vector<Transition> skip(platform::Date date);
    void stop();
    void update(FocusTimerSettings const& settings);
    // Brings the timer up to `date` in a bounded number of steps, however
    // long it was left; one transition at most.
    std::vector<Transition> advance(platform::Date date);

    // "Focus 25m", "Break 4:05", "Paused 12:05"; nothing when idle.
    static std::optional<std::string> title(Phase phase, bool isPaused, std::int64_t remainingSeconds, bool showsSeconds, bool fixedWidth);

    bool operator==(FocusTimer const&) const = default;

private:
    void begin(Phase phase, platform::Date date);
    void moveToNextPhase(platform::Date date);
    std::int64_t skipWholeSets(platform::Date date);

    FocusTimerSettings m_settings;
    Phase m_phase = Phase::idle;
    std::int64_t m_completedSessions = 0;
    std::optional<platform::Date> m_phaseEnd;
    std::optional<double> m_pausedRemaining;
};

}
