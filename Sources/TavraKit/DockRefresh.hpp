#pragma once

#include <optional>

namespace tavras {

// The bookkeeping of a Dock gone stale through icon or settings changes.
class DockRefresh {
public:
    static constexpr double iconSettleSeconds = 2;

    bool isStale() const { return m_isStale; }
    bool onlyIconsStale() const { return m_isStale && !m_settingsChanged; }
    // Nothing before a restart was tried; then whether it cured the staleness.
    std::optional<bool> restartResult() const;

    void restarted(bool ok);
    void changed();
    void iconsChanged(double at);
    void iconsOwed();
    double waitBeforeRestart(double now) const;
    void record(std::optional<bool> result);

    bool operator==(DockRefresh const&) const = default;

private:
    bool m_isStale = false;
    bool m_restartAttempted = false;
    std::optional<double> m_iconsChangedAt;
    bool m_settingsChanged = false;
};

}
