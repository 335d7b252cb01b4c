#pragma once

#include <cstdint>
#include <vector>

namespace tavras {

// One shell of a launcher's loop. Positions and sizes are fractions of the
// drawing area, so a schedule fits any size.
struct FireworkShell {
    enum class Kind { peony, twoTone, ring, crackle };

    Kind kind = Kind::peony;
    double launch = 0;
    double flight = 0;
    double launchX = 0;
    double burstX = 0;
    // From the bottom.
    double burstY = 0;
    // Of the height.
    double radius = 0;
    int color = 0;
    int second = 0;

    double burst() const { return launch + flight; }

    bool operator==(FireworkShell const&) const = default;
};

// One launcher's looping sequence of shells, reproducible from its seed.
class FireworkSchedule {
public:
    static constexpr double shortestFlight = 1.1;
    static constexpr double longestFlight = 1.6;
    static constexpr double burn = 2.4;
    static constexpr double shortestGap = 4;
    static constexpr double lowestBurst = 0.5;
    static constexpr double highestBurst = 0.85;

    // A mean gap below the shortest gap is raised to it; no shells means one,
    // no palettes means one; calm schedules no crackle shells.
    FireworkSchedule(std::uint64_t seed, double meanGap, int palettes, int count, bool calm);

    std::vector<FireworkShell> const& shells() const { return m_shells; }
    // The loop period: where the next shell would be launched.
    double duration() const { return m_duration; }

    bool operator==(FireworkSchedule const&) const = default;

private:
    std::vector<FireworkShell> m_shells;
    double m_duration = 0;
};

}
