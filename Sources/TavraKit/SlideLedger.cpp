/*
 * Adds up what held things up during one slide and words it as a single line. begin() opens the
 * ledger, note() and stall() collect into it, and end() writes the line and empties it for the
 * next slide. Notes and stalls that arrive while it is closed are dropped.
 */
#include "TavraKit/SlideLedger.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavras {

namespace {

// Truncated toward zero; a time that is no number counts as none.
long long whole(double value)
{
    // Converting a value outside the integer's range is undefined, so such values are turned away
    // before the cast.
    if (!std::isfinite(value) || std::abs(value) > 9e15)
        return 0;
    return static_cast<long long>(std::trunc(value));
}

std::string milliseconds(double value)
{
    // 12.6 gives "13" while 3.24 gives "3.2".
    if (value >= 10)
        return platform::format("%.0f", std::round(value));
    return platform::format("%.1f", value);
}

}

void SlideLedger::begin(double at)
{
    if (!m_began)
        m_began = at;
}

void SlideLedger::note(std::string const& name, double ms)
{
    if (!m_began)
        return;
    auto& wait = m_waits[name];
    ++wait.count;
    wait.total += ms;
    wait.longest = std::max(wait.longest, ms);
}

void SlideLedger::stall(double ms)
{
    if (m_began)
        m_longestStall = std::max(m_longestStall, ms);
}

std::optional<std::string> SlideLedger::end(double at)
{
    if (!m_began)
        return std::nullopt;
    // Clock times are in seconds, whereas waits and stalls come in milliseconds.
    auto const watched = whole((at - *m_began) * 1000);
    auto const held = whole(m_longestStall);

    std::vector<std::pair<std::string, Wait>> named;
    for (auto const& entry : m_waits) {
        // Judged by the total, so many short waits under one name can still earn a mention.
        if (entry.second.total >= worthNaming)
            named.push_back(entry);
    }
    // The map is in name order already, so a stable sort keeps ties by name.
    std::stable_sort(named.begin(), named.end(), [](auto const& a, auto const& b) { return a.second.total > b.second.total; });
    if (named.size() > static_cast<std::size_t>(mostNamed))
        named.erase(named.begin() + mostNamed, named.end());

    std::vector<std::string> items;
    for (auto const& [name, wait] : named) {
        auto item = name + " " + std::to_string(wait.count) + "x " + milliseconds(wait.total) + " ms";
        // For a single wait the longest equals the total, so it is left out.
        if (wait.count >= 2)
            item += " (longest " + milliseconds(wait.longest) + ")";
        items.push_back(std::move(item));
    }
    // Counts both the waits too small to name and those beyond the first eight: 12 names with 9
    // worth naming give "4 more".
    if (auto const hidden = m_waits.size() - named.size(); hidden >= 1)
        items.push_back(std::to_string(hidden) + " more");

    std::string tail = "nothing waited";
    if (!items.empty()) {
        tail = "waited: ";
        for (std::size_t i = 0; i < items.size(); ++i)
            tail += (i ? ", " : "") + items[i];
    }
    // Cleared after the figures above have been taken, as the line is built from them.
    m_began.reset();
    m_waits.clear();
    m_longestStall = 0;
    return "space switch: watched " + std::to_string(watched) + " ms, main thread held " + std::to_string(held) + " ms at most, " + tail;
}

}
