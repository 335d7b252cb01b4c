#pragma once

// Regular-expression search in the ICU syntax that stored patterns are
// written in (look-behind, \p{L}, "$" also before a final line break).

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavras::platform {

// A match as UTF-8 byte offsets into the searched text, end excluded.
struct TextMatch {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(TextMatch const&) const = default;
};

// The first match of `pattern` in `text`; throws std::invalid_argument for a
// pattern that does not compile.
std::optional<TextMatch> firstMatch(std::string_view pattern, std::string_view text);

}
