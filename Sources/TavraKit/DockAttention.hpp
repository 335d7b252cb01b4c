#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// Attention requests per app, read from the tiles the hidden macOS Dock
// shows risen. The app keeps one, feeds it each look and asks it per tile;
// times are seconds on any one monotonic clock of the caller's.
class DockAttention {
public:
    enum class Kind { informational, critical };

    static constexpr double lookSeconds = 0.8;
    static constexpr double lookSlack = 0.2;
    static constexpr double lookAgainSeconds = 0.15;
    static constexpr double quickLookWindow = 1.5;
    static constexpr double asideLookSeconds = 0.15;
    static constexpr double criticalAfter = 1.5;
    static constexpr double informationalSeconds = 4.0;
    static constexpr double launchBounceTail = 3.0;

    // One look: `risen` in the order seen; rises of `launchBouncing` apps are
    // launch bounces, not requests. A look with the Dock down ends every
    // critical request; informational ones end by age.
    void saw(bool dockUp, std::vector<std::string> const& risen, std::set<std::string> const& launchBouncing, double at);
    std::optional<Kind> kind(std::optional<std::string> const& of) const;
    bool isEmpty() const { return m_requests.empty(); }
    // The app came to the front.
    void activated(std::optional<std::string> const& path);
    void clear() { m_requests.clear(); }

    static bool mayBeLaunchBounce(bool finishedLaunching, std::optional<double> secondsSinceFinished);
    // Right after the macOS Dock came up a rise may not show yet.
    static bool looksAgainSoon(bool dockUp, int risen, bool asking, double upFor);

    bool operator==(DockAttention const&) const = default;

private:
    struct Request {
        Kind kind = Kind::informational;
        double since = 0;

        bool operator==(Request const&) const = default;
    };

    std::map<std::string, Request> m_requests;
};

}
