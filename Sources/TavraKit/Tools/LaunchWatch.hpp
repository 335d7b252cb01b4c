#pragma once

#include "Platform/Date.hpp"

namespace tavras {

// Waits for the windows of an app that a restore opened: ready once the
// window count has held still long enough, or when patience runs out.
class LaunchWatch {
public:
    enum class Verdict { waiting, ready, noWindow };

    LaunchWatch(platform::Date started, int expected)
        : m_started(started)
        , m_expected(expected)
        , m_changed(started)
    {
    }

    double patience = 15;
    // Quiet time once `expected` windows are there, and while fewer are.
    double settle = 2;
    double partialSettle = 5;

    platform::Date started() const { return m_started; }
    int expected() const { return m_expected; }

    Verdict observe(int count, platform::Date at);

private:
    platform::Date m_started;
    int m_expected;
    int m_count = 0;
    platform::Date m_changed;
};

}
