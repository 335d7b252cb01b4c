/*
 * Walks a JSON value recursively and builds a filtered copy. The name of the enclosing field
 * travels down with the walk, and a string is judged by that name or by its own form. A plain key
 * becomes the field for what lies beneath it, while numbered and replaced keys hand on the outer
 * field. Numbers, booleans and nulls come back unchanged.
 */
#include "TavraKit/Diagnostics/DiagnosticAllowlist.hpp"

#include "Platform/Json.hpp"
#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <vector>

namespace tavras {

namespace {

using platform::Json;

// Compares ASCII ranges directly, so the locale has no say. "tintDirection" passes; "2nd", "my
// look" and accented letters do not.
bool isPlainKey(std::string_view key)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (key.empty() || !letter(key.front()))
        return false;
    return std::all_of(key.begin(), key.end(), [&](char c) { return letter(c) || digit(c); });
}

// The allowlist fails closed: a text whose search the engine gives up on
// is not on it.
bool holdsMatch(platform::Regex const& pattern, std::string_view text)
{
    try {
        return pattern.firstMatch(text).has_value();
    } catch (platform::RegexSearchError const&) {
        return false;
    }
}

// "^(display|own look) \d+$", read by a scan: a search gives up on a
// million digits.
bool isNumberedKey(std::string_view key)
{
    if (key.starts_with("builtin.") || key.starts_with("builtin:"))
        return true;
    auto const body = platform::withoutFinalLineBreak(key);
    for (std::string_view const prefix : { "display ", "own look " }) {
        if (body.starts_with(prefix))
            return platform::isAllDecimalDigits(body.substr(prefix.size()));
    }
    return false;
}

}

// Built once, on the first call. std::less<> allows a lookup by string_view without making a
// string.
std::set<std::string, std::less<>> const& DiagnosticAllowlist::choiceFields()
{
    static std::set<std::string, std::less<>> const fields { "accent", "alertSound", "appIcon", "builtInID", "emblem", "fit", "hemisphere", "kind", "mode",
        "motion", "petEnergy", "petSize", "place", "position", "sceneID", "style", "styles", "topper", "topperPlacement", "tintDirection", "trim", "enabled",
        "card", "font", "appearance", "size", "dock", "design", "collection", "theme", "base", "shape", "glass", "forgetAfter", "keyLabel", "quickToggles",
        "shown", "lidAnimation", "openKey", "action", "choice", "selected", "trash", "folderChoice", "islandStyle", "file", "display", "activeLookID",
        "screenSaverLookID", "morningLookID", "dayLookID", "eveningLookID", "nightLookID", "springLookID", "summerLookID", "autumnLookID", "winterLookID" };
    return fields;
}

// Under a listed field the text itself is not looked at, so free text there must be replaced
// beforehand, as DiagnosticSanitizer does with display names. Elsewhere "#1A2B3C" and "1A2B3C80"
// pass, but "#FFF" is too short.
bool DiagnosticAllowlist::isSafe(std::string_view text, std::optional<std::string_view> field)
{
    static platform::Regex const colour("^#?[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$");
    if (field && choiceFields().contains(*field))
        return true;
    return text.starts_with("builtin.") || holdsMatch(colour, text);
}

Json DiagnosticAllowlist::clean(Json const& value, std::optional<std::string_view> field)
{
    if (value.is_object()) {
        // Sorting before numbering makes the result independent of the order of the input: "my b"
        // and "my a" become "custom 2" and "custom 1" either way round. The count restarts in each
        // object, and the space in "custom 1" keeps it from clashing with a plain key.
        std::vector<std::pair<std::string, Json const*>> members;
        for (auto const& [key, member] : value.items())
            members.emplace_back(key, &member);
        // UTF-8 byte order is code-point order.
        std::sort(members.begin(), members.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
        Json result = Json::object();
        int counter = 0;
        for (auto const& [key, member] : members) {
            if (isPlainKey(key))
                result[key] = clean(*member, key);
            else if (isNumberedKey(key))
                result[key] = clean(*member, field);
            else
                result["custom " + std::to_string(++counter)] = clean(*member, field);
        }
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (auto const& element : value)
            result.push_back(clean(element, field));
        return result;
    }
    if (value.is_string())
        return isSafe(value.get_ref<std::string const&>(), field) ? value : Json("(left out)");
    return value;
}

}
