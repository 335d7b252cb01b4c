#pragma once

#include <map>
#include <optional>
#include <string>

namespace tavras {

// The raw badge texts the app read, by app path and by tile title.
class DockBadgeSet {
public:
    DockBadgeSet() = default;
    // The paths are taken in their compared form; where two come to the
    // same, the later in the table's order wins.
    DockBadgeSet(std::map<std::string, std::string> const& byPath, std::map<std::string, std::string> byTitle);

    static DockBadgeSet const& empty();

    std::map<std::string, std::string> const& byPath() const { return m_byPath; }
    std::map<std::string, std::string> const& byTitle() const { return m_byTitle; }

    // A new reading replaces the set whole; no reading keeps it.
    DockBadgeSet updated(std::optional<DockBadgeSet> const& with) const;
    // The path, when the set knows it, decides alone, even when its badge
    // shows nothing; the title is asked only otherwise.
    std::optional<std::string> badge(std::optional<std::string> const& path, std::string const& name) const;

    bool operator==(DockBadgeSet const&) const = default;

private:
    std::map<std::string, std::string> m_byPath;
    std::map<std::string, std::string> m_byTitle;
};

}
