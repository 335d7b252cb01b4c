#pragma once

// Time and peak memory of a piece of work, measured in a child process of
// its own.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tavras::bench {

inline std::int64_t statusKilobytes(char const* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::atoll(line.c_str() + std::char_traits<char>::length(field));
    }
    return -1;
}

struct ChildReading {
    double seconds = 0;
    double peakMegabytes = 0;
    // What `read` returned, to check it did the work.
    std::size_t count = 0;
};

// Runs `read` in a child process: its time and the most memory it held
// resident above what the child held when it began (the kernel's high-water
// mark, reset at that point through /proc/self/clear_refs, read from
// /proc/self/status), so nothing of this process's earlier work counts.
template<class Read>
ChildReading readInChild(Read read)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        std::abort();
    pid_t const child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        auto const before = statusKilobytes("VmRSS:");
        auto const start = std::chrono::steady_clock::now();
        ChildReading reading;
        reading.count = read();
        reading.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reading.peakMegabytes = static_cast<double>(statusKilobytes("VmHWM:") - before) / 1024;
        bool const written = ::write(pipeEnds[1], &reading, sizeof reading) == sizeof reading;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    ChildReading reading;
    bool const got = ::read(pipeEnds[0], &reading, sizeof reading) == sizeof reading;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got || status != 0)
        std::abort();
    return reading;
}

// `read` in a child process of its own each iteration of `state`: the mean
// time, the highest peak and what the last one returned.
template<class Read>
ChildReading readInChildEachIteration(benchmark::State& state, Read read)
{
    ChildReading result;
    double seconds = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        ChildReading const reading = readInChild(read);
        seconds += reading.seconds;
        result.peakMegabytes = std::max(result.peakMegabytes, reading.peakMegabytes);
        result.count = reading.count;
        ++n;
    }
    result.seconds = n > 0 ? seconds / static_cast<double>(n) : 0;
    return result;
}

}
