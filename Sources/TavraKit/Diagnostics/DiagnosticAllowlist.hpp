#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// The filter under every sanitised JSON text: structure, numbers and
// switches stay; a string stays only when it is known to be a choice from a
// fixed list rather than free text; keys that could be names are numbered.
namespace DiagnosticAllowlist {

// The fields whose string values are choices and may stay.
std::set<std::string, std::less<>> const& choiceFields();

// `field` is the name of the field that holds the value, none at the top.
nlohmann::ordered_json clean(nlohmann::ordered_json const& value, std::optional<std::string_view> field);
bool isSafe(std::string_view text, std::optional<std::string_view> field);

}

}
