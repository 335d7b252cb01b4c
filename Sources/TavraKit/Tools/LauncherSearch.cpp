/*
 * Ranks app names against a query by folding both and trying ever weaker kinds of match, the first
 * hit deciding. The single-name and the list entry points share that ranking; the list prepares
 * the query once, then sorts its matches.
 */
#include "TavraKit/Tools/LauncherSearch.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::LauncherSearch {

namespace {

struct Needle {
    std::string text;
    // Inner white space or a single character: initials are not tried.
    bool triesInitials = false;

    explicit Needle(std::string_view query)
        : text(platform::trimmedWhitespace(platform::folded(query)))
    {
        bool const hasSpace = std::ranges::any_of(platform::scalars(text), platform::isWhitespace);
        triesInitials = !hasSpace && platform::characterCount(text) >= 2;
    }
};

std::optional<int> rankFolded(std::string_view haystack, Needle const& n)
{
    std::string_view const needle = n.text;
    // An empty query matches every name with the best rank, so the full list comes back sorted by
    // name alone.
    if (needle.empty() || haystack.starts_with(needle))
        return 0;
    auto const words = platform::letterNumberWords(haystack);
    if (std::ranges::any_of(words, [&](std::string const& word) { return word.starts_with(needle); }))
        return 1;
    // For "system settings", "sys" ranks 0, "set" 1, "ss" 2 through the initials, and "ting" 3.
    if (n.triesInitials) {
        std::string initials;
        for (auto const& word : words)
            initials += platform::prefixCharacters(word, 1);
        if (initials.starts_with(needle))
            return 2;
    }
    if (haystack.find(needle) != std::string_view::npos)
        return 3;
    return std::nullopt;
}

}

std::optional<int> rank(std::string_view name, std::string_view query)
{
    return rankFolded(platform::folded(name), Needle(query));
}

std::vector<std::string> results(std::vector<App> const& apps, std::string_view query)
{
    Needle const needle(query);
    struct Ranked {
        int rank;
        App const* app;
    };
    // Holds pointers into the caller's apps, which must stay unchanged until the paths are copied
    // out.
    std::vector<Ranked> ranked;
    for (auto const& app : apps) {
        if (auto r = rankFolded(platform::folded(app.name), needle))
            ranked.push_back({ *r, &app });
    }
    // Stable, so apps equal in both rank and name keep the order they came in.
    std::ranges::stable_sort(ranked, [](Ranked const& a, Ranked const& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // Compares the names as written, not their folded forms.
        return platform::standardCompare(a.app->name, b.app->name, "") < 0;
    });
    std::vector<std::string> paths;
    paths.reserve(ranked.size());
    for (auto const& r : ranked)
        paths.push_back(r.app->path);
    return paths;
}

}
