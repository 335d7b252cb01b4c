/*
 * Picks the menu entries with command key N from an app's flat menu list and words their titles.
 * `offered` gives positions in the list, and `title` expects such a position with the same,
 * unchanged list.
 */
#include "TavraKit/AppNewEntries.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <set>

namespace tavras::AppNewEntries {

namespace {

std::optional<std::string> upperKey(Entry const& entry)
{
    if (!entry.commandKey)
        return std::nullopt;
    return platform::uppercased(*entry.commandKey);
}

}

std::vector<int> offered(std::vector<Entry> const& entries)
{
    std::set<std::string> keys;
    for (auto const& entry : entries) {
        if (auto key = upperKey(entry))
            keys.insert(*key);
    }
    // A menu showing only copy and paste keys is not the app's real menu.
    static std::set<std::string> const editKeys { "C", "V" };
    // An empty set is included in every set, so a menu without any command keys ends here too.
    if (std::includes(editKeys.begin(), editKeys.end(), keys.begin(), keys.end()))
        return {};

    std::vector<int> positions;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < entries.size() && static_cast<int>(positions.size()) < most; ++i) {
        auto const& entry = entries[i];
        // The title is inserted last in the test, so only an entry that passed the others claims
        // it; of equal titles the first is offered.
        if (upperKey(entry) != "N" || entry.title.empty() || !titles.insert(entry.title).second)
            continue;
        positions.push_back(static_cast<int>(i));
    }
    return positions;
}

std::string title(int position, std::vector<Entry> const& entries)
{
    // `at` throws for a position outside the list.
    auto const& entry = entries.at(static_cast<std::size_t>(position));
    // A parent outside the list is treated like none.
    if (!entry.parent || *entry.parent < 0 || static_cast<std::size_t>(*entry.parent) >= entries.size())
        return entry.title;
    auto const& parentTitle = entries[static_cast<std::size_t>(*entry.parent)].title;
    if (parentTitle.empty() || entry.title.starts_with(parentTitle))
        return entry.title;
    return parentTitle + " \u203A " + entry.title;
}

}
