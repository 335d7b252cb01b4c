#pragma once

#include "TavraKit/FolderIconRecord.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

// The list of folders whose icon we changed, kept so that every one can be
// put back, also in a later run. Every operation returns a new ledger.
namespace tavras::FolderIconLedger {

using Ledger = std::vector<FolderIconRecord>;

inline constexpr int batchSize = 200;

Ledger recording(std::vector<std::string> const& paths, std::string const& styleKey, Ledger const& ledger);
Ledger forgetting(std::set<std::string> const& paths, Ledger const& ledger);
// After a failed or cancelled change: the paths get their earlier records
// back, or none when they had none.
Ledger reverting(std::vector<std::string> const& paths, std::map<std::string, FolderIconRecord> const& previous, Ledger const& ledger);
Ledger stale(Ledger const& ledger, std::set<std::string> const& wanted);
// The first record of a path wins.
std::map<std::string, FolderIconRecord> byPath(Ledger const& ledger);

template<class Item>
std::vector<std::vector<Item>> batches(std::vector<Item> const& items, int size)
{
    std::size_t const step = size < 2 ? 1 : static_cast<std::size_t>(size);
    std::vector<std::vector<Item>> runs;
    for (std::size_t start = 0; start < items.size(); start += step) {
        auto const end = std::min(items.size(), start + step);
        runs.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(start), items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return runs;
}

}
