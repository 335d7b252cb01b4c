#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The short account of one crash report that a problem report carries: its
// time and versions, the exception and the first frames of the crashed thread.
struct CrashSummary {
    static constexpr std::size_t frameLimit = 12;

    std::optional<std::string> date;
    std::optional<std::string> appVersion;
    std::optional<std::string> osVersion;
    // The exception type, with its signal in brackets when there is one.
    std::optional<std::string> exception;
    // "image  symbol + offset", at most frameLimit.
    std::vector<std::string> frames;

    // A crash report of two JSON objects: a header line, then the body.
    // Nothing when the text is not of that form; missing or mistyped keys
    // only leave fields empty.
    static std::optional<CrashSummary> parse(std::string_view ips);

    bool operator==(CrashSummary const&) const = default;
};

}
