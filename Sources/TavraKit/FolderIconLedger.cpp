/*
 * Computes new ledgers from old ones without changing its arguments. recording and reverting both
 * start from forgetting, so the old records of the given paths are gone before new ones go to the
 * end; the other records keep their order.
 */
#include "TavraKit/FolderIconLedger.hpp"

namespace tavras::FolderIconLedger {

Ledger recording(std::vector<std::string> const& paths, std::string const& styleKey, Ledger const& ledger)
{
    auto result = forgetting({ paths.begin(), paths.end() }, ledger);
    for (auto const& path : paths)
        result.push_back({ path, styleKey });
    return result;
}

Ledger forgetting(std::set<std::string> const& paths, Ledger const& ledger)
{
    if (paths.empty())
        return ledger;
    Ledger result;
    for (auto const& record : ledger)
        if (!paths.contains(record.path))
            result.push_back(record);
    return result;
}

// `previous` has to be taken before recording, which drops the earlier records from its result.
Ledger reverting(std::vector<std::string> const& paths, std::map<std::string, FolderIconRecord> const& previous, Ledger const& ledger)
{
    auto result = forgetting({ paths.begin(), paths.end() }, ledger);
    for (auto const& path : paths)
        if (auto const earlier = previous.find(path); earlier != previous.end())
            result.push_back(earlier->second);
    return result;
}

// The opposite filter to forgetting: `wanted` names the paths to leave out, so an empty set
// returns the whole ledger.
Ledger stale(Ledger const& ledger, std::set<std::string> const& wanted)
{
    Ledger result;
    for (auto const& record : ledger)
        if (!wanted.contains(record.path))
            result.push_back(record);
    return result;
}

std::map<std::string, FolderIconRecord> byPath(Ledger const& ledger)
{
    std::map<std::string, FolderIconRecord> map;
    // try_emplace leaves an existing entry alone, which makes the first record win.
    for (auto const& record : ledger)
        map.try_emplace(record.path, record);
    return map;
}

}
