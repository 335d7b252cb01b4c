#include "TavraKit/Tools/LauncherSearch.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::LauncherSearch {

namespace {

std::string needleOf(std::string_view query)
{
    return platform::trimmedWhitespace(platform::folded(query));
}

std::optional<int> rankFolded(std::string_view haystack, std::string_view needle)
{
    if (needle.empty() || haystack.starts_with(needle))
        return 0;
    auto const words = platform::letterNumberWords(haystack);
    if (std::ranges::any_of(words, [&](std::string const& word) { return word.starts_with(needle); }))
        return 1;
    // Spaces are whitespace scalars; the needle is already trimmed, so only inner ones remain.
    bool const hasSpace = std::ranges::any_of(platform::scalars(needle), platform::isWhitespace);
    if (!hasSpace && platform::characterCount(needle) >= 2) {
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
    return rankFolded(platform::folded(name), needleOf(query));
}

std::vector<std::string> results(std::vector<App> const& apps, std::string_view query)
{
    auto const needle = needleOf(query);
    struct Ranked {
        int rank;
        App const* app;
    };
    std::vector<Ranked> ranked;
    for (auto const& app : apps) {
        if (auto r = rankFolded(platform::folded(app.name), needle))
            ranked.push_back({ *r, &app });
    }
    std::ranges::stable_sort(ranked, [](Ranked const& a, Ranked const& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return platform::standardCompare(a.app->name, b.app->name) < 0;
    });
    std::vector<std::string> paths;
    paths.reserve(ranked.size());
    for (auto const& r : ranked)
        paths.push_back(r.app->path);
    return paths;
}

}
