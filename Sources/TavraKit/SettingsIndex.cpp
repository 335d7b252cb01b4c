/*
 * Turns settings entries into lists of folded words and ranks them against a typed query. The
 * constructor prepares title, keyword and page words once; search splits the query the same way,
 * adds a second spelling where one is known, and asks best to score word against word. An entry is
 * a hit only if all query words score somewhere in it. Hits are then sorted, cut to the limit and
 * gathered by page, so pages come in the order of their best hit.
 */
#include "TavraKit/SettingsIndex.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/SettingsCatalog.hpp"

#include <algorithm>
#include <map>
#include <span>

#include <unicode/uchar.h>

namespace tavras {

namespace {

// A word as its characters (grapheme clusters), so that lengths, prefixes
// and edits count what the person sees.
using Chars = std::vector<std::string>;

Chars chars(std::string const& word)
{
    return platform::characters(word);
}

std::vector<Chars> charWords(std::vector<std::string> const& words)
{
    std::vector<Chars> result;
    for (auto const& word : words)
        result.push_back(chars(word));
    return result;
}

// Counts inserted, removed, replaced and swapped characters with a table in which d[i][j] is the
// cost of turning the first i characters of a into the first j of b. Results stop at 2, since best
// only asks whether one edit is enough.
int distance(std::span<std::string const> a, std::span<std::string const> b)
{
    auto const n = a.size();
    auto const m = b.size();
    // Lengths two or more apart need at least two edits, so the table can be skipped.
    if ((n > m ? n - m : m - n) > 1)
        return 2;
    if (n == 0 || m == 0)
        return static_cast<int>(std::min<std::size_t>(std::max(n, m), 2));
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            int const cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost });
            // Two swapped neighbours cost one edit, not two: "bcak" is 1 away from "back".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return std::min(d[n][m], 2);
}

bool startsWith(Chars const& w, Chars const& q)
{
    return q.size() <= w.size() && std::equal(q.begin(), q.end(), w.begin());
}

bool contains(Chars const& w, Chars const& q)
{
    return std::search(w.begin(), w.end(), q.begin(), q.end()) != w.end();
}

// Gives the highest score of q over the words, 0 for no match. The tests run from strongest to
// weakest and the first that holds decides: "back" against "backdrop" gets 60 + 30 * 4 / 8 = 75,
// "sond" against "sound" 45, "bcak" against "backdrop" 35 and "drop" against "backdrop" 25.
int best(Chars const& q, std::vector<Chars> const& words)
{
    int result = 0;
    for (auto const& w : words) {
        int value = 0;
        if (w == q) {
            value = 100;
        } else if (startsWith(w, q)) {
            value = 60 + static_cast<int>(30 * q.size() / w.size());
        } else if (q.size() < 4) {
            // Below four characters only exact matches and word starts count, as one edit is a
            // large part of so short a word.
            value = 0;
        } else if (w.front() == q.front() && distance(q, w) <= 1) {
            value = 45;
        } else if (w.front() == q.front() && q.size() < w.size() && distance(q, std::span(w).first(q.size())) <= 1) {
            value = 35;
        } else if (contains(w, q)) {
            value = 25;
        }
        result = std::max(result, value);
        if (result == 100)
            break;
    }
    return result;
}

std::map<std::string, std::string> const& spellings()
{
    static std::map<std::string, std::string> const pairs = [] {
        std::map<std::string, std::string> both;
        for (auto const& [one, other] : { std::pair { "color", "colour" }, { "center", "centre" }, { "gray", "grey" }, { "favorite", "favourite" },
                 { "behavior", "behaviour" }, { "customise", "customize" } }) {
            // Stored both ways, so that either spelling finds the other.
            both.emplace(one, other);
            both.emplace(other, one);
        }
        return both;
    }();
    return pairs;
}

std::string joined(std::vector<std::string> const& words)
{
    std::string text;
    for (auto const& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Looks at the first scalar for a digit or another numeric value, so "5" and "½" stay as words
// while "a" does not.
bool isShortNonNumber(std::string const& word)
{
    auto const scalars = platform::scalars(word);
    return platform::characterCount(word) == 1 && !scalars.empty() && !u_isdigit(static_cast<UChar32>(scalars.front()))
        && u_getIntPropertyValue(static_cast<UChar32>(scalars.front()), UCHAR_NUMERIC_TYPE) == U_NT_NONE;
}

}

std::vector<std::string> SettingsIndex::words(std::string_view text, bool keepingShort)
{
    auto pieces = platform::letterNumberWords(platform::folded(text));
    if (!keepingShort)
        std::erase_if(pieces, isShortNonNumber);
    return pieces;
}

int SettingsIndex::editDistance(std::string_view a, std::string_view b)
{
    auto const ca = platform::characters(a);
    auto const cb = platform::characters(b);
    return distance(ca, cb);
}

SettingsIndex::SettingsIndex(std::vector<SearchEntry> const& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto const& entry = entries[i];
        auto const title = words(entry.title, false);
        // tavras::title is qualified because the local title hides it here.
        m_items.push_back({ entry, i, joined(title), charWords(title), charWords(words(entry.keywords, false)),
            charWords(words(tavras::title(entry.page), false)) });
    }
}

SettingsIndex const& SettingsIndex::shared()
{
    static SettingsIndex const index(SettingsCatalog::entries());
    return index;
}

std::vector<SearchEntry> SettingsIndex::entries() const
{
    std::vector<SearchEntry> all;
    for (auto const& item : m_items)
        all.push_back(item.entry);
    return all;
}

std::vector<SearchGroup> SettingsIndex::search(std::string_view query, std::size_t limit) const
{
    auto queryWords = words(query, true);
    // Single letters were dropped from the entries, so a longer query drops them too. One typed
    // alone is kept and can still match as a word start.
    if (queryWords.size() != 1)
        std::erase_if(queryWords, isShortNonNumber);
    if (queryWords.empty() || limit == 0)
        return {};
    auto const joinedQuery = joined(queryWords);
    std::vector<std::vector<Chars>> forms;
    for (auto const& word : queryWords) {
        std::vector<Chars> wordForms { chars(word) };
        if (auto other = spellings().find(word); other != spellings().end())
            wordForms.push_back(chars(other->second));
        forms.push_back(std::move(wordForms));
    }

    struct Scored {
        Item const* item;
        int total;
    };
    std::vector<Scored> hits;
    for (auto const& item : m_items) {
        int total = 0;
        bool everyWord = true;
        for (auto const& wordForms : forms) {
            int score = 0;
            for (auto const& form : wordForms) {
                // Keywords count eight tenths and page words six tenths. The weakest match, 25,
                // still gives 15 as a page word, so the whole-number division never turns a match
                // into 0.
                score = std::max({ score, best(form, item.titleWords), 8 * best(form, item.keywordWords) / 10, 6 * best(form, item.pageWords) / 10 });
            }
            if (score == 0) {
                everyWord = false;
                break;
            }
            total += score;
        }
        if (!everyWord)
            continue;
        // For a title folded to "menu bar", the query "menu ba" scores 100 + 80 and gains 25 for
        // the matching start, 205 in all.
        if (item.foldedTitle == joinedQuery)
            total += 60;
        else if (item.foldedTitle.starts_with(joinedQuery))
            total += 25;
        hits.push_back({ &item, total });
    }
    // The stable sort leaves entries with equal totals in the order they were indexed.
    std::ranges::stable_sort(hits, [](Scored const& a, Scored const& b) { return a.total > b.total; });
    if (hits.size() > limit)
        hits.resize(limit);

    std::vector<SearchGroup> groups;
    for (auto const& hit : hits) {
        auto group = std::ranges::find_if(groups, [&](SearchGroup const& g) { return g.page == hit.item->entry.page; });
        if (group == groups.end()) {
            groups.push_back({ hit.item->entry.page, {} });
            group = std::prev(groups.end());
        }
        group->hits.push_back({ hit.item->entry, hit.total });
    }
    return groups;
}

}
