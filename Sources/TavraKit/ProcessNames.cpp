/*
 * Finds a readable process name: the fixed table is tried first, then the last dotted piece, which
 * goes through splitCamelCase if it starts with a capital.
 */
#include "TavraKit/ProcessNames.hpp"

#include "Platform/Text.hpp"

#include <map>
#include <vector>

namespace tavras::ProcessNames {

namespace {

// The transparent comparator lets friendly look up a string_view without building a string.
std::map<std::string, std::string, std::less<>> const& known()
{
    static std::map<std::string, std::string, std::less<>> const table = {
        { "kernel_task", "System" },
        { "launchd", "System Launcher" },
        { "mds_stores", "Spotlight" },
        { "mds", "Spotlight" },
        { "mdworker_shared", "Spotlight" },
        { "coreaudiod", "Core Audio" },
        { "softwareupdated", "Software Update" },
    };
    return table;
}

}

std::string friendly(std::string_view name)
{
    if (auto const found = known().find(name); found != known().end())
        return found->second;
    std::string_view candidate = name;
    // Empty pieces are skipped, so a trailing dot does not blank the name.
    for (auto const piece : platform::split(name, "."))
        if (!piece.empty())
            candidate = piece;
    auto const first = platform::prefixCharacters(candidate, 1);
    // A piece such as the "11" of "python3.11" says nothing alone, so the whole name comes back.
    if (candidate.empty() || !platform::isLetter(first))
        candidate = name;
    if (platform::isUppercaseCharacter(platform::prefixCharacters(candidate, 1)) && candidate.find(' ') == std::string_view::npos)
        return splitCamelCase(candidate);
    return std::string(candidate);
}

std::string splitCamelCase(std::string_view text)
{
    auto const all = platform::characters(text);
    std::string result;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0 && platform::isUppercaseCharacter(all[i])) {
            bool const afterLower = platform::isLowercaseCharacter(all[i - 1]);
            // In "ABCServer" the S follows a capital and precedes a lowercase letter, so the space
            // goes before it; B and C get none.
            bool const endsRun = platform::isUppercaseCharacter(all[i - 1]) && i + 1 < all.size() && platform::isLowercaseCharacter(all[i + 1]);
            if (afterLower || endsRun)
                result += ' ';
        }
        result += all[i];
    }
    return result;
}

}
