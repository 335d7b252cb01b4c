/*
 * Reads a typed shift by normalising the text step by step and handing the rest to
 * MorphTime::seconds. Each failure returns at once with its own reason, so a result holds either a
 * usable shift or a text to show.
 */
#include "TavraKit/Morph/ShiftAmount.hpp"

#include "TavraKit/Morph/MorphTime.hpp"

#include "Platform/Text.hpp"

#include <array>
#include <cmath>

namespace tavras {

std::optional<double> ShiftAmount::seconds() const
{
    if (kind == Kind::seconds)
        return value;
    return std::nullopt;
}

std::optional<std::string> ShiftAmount::reason() const
{
    if (kind == Kind::invalid)
        return why;
    return std::nullopt;
}

ShiftAmount ShiftAmount::read(std::string_view typed)
{
    auto text = platform::trimmed(typed);
    // The typographic minus takes three bytes in UTF-8, hence the 3.
    for (std::size_t at; (at = text.find("\u2212")) != std::string::npos;)
        text.replace(at, 3, "-");
    if (text.empty())
        return invalid(emptyReason);
    auto const lower = platform::lowercased(text);
    // Longer units come first, since "s" would match "seconds" and leave "second".
    for (std::string_view unit : std::array<std::string_view, 5> { "seconds", "second", "secs", "sec", "s" }) {
        if (lower.ends_with(unit)) {
            // The units are ASCII, so they are the same bytes at the end of the text.
            text = platform::trimmed(std::string_view(text).substr(0, text.size() - unit.size()));
            break;
        }
    }
    // The text can be empty again here, after a lone "s". Closing the gap turns "- 5" into "-5".
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        auto const rest = platform::trimmed(std::string_view(text).substr(1));
        text = text.substr(0, 1) + rest;
    }
    auto const value = MorphTime::seconds(text);
    if (!value)
        return invalid(unreadableReason);
    // Also catches "-0".
    if (*value == 0)
        return invalid(zeroReason);
    if (std::fabs(*value) > longest)
        return invalid(tooLongReason);
    return bySeconds(*value);
}

}
