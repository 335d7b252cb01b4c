#pragma once

#include <optional>

namespace tavras {

// Turns samples of processor load and the thermal state into a step-back
// level: back at once, forward again only after a calm spell.
class LoadStepBack {
public:
    enum class Level { none = 0, reduced = 1, resting = 2 };
    // The system's thermal states, by their values.
    enum class Thermal { nominal = 0, fair = 1, serious = 2, critical = 3 };

    // Loads per processor core: 1.0 is as much work as there are cores.
    static constexpr double busyPerCore = 1.0;
    static constexpr double calmPerCore = 0.7;
    static constexpr double veryHighPerCore = 2.0;
    static constexpr double settle = 30;
    // How often the caller is expected to sample and call `update`.
    static constexpr double sampleInterval = 10;

    LoadStepBack() = default;

    Level level() const { return m_level; }

    // A missing load sample counts as no load.
    Level update(Thermal thermal, std::optional<double> loadPerCore, double now);

    bool operator==(LoadStepBack const&) const = default;

private:
    Level m_level = Level::none;
    std::optional<double> m_veryHighSince;
    std::optional<double> m_calmerSince;
};

// A resting scene does not move at all, so only `reduced` slows it.
constexpr double rateScale(LoadStepBack::Level level)
{
    return level == LoadStepBack::Level::reduced ? 0.5 : 1.0;
}

}
