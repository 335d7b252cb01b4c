// libFuzzer entry: browser tab readings, their media-site titles and
// addresses (they come from web pages), and the track they give.
#include "../Tests/TestSupport/NowPlayingFuzzChecks.hpp"

#include <cstdio>
#include <cstdlib>

// Weak, so that a program replaying several targets' checks can hold this file too.
extern "C" __attribute__((weak)) int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (auto broken = tavras::test::checkBrowserReadings(std::string_view(reinterpret_cast<char const*>(data), size))) {
        std::fprintf(stderr, "browser media check failed: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
