/*
 * Times one launcher query over a generated list of app names, as a ratio to ICU case folding of
 * the same names. The list and the folding time are each made once and then shared.
 */
#include "Yardstick.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraKit/Tools/LauncherSearch.hpp"

#include <benchmark/benchmark.h>

#include <unicode/unistr.h>

#include <array>
#include <string>
#include <vector>

using namespace tavras;

namespace {

// 2,000 app names of one to three words, a tenth with accents or wide forms.
std::vector<LauncherSearch::App> const& appNames()
{
    static std::vector<LauncherSearch::App> const apps = [] {
        std::array<char const*, 24> const plain { "Visual", "Studio", "Code", "Final", "Cut", "Pro", "Photo", "Booth", "Mail", "Notes", "Maps",
            "Music", "Calendar", "Preview", "Terminal", "Xcode", "Logic", "Keynote", "Numbers", "Pages", "Safari", "Books", "Chess", "Stocks" };
        std::array<char const*, 6> const other { "Éditeur", "Räder", "Café", "ｅｍａｃｓ", "Sûreté", "Übersicht" };
        // A fixed seed keeps the names, and so the `found` count, comparable between runs.
        SeededRandom random(7);
        std::vector<LauncherSearch::App> result;
        for (int i = 0; i < 2000; ++i) {
            std::string name;
            int const words = 1 + static_cast<int>(random.next(3));
            for (int w = 0; w < words; ++w) {
                if (w > 0)
                    name += random.next(4) == 0 ? "-" : " ";
                // The draw is made per word, so longer names are likelier to hold an accented or
                // wide one.
                name += random.next(10) == 0 ? other[random.next(other.size())] : plain[random.next(plain.size())];
            }
            if (random.next(5) == 0)
                name += " " + std::to_string(random.next(20));
            // Nothing removes duplicates: equal names also give equal paths.
            result.push_back({ "/Applications/" + name + ".app", name });
        }
        return result;
    }();
    return apps;
}

// `out` is reused, so the yardstick is not charged for a new string per name.
void caseFold(std::vector<LauncherSearch::App> const& apps)
{
    std::string out;
    for (auto const& app : apps) {
        auto text = icu::UnicodeString::fromUTF8(app.name);
        text.foldCase();
        out.clear();
        text.toUTF8String(out);
        benchmark::DoNotOptimize(out);
    }
}

// The yardstick: ICU's case folding alone of the same names, in this run.
double foldSeconds()
{
    static double const seconds = bench::secondsPerRound(200, [] { caseFold(appNames()); });
    return seconds;
}

void searchTwoThousand(benchmark::State& state)
{
    // Builds the list before foldSeconds runs, whose first round would otherwise include building
    // it.
    auto const& apps = appNames();
    std::size_t found = 0;
    bench::measureAgainst(state, foldSeconds(), "Fold", [&] {
        auto const paths = LauncherSearch::results(apps, "pro");
        // The query is the same each round, so the last count stands for all of them.
        found = paths.size();
        benchmark::DoNotOptimize(paths.data());
    });
    state.counters["found"] = static_cast<double>(found);
}

}

BENCHMARK(searchTwoThousand)->Unit(benchmark::kMicrosecond);
