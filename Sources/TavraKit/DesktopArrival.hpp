#pragma once

#include <map>
#include <set>

namespace tavras {

// What is arriving as the desktop slides in: keys whose offset fell by more
// than a point since the previous sample.
class DesktopArrival {
public:
    static constexpr double minimumStep = 1;

    std::set<int> arriving(std::map<int, double> offsets)
    {
        std::set<int> result;
        for (auto const& [key, offset] : offsets) {
            auto const last = m_lastOffsets.find(key);
            // A NaN compares false, so it never counts.
            if (last != m_lastOffsets.end() && offset < last->second - minimumStep)
                result.insert(key);
        }
        m_lastOffsets = std::move(offsets);
        return result;
    }

    bool operator==(DesktopArrival const&) const = default;

private:
    std::map<int, double> m_lastOffsets;
};

}
