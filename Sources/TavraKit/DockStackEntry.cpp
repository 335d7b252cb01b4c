/*
 * Reads a folder into entries and puts entries into a stack's order. Ordering first works out one
 * small record per entry, holding its collation keys, its date and its index, then sorts those
 * records and only at the end moves the entries themselves. Names settle ties between equal dates
 * and equal kinds.
 */
#include "TavraKit/DockStackEntry.hpp"

#include "Platform/FolderListing.hpp"
#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavras {

using Sort = DockStackOptions::Sort;

std::vector<DockStackEntry> DockStackEntry::listing(std::filesystem::path const& folder)
{
    std::vector<DockStackEntry> entries;
    // Linux keeps no date added to a folder: it falls back to the creation date.
    for (auto& found : platform::listFolderItems(folder))
        entries.push_back({ folder / found.name, found.created, found.modified, found.created, std::move(found.kind) });
    return entries;
}

std::string DockStackEntry::name() const
{
    // The last component without parsing the whole path, which costs more
    // than the rest of an ordering's work per entry.
    auto const& text = url.native();
    auto const slash = text.rfind('/');
    if (slash == std::string::npos)
        return text;
    // After a trailing slash nothing is left to cut out, so the path helper finds the last
    // component.
    if (slash + 1 == text.size())
        return platform::lastPathComponent(text);
    return text.substr(slash + 1);
}

namespace {

// A name's collation key, taken once per entry rather than per comparison.
struct Keyed {
    // Position in the caller's entries, which must stay in place until sorting is over.
    std::size_t index;
    std::string name;
    std::string nameKey;
    std::string kindKey;
    platform::Date date;
};

// The precomputed keys decide; only when they are equal are the original texts compared.
std::strong_ordering byKey(std::string const& a, std::string const& b, std::string const& textA, std::string const& textB)
{
    if (auto order = a.compare(b); order != 0)
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return platform::compareTexts(textA, textB);
}

// Entries without the wanted date get the distant past, which puts them last in a newest-first
// order and lets the name order them among themselves. For the name and kind sorts no date
// applies, and every entry gets that same value.
platform::Date dateFor(Sort sort, DockStackEntry const& entry)
{
    std::optional<platform::Date> date;
    if (sort == Sort::dateAdded)
        date = entry.added;
    else if (sort == Sort::dateModified)
        date = entry.modified;
    else if (sort == Sort::dateCreated)
        date = entry.created;
    // A date that is not a number would break the sort's order; it counts as absent.
    if (!date || std::isnan(date->secondsSinceReferenceDate))
        return platform::Date::distantPast();
    return *date;
}

}

std::vector<DockStackEntry> ordered(Sort sort, std::vector<DockStackEntry> entries, std::string_view locale)
{
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto name = entries[i].name();
        auto nameKey = platform::standardSortKey(name, locale);
        // Only the kind sort reads this key, so the other sorts skip the cost of making it.
        auto kindKey = sort == Sort::kind ? platform::standardSortKey(entries[i].kind, locale) : std::string();
        keyed.push_back({ i, std::move(name), std::move(nameKey), std::move(kindKey), dateFor(sort, entries[i]) });
    }
    auto const byName = [](Keyed const& a, Keyed const& b) { return byKey(a.nameKey, b.nameKey, a.name, b.name) < 0; };
    switch (sort) {
    case Sort::name:
        std::stable_sort(keyed.begin(), keyed.end(), byName);
        break;
    case Sort::dateAdded:
    case Sort::dateModified:
    case Sort::dateCreated:
        std::stable_sort(keyed.begin(), keyed.end(), [&](Keyed const& a, Keyed const& b) {
            if (a.date != b.date)
                return a.date > b.date;
            return byName(a, b);
        });
        break;
    case Sort::kind:
        std::stable_sort(keyed.begin(), keyed.end(), [&](Keyed const& a, Keyed const& b) {
            // Looked up through the index rather than copied into the record, so entries may not
            // be moved from before this sort ends.
            auto const& kindA = entries[a.index].kind;
            auto const& kindB = entries[b.index].kind;
            if (auto order = byKey(a.kindKey, b.kindKey, kindA, kindB); order != 0)
                return order < 0;
            return byName(a, b);
        });
        break;
    }
    std::vector<DockStackEntry> result;
    result.reserve(entries.size());
    // Each index occurs exactly once, so no entry is moved from twice.
    for (auto const& k : keyed)
        result.push_back(std::move(entries[k.index]));
    return result;
}

}
