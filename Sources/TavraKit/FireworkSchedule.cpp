/*
 * Draws a launcher's whole loop of shells from one seeded generator. Every draw advances that
 * generator, so adding, removing or reordering draws changes the schedule a seed gives.
 */
#include "TavraKit/FireworkSchedule.hpp"

#include "TavraKit/SeededRandom.hpp"

#include <algorithm>

namespace tavras {

FireworkSchedule::FireworkSchedule(std::uint64_t seed, double meanGap, int palettes, int count, bool calm)
{
    // The xorshift64* multiplier spreads neighbouring seeds apart.
    SeededRandom random((seed * 0x2545F4914F6CDD1DULL) + 1);
    double const gap = std::max(meanGap, shortestGap);
    std::int64_t const paletteCount = std::max(palettes, 1);
    double t = random.doubleIn(0, gap);
    for (int i = 0; i < std::max(count, 1); ++i) {
        FireworkShell shell;
        shell.burstX = random.doubleIn(0.08, 0.92);
        shell.color = static_cast<int>(random.intIn(0, paletteCount));
        double const u = random.unit();
        if (u < 0.5)
            shell.kind = FireworkShell::Kind::peony;
        else if (u < 0.75)
            shell.kind = FireworkShell::Kind::twoTone;
        else if (u < 0.88)
            shell.kind = FireworkShell::Kind::ring;
        else
            shell.kind = calm ? FireworkShell::Kind::peony : FireworkShell::Kind::crackle;
        shell.flight = random.doubleIn(shortestFlight, longestFlight);
        shell.launchX = shell.burstX + random.doubleIn(-0.04, 0.04);
        shell.burstY = random.doubleIn(lowestBurst, highestBurst);
        shell.radius = random.doubleIn(0.1, 0.17);
        std::int64_t const k = random.intIn(0, std::max(palettes, 2) - 1);
        // Stepping on from the first colour picks another where there are several: with 3
        // palettes, colour 2 and k 0 give 0. With one palette both are 0.
        shell.second = static_cast<int>((shell.color + 1 + k) % paletteCount);
        shell.launch = t;
        m_shells.push_back(shell);
        // The range is centred on the mean gap: a gap of 6 draws from 4 to 8.
        t += random.doubleIn(shortestGap, (2 * gap) - shortestGap);
    }
    m_duration = t;
}

}
