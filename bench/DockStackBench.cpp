// Listing a folder kept in the Dock and ordering it by name, against the
// plain reading of the same folder (readdir and one statx per entry)
// measured in the same run ("xList").
#include "TavraKit/DockStackEntry.hpp"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

constexpr int entryCount = 5000;

// 5,000 entries of mixed kinds and numbered names, made once per run.
class StackFolder {
public:
    StackFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tavras-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        constexpr std::array<char const*, 8> endings { ".txt", ".png", ".pdf", ".jpg", ".md", ".zip", "", ".heic" };
        constexpr std::array<char const*, 5> stems { "Report ", "photo-", "Invoice_", "\u00e9t\u00e9 ", "notes" };
        for (int i = 0; i < entryCount; ++i) {
            auto const name = std::string(stems[static_cast<std::size_t>(i) % stems.size()]) + std::to_string((i * 7919) % 100000);
            if (i % 25 == 0)
                fs::create_directory(m_path / (name + " folder"));
            else
                std::ofstream(m_path / (name + endings[static_cast<std::size_t>(i) % endings.size()]));
        }
    }
    ~StackFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    fs::path const& path() const { return m_path; }

private:
    fs::path m_path;
};

StackFolder const& folder()
{
    static StackFolder const made;
    return made;
}

// The yardstick: what any listing of the folder has to do.
std::size_t plainListing(fs::path const& path)
{
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = ::fdopendir(descriptor);
    std::size_t seen = 0;
    while (auto const* found = ::readdir(directory)) {
        struct statx facts { };
        if (::statx(descriptor, found->d_name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MTIME | STATX_BTIME, &facts) == 0)
            seen += facts.stx_mode != 0;
    }
    ::closedir(directory);
    return seen;
}

template<class Work>
double secondsOf(Work work)
{
    auto const start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The yardstick runs beside every iteration, untimed by the framework, so
// that both see the same load on a shared machine.
void listAndOrderByName(benchmark::State& state)
{
    auto const& path = folder().path();
    benchmark::DoNotOptimize(plainListing(path));
    double total = 0;
    double yardstick = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        yardstick += secondsOf([&] { benchmark::DoNotOptimize(plainListing(path)); });
        state.ResumeTiming();
        std::size_t count = 0;
        total += secondsOf([&] {
            auto entries = ordered(DockStackOptions::Sort::name, DockStackEntry::listing(path), "en_US");
            count = entries.size();
            benchmark::DoNotOptimize(entries.data());
        });
        ++n;
        if (count != entryCount)
            state.SkipWithError("the listing lost entries");
    }
    state.counters["list_ms"] = yardstick / static_cast<double>(n) * 1000;
    state.counters["xList"] = total / yardstick;
}

}

BENCHMARK(listAndOrderByName)->Unit(benchmark::kMillisecond);
