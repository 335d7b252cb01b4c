#include "Platform/Regex.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"
#include "TavraKit/SeededRandom.hpp"

#include "Yardstick.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

using namespace tavras;

namespace {

Redactor const& annLee()
{
    static Redactor const redactor { { .homeDirectory = "/Users/ann", .userNames = { "Ann Lee", "ann.lee" }, .hostNames = { "Anns-Mac", "Anns-Mac.local" } } };
    return redactor;
}

std::string repeated(std::string_view piece, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    text.resize(bytes);
    return text;
}

// 60,000 bytes of log lines of the kinds a report carries, most of them
// with something to redact.
std::string const& sixtyKilobyteLog()
{
    static std::string const log = [] {
        std::array<char const*, 9> const lines {
            "2025-03-04 05:06:07.123 [render] frame 4182 took 16.4 ms, 0 dropped",
            "2025-03-04 05:06:07.456 [look] switched to builtin.alpine-dawn from /Users/ann/Library/Application Support/Tavras/Looks/x.json",
            "2025-03-04 05:06:08.001 [net] artwork from 192.168.1.20 and fe80::1c2a:3bff:fe4d:5e6f failed, retry in 2 s",
            "2025-03-04 05:06:08.250 [report] Ann Lee <ann.lee@example.com> on Anns-Mac.local, id 123e4567-e89b-12d3-a456-426614174000",
            "2025-03-04 05:06:09.000 [dock] tile 12 at 52.5200, 13.4050 moved, wifi a4:83:e7:12:34:56",
            "2025-03-04 05:06:09.500 [sync] token ghp_abcdefghij0123456789ABCDEFGH refreshed",
            "2025-03-04 05:06:10.000 [saver] snapshot written, 14 photos, 3 videos, hash 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
            "2025-03-04 05:06:10.750 [disk] /Volumes/Backup Disk/Tavras exported in 410 ms",
            "2025-03-04 05:06:11.000 [clock] 10:42:07 tick, 26.0.1 ready",
        };
        SeededRandom random(19);
        std::string text;
        while (text.size() < 60000) {
            text += lines[random.next(lines.size())];
            text += '\n';
        }
        text.resize(60000);
        return text;
    }();
    return log;
}

// The target is well under a second per text, whatever its length. The
// yardstick is one linear pass of the matcher over the same text: every
// match of a run of word characters (a bracketed class, which the matcher
// steps through without memory per character, so that a run of a million
// is one match and not an error). A text with an `ending` must come back
// ending in it.
void redactEach(benchmark::State& state, std::string const& text, std::string_view ending = {})
{
    static platform::Regex const words(R"([\w]+)");
    auto const yardstick = bench::secondsPerRound(5, [&] { benchmark::DoNotOptimize(words.matches(text).size()); });
    std::string redacted;
    bench::measureAgainst(state, yardstick, "OneRegexPass", [&] {
        redacted = annLee().redact(text);
        benchmark::DoNotOptimize(redacted.data());
    });
    state.counters["bytesOut"] = static_cast<double>(redacted.size());
    if (!redacted.ends_with(ending))
        state.SkipWithError(("ends in \"" + redacted.substr(redacted.size() - std::min<std::size_t>(redacted.size(), 40)) + "\"").c_str());
}

void redactHexDigits(benchmark::State& state)
{
    redactEach(state, repeated("0123456789abcdef", static_cast<std::size_t>(state.range(0))));
}

void redactLetters(benchmark::State& state)
{
    redactEach(state, repeated("a", static_cast<std::size_t>(state.range(0))));
}

void redactLettersWithDots(benchmark::State& state)
{
    redactEach(state, repeated("a.", 2 * static_cast<std::size_t>(state.range(0))));
}

void redactLog(benchmark::State& state)
{
    redactEach(state, sixtyKilobyteLog());
}

// A run of a third of a million stopped the matcher, and the rest of the
// text came back unredacted.
void redactTokenAfterLongRun(benchmark::State& state)
{
    redactEach(state, repeated("a1", static_cast<std::size_t>(state.range(0))) + " ghp_16C7e42F292c6912E7710c838347Ae178B4a", "<token> <token>");
}

void redactCoordinatesAfterLongNumber(benchmark::State& state)
{
    redactEach(state, "1." + repeated("0123456789", static_cast<std::size_t>(state.range(0)) - 2) + " 52.5200, 13.4050", " <coordinates>");
}

}

BENCHMARK(redactHexDigits)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLetters)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLettersWithDots)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(redactLog)->Unit(benchmark::kMillisecond);
BENCHMARK(redactTokenAfterLongRun)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(redactCoordinatesAfterLongNumber)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
