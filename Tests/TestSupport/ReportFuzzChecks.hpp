#pragma once

// What the problem-report fuzzers check, shared with the tests that replay
// their corpora: nothing here may crash, and what comes out keeps its bounds.

#include "TavraKit/Diagnostics/CrashSummary.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras::test {

inline std::optional<std::string> checkCrashSummary(std::string_view bytes)
{
    auto const summary = CrashSummary::parse(bytes);
    if (!summary)
        return std::nullopt;
    if (summary->frames.size() > CrashSummary::frameLimit)
        return "more than " + std::to_string(CrashSummary::frameLimit) + " frames";
    if (bytes.find('\n') == std::string_view::npos)
        return std::string("a summary without a header line");
    return std::nullopt;
}

// Redaction is run twice: neither result may hold the home path or the
// host name standing as a word of its own.
inline std::optional<std::string> checkRedaction(std::string_view bytes)
{
    Redactor const redactor { { .homeDirectory = "/Users/ann", .userNames = { "Ann Lee" }, .hostNames = { "Anns-Mac" } } };
    auto const once = redactor.redact(bytes);
    auto const twice = redactor.redact(once);
    for (auto const* text : { &once, &twice }) {
        for (std::string_view const planted : { "/Users/ann/", " Anns-Mac " }) {
            if (text->find(planted) != std::string::npos)
                return "\"" + std::string(planted) + "\" survived: " + *text;
        }
    }
    return std::nullopt;
}

}
