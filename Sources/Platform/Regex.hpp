#pragma once

// Regular-expression search in the ICU syntax that stored patterns are
// written in (look-behind, \p{L}, "$" also before a final line break).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

// A match as UTF-8 byte offsets into the searched text, end excluded.
struct TextMatch {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(TextMatch const&) const = default;
};

// One match with its capture groups (group 1 first; none for a group that
// took no part).
struct RegexMatch {
    TextMatch whole;
    std::vector<std::optional<TextMatch>> groups;

    bool operator==(RegexMatch const&) const = default;
};

// The engine gave up partway through a search: the backtracking a text
// needs passed its memory limit, for one. A search throws this rather than
// give the matches found so far as if they were all.
class RegexSearchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexOptions {
    bool caseInsensitive = false;
};

// A compiled pattern: immutable, shared freely across threads. Hold one
// (a function-local static for a fixed pattern) rather than compiling per
// call. Every search throws RegexSearchError when the engine gives up.
class Regex {
public:
    // Throws std::invalid_argument for a pattern that does not compile.
    explicit Regex(std::string_view pattern, RegexOptions options = {});

    std::optional<TextMatch> firstMatch(std::string_view text) const;
    // Every non-overlapping match, left to right, as a global search finds
    // them.
    std::vector<RegexMatch> matches(std::string_view text) const;
    // The same matches handed to `each` as they are found. When the engine
    // gives up, the matches before that point have been handed over: the
    // search that failed began at the end of the last of them.
    void forEachMatch(std::string_view text, std::function<void(RegexMatch const&)> const& each) const;
    // The same, trying only the offsets at which `mayBegin` holds: for a
    // caller that knows where no match can begin (inside a long run of
    // letters, for a pattern that opens with \b), so that the engine does
    // not start an attempt at each of them.
    void forEachMatch(std::string_view text, std::function<bool(std::size_t offset)> const& mayBegin,
        std::function<void(RegexMatch const&)> const& each) const;

    // Every match replaced by what `replacement` gives for its text; the
    // text between matches is copied unchanged. Ill-formed UTF-8 in `text`
    // comes back as U+FFFD.
    std::string replacingMatches(std::string_view text, std::function<std::string(std::string_view match)> const& replacement) const;
    std::string replacingMatches(std::string_view text, std::string_view literal) const;
    // Every match replaced by the template, in which "$n" stands for group n
    // ("$0" the whole match; empty when the group took no part) and a
    // backslash takes the next character literally. The text between
    // matches is copied byte for byte.
    std::string replacingMatchesWithTemplate(std::string_view text, std::string_view replacementTemplate) const;

    // The text as a pattern that matches exactly it: each of * ? + [ ( ) { }
    // ^ $ | \ . / gets a backslash.
    static std::string escapedPattern(std::string_view text);

private:
    struct Compiled;
    std::shared_ptr<Compiled const> m_compiled;
};

}
