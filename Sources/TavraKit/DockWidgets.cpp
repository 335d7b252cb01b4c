/*
 * Keeps the chosen widget kinds as an ordered set and reads them leniently: unknown kinds are
 * dropped, and an unknown end falls back to the default.
 */
#include "TavraKit/DockWidgets.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <string>

namespace tavras {

namespace {

// Walks the enumeration instead of the input, which sorts and removes duplicates in one pass:
// battery, clock, clock becomes clock, battery.
std::vector<DockWidgetKind> ordered(std::vector<DockWidgetKind> const& kinds)
{
    std::vector<DockWidgetKind> result;
    for (auto kind : platform::allCases<DockWidgetKind>()) {
        if (std::ranges::find(kinds, kind) != kinds.end())
            result.push_back(kind);
    }
    return result;
}

}

DockWidgets::DockWidgets(std::vector<DockWidgetKind> const& kinds, End end)
    : end(end)
    , m_kinds(ordered(kinds))
{
}

DockWidgets DockWidgets::decode(platform::Decoder const& d)
{
    d.requireObject();
    std::vector<DockWidgetKind> kinds;
    for (auto const& text : d.tolerant<std::vector<std::string>>("kinds").value_or(std::vector<std::string> {})) {
        if (auto kind = platform::fromRawValue<DockWidgetKind>(text))
            kinds.push_back(*kind);
    }
    auto end = End::end;
    if (auto text = d.tolerant<std::string>("end")) {
        if (*text == "start")
            end = End::start;
        else if (*text == "both")
            end = End::both;
    }
    // Goes through the constructor so that stored kinds are put in order as well.
    return { kinds, end };
}

void DockWidgets::encode(platform::Encoder& e) const
{
    e.set("kinds", m_kinds);
    e.set("end", end);
}

}
