#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockWidgetKind.hpp"

#include <vector>

namespace tavras {

// The widget tiles a look puts into the Tavras Dock. The kinds behave as a
// set: each at most once, always in the enumeration's order.
class DockWidgets {
public:
    enum class End { start, end, both };

    DockWidgets() = default;
    DockWidgets(std::vector<DockWidgetKind> const& kinds, End end);

    std::vector<DockWidgetKind> const& kinds() const { return m_kinds; }

    End end = End::end;

    static DockWidgets decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DockWidgets const&) const = default;

private:
    std::vector<DockWidgetKind> m_kinds;
};

constexpr platform::EnumTable<DockWidgets::End, 3> storedTexts(DockWidgets::End)
{
    using enum DockWidgets::End;
    return { "End", { { { start, "start" }, { end, "end" }, { both, "both" } } } };
}

}
