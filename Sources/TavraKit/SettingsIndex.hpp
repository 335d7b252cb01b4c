#pragma once

#include "TavraKit/SearchEntry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavras {

struct SearchHit {
    SearchEntry entry;
    int score = 0;

    bool operator==(SearchHit const&) const = default;
};

// The hits on one page, best first.
struct SearchGroup {
    AppPage page = AppPage::scenes;
    std::vector<SearchHit> hits;

    bool operator==(SearchGroup const&) const = default;
};

// The settings search: entries split into folded words once, then scored
// per query word (exact, word start, one typo, contained), title above
// keywords above page title, and grouped by page.
class SettingsIndex {
public:
    explicit SettingsIndex(std::vector<SearchEntry> const& entries);
    // Over the whole catalogue, built once.
    static SettingsIndex const& shared();

    std::vector<SearchEntry> entries() const;
    // `limit` counts hits, not groups.
    std::vector<SearchGroup> search(std::string_view query, std::size_t limit) const;

    // Folded (case and accents) and split at every character that is no
    // letter or number; single letters dropped unless kept.
    static std::vector<std::string> words(std::string_view text, bool keepingShort);
    // Over characters; 0, 1, or 2 for anything farther apart.
    static int editDistance(std::string_view a, std::string_view b);

private:
    struct Item {
        SearchEntry entry;
        std::size_t order = 0;
        std::string foldedTitle;
        std::vector<std::vector<std::string>> titleWords;
        std::vector<std::vector<std::string>> keywordWords;
        std::vector<std::vector<std::string>> pageWords;
    };

    std::vector<Item> m_items;
};

}
