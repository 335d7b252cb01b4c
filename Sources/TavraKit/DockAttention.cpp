/*
 * Turns repeated looks at risen Dock tiles into one request per app that starts informational and
 * may become critical. A look adds or promotes requests first and drops expired ones last. Paths
 * go through DockPathKey::of both when stored and when looked up, so the two sides match.
 */
#include "TavraKit/DockAttention.hpp"

#include "TavraKit/DockPathKey.hpp"

namespace tavras {

void DockAttention::saw(bool dockUp, std::vector<std::string> const& risen, std::set<std::string> const& launchBouncing, double at)
{
    std::set<std::string> launching;
    for (auto const& path : launchBouncing)
        launching.insert(DockPathKey::of(path));
    for (auto const& path : risen) {
        auto const key = DockPathKey::of(path);
        if (launching.contains(key))
            continue;
        auto found = m_requests.find(key);
        if (found == m_requests.end()) {
            // Later looks leave `since` alone: first seen at 10.0, an app risen again in a look at
            // 11.5 becomes critical.
            m_requests.emplace(key, Request { Kind::informational, at });
        } else if (found->second.kind == Kind::informational && at - found->second.since >= criticalAfter) {
            found->second.kind = Kind::critical;
        }
    }
    // Promotion came first, so a request made critical by this look is judged by whether the Dock
    // is up, not by its age.
    std::erase_if(m_requests, [&](auto const& entry) {
        auto const& request = entry.second;
        return request.kind == Kind::critical ? !dockUp : at - request.since >= informationalSeconds;
    });
}

std::optional<DockAttention::Kind> DockAttention::kind(std::optional<std::string> const& of) const
{
    if (!of)
        return std::nullopt;
    auto found = m_requests.find(DockPathKey::of(*of));
    if (found == m_requests.end())
        return std::nullopt;
    return found->second.kind;
}

void DockAttention::activated(std::optional<std::string> const& path)
{
    if (path)
        m_requests.erase(DockPathKey::of(*path));
}

bool DockAttention::mayBeLaunchBounce(bool finishedLaunching, std::optional<double> secondsSinceFinished)
{
    // A finished launch with no known time counts as no bounce.
    return !finishedLaunching || (secondsSinceFinished && *secondsSinceFinished < launchBounceTail);
}

bool DockAttention::looksAgainSoon(bool dockUp, int risen, bool asking, double upFor)
{
    return dockUp && risen == 0 && !asking && upFor < quickLookWindow;
}

}
