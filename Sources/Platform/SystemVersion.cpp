/*
 * Turns an environment setting into a major version: one overload parses a given text, the other
 * feeds it the variable and caches the answer.
 */
#include "Platform/SystemVersion.hpp"

#include <charconv>
#include <cstdlib>

namespace tavras::platform::SystemVersion {

int majorVersion(std::optional<std::string_view> setting)
{
    if (!setting)
        return earliestMajor;
    std::string_view text = *setting;
    auto const isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    int value = 0;
    // from_chars takes no plus sign and stops at the first character that is no digit, so "+26"
    // fails and "26.1" is refused by the end test.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
        return earliestMajor;
    return value;
}

int majorVersion()
{
    static int const major = [] {
        char const* setting = std::getenv("TAVRAS_SYSTEM_MAJOR_VERSION");
        return majorVersion(setting ? std::optional<std::string_view>(setting) : std::nullopt);
    }();
    return major;
}

}
