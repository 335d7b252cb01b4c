/*
 * Keeps badge texts raw and runs them through DockBadge::text only when a tile asks, so a stored
 * text may still show nothing.
 */
#include "TavraKit/DockBadgeSet.hpp"

#include "TavraKit/DockBadge.hpp"
#include "TavraKit/DockPathKey.hpp"

namespace tavras {

DockBadgeSet::DockBadgeSet(std::map<std::string, std::string> const& byPath, std::map<std::string, std::string> byTitle)
    : m_byTitle(std::move(byTitle))
{
    // Different paths can share one compared form; insert_or_assign lets the later overwrite,
    // where a plain insert would keep the first.
    for (auto const& [path, text] : byPath)
        m_byPath.insert_or_assign(DockPathKey::of(path), text);
}

DockBadgeSet const& DockBadgeSet::empty()
{
    static DockBadgeSet const set;
    return set;
}

DockBadgeSet DockBadgeSet::updated(std::optional<DockBadgeSet> const& with) const
{
    return with ? *with : *this;
}

std::optional<std::string> DockBadgeSet::badge(std::optional<std::string> const& path, std::string const& name) const
{
    if (path) {
        // Needs the same compared form the constructor stored.
        if (auto found = m_byPath.find(DockPathKey::of(*path)); found != m_byPath.end())
            return DockBadge::text(found->second);
    }
    if (auto found = m_byTitle.find(name); found != m_byTitle.end())
        return DockBadge::text(found->second);
    return std::nullopt;
}

}
