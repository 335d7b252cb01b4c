/*
 * Reads the cumulative counters of running processes from a proc folder. live measures the tick
 * length and page size once and binds them into a function; a call of that function lists the
 * numeric folders, sorts the ids and has sample parse stat, the exe link and, if there are DRM
 * devices, fdinfo. Nothing is kept between calls, so rates have to come from comparing two
 * results. A process whose stat can't be read yields an empty optional and drops out without
 * failing the rest.
 */
#include "Platform/ProcessSamples.hpp"

#include "Platform/LinuxFiles.hpp"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace tavras::platform {

namespace {

namespace fs = std::filesystem;
using linuxfiles::number;
using linuxfiles::words;

// Factors that turn the kernel's units into nanoseconds and bytes. The defaults, 100 ticks a
// second and 4 KiB pages, stay in force when sysconf gives no positive answer.
struct Machine {
    std::uint64_t nanosecondsPerTick = 10'000'000;
    std::uint64_t pageSize = 4096;
};

// drm-engine-<name>: <n> ns, summed over the engines of every DRM file.
std::uint64_t gpuTime(std::string const& folder)
{
    std::uint64_t total = 0;
    std::string const fdinfo = folder + "/fdinfo";
    DIR* dir = ::opendir(fdinfo.c_str());
    if (!dir)
        return 0;
    while (auto const* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // Descriptors may close between readdir and this read, so an unreadable entry is skipped
        // rather than ending the sum.
        auto const text = linuxfiles::readSmall((fdinfo + "/" + entry->d_name).c_str());
        if (!text || text->find("drm-driver:") == std::string::npos)
            continue;
        std::string_view rest = *text;
        while (!rest.empty()) {
            auto const line = rest.substr(0, rest.find('\n'));
            // The last line may lack a newline; line.size() + 1 would then pass the end, and min
            // keeps remove_prefix within the view.
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            if (!line.starts_with("drm-engine-"))
                continue;
            auto const colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            auto const fields = words(line.substr(colon + 1));
            // The unit must be there: "drm-engine-render: 500 ns" adds 500, while
            // "drm-engine-capacity-video: 2" has one field, is no time and adds nothing.
            if (fields.size() == 2 && fields[1] == "ns")
                total += number(fields[0]).value_or(0);
        }
    }
    ::closedir(dir);
    return total;
}

// Takes a single read of up to 1024 bytes, so a longer file is cut there. An empty file counts as
// unreadable, like a failed open.
std::optional<std::string> readAt(int folder, char const* name)
{
    int const fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text(1024, '\0');
    auto const count = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (count <= 0)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(count));
    return text;
}

std::optional<ProcessSample> sample(std::string const& path, std::int32_t pid, Machine const& machine, bool withGPU)
{
    // One lookup of the process's folder, then its files relative to it.
    int const folder = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return std::nullopt;
    auto result = [&]() -> std::optional<ProcessSample> {
        auto const stat = readAt(folder, "stat");
        if (!stat)
            return std::nullopt;
        // "pid (command) state ppid ...": the command may itself hold ") ".
        auto const open = stat->find('(');
        auto const close = stat->rfind(')');
        // The last test keeps close + 2 within the text, since substr throws for a start beyond
        // the end.
        if (open == std::string::npos || close == std::string::npos || close < open || close + 2 > stat->size())
            return std::nullopt;
        auto const fields = words(std::string_view(*stat).substr(close + 2, stat->find('\n', close) - close - 2));
        // Field 3 of the line is the state: ppid is 4, utime 14, stime 15,
        // rss 24 (the resident pages statm also gives).
        if (fields.size() < 13)
            return std::nullopt;
        auto const parent = number(fields[1]);
        auto const user = number(fields[11]);
        auto const system = number(fields[12]);
        if (!parent || !user || !system)
            return std::nullopt;
        ProcessSample result;
        result.pid = pid;
        result.parent = static_cast<std::int32_t>(*parent);
        result.cpuNanoseconds = (*user + *system) * machine.nanosecondsPerTick;
        if (fields.size() >= 22)
            result.footprintBytes = number(fields[21]).value_or(0) * machine.pageSize;

        char link[4096];
        // readlinkat writes no terminating null, so the path is built from the returned length.
        auto const length = ::readlinkat(folder, "exe", link, sizeof link);
        if (length > 0) {
            result.path.assign(link, static_cast<std::size_t>(length));
            // A replaced executable keeps its old path with this mark.
            if (result.path.ends_with(" (deleted)"))
                result.path.resize(result.path.size() - 10);
        } else {
            // Kernel threads have no executable, and links of other users' processes may be
            // refused; the command between the parentheses stands in.
            result.path = stat->substr(open + 1, close - open - 1);
        }
        if (withGPU)
            result.gpuNanoseconds = gpuTime(path);
        return result;
    }();
    ::close(folder);
    return result;
}

// Existence of dev/dri is tested once per reading, so the fdinfo walk is skipped for all processes
// on a machine without it. An unreadable proc folder gives an empty list.
std::vector<ProcessSample> readAll(fs::path const& root, Machine const& machine)
{
    std::error_code error;
    bool const withGPU = fs::exists(root / "dev/dri", error);
    std::string const proc = (root / "proc").string();
    std::vector<std::int32_t> pids;
    if (DIR* dir = ::opendir(proc.c_str())) {
        while (auto const* entry = ::readdir(dir)) {
            std::int32_t pid = 0;
            std::string_view const name = entry->d_name;
            auto const [end, failure] = std::from_chars(name.data(), name.data() + name.size(), pid);
            // The whole name must be a number: "self" fails to parse, "12x" stops before its end,
            // and "-5" parses but isn't positive.
            if (failure == std::errc {} && end == name.data() + name.size() && pid > 0)
                pids.push_back(pid);
        }
        ::closedir(dir);
    }
    std::sort(pids.begin(), pids.end());
    std::vector<ProcessSample> result;
    result.reserve(pids.size());
    for (auto const pid : pids)
        if (auto found = sample(proc + "/" + std::to_string(pid), pid, machine, withGPU))
            result.push_back(std::move(*found));
    return result;
}

}

ProcessSamples ProcessSamples::live(fs::path const& root)
{
    Machine machine;
    if (auto const ticks = ::sysconf(_SC_CLK_TCK); ticks > 0)
        machine.nanosecondsPerTick = 1'000'000'000ULL / static_cast<std::uint64_t>(ticks);
    if (auto const page = ::sysconf(_SC_PAGESIZE); page > 0)
        machine.pageSize = static_cast<std::uint64_t>(page);
    // root and machine are captured by value, so the function stays valid after the caller's path
    // is gone.
    return { [root, machine] { return readAll(root, machine); } };
}

}
