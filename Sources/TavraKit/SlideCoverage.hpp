#pragma once

#include <limits>
#include <set>

namespace tavras {

// Keeps the covered displays consistent across Space slides: a read that
// began before a slide started or ended is dropped, and nothing is paused
// while a slide runs.
class SlideCoverage {
public:
    bool isSliding() const { return m_isSliding; }
    int epoch() const { return m_epoch; }
    std::set<int> paused() const { return m_isSliding ? std::set<int> {} : m_covered; }

    bool slide(bool sliding)
    {
        if (sliding == m_isSliding)
            return false;
        m_isSliding = sliding;
        ++m_epoch;
        if (!sliding)
            m_covered.clear();
        return true;
    }

    bool found(std::set<int> covered, int readIn)
    {
        if (readIn != m_epoch)
            return false;
        m_covered = std::move(covered);
        return true;
    }

    bool operator==(SlideCoverage const&) const = default;

private:
    bool m_isSliding = false;
    int m_epoch = 0;
    std::set<int> m_covered;
};

// A short burst of repeated coverage reads after a change; it stops early
// once nothing is paused.
class CoverageBurst {
public:
    static constexpr double interval = 0.15;
    static constexpr double length = 1.5;

    void start(double now) { m_until = now + length; }
    bool runs(double now, bool anyPaused) const { return now < m_until && anyPaused; }

    bool operator==(CoverageBurst const&) const = default;

private:
    double m_until = -std::numeric_limits<double>::infinity();
};

}
