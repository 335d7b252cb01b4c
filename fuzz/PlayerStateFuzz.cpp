// libFuzzer entry: the player-state script's answer read into a report and
// then into a track.
#include "../Tests/TestSupport/NowPlayingFuzzChecks.hpp"

#include <cstdio>
#include <cstdlib>

// Weak, so that a program replaying several targets' checks can hold this file too.
extern "C" __attribute__((weak)) int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (auto broken = tavras::test::checkPlayerState(std::string_view(reinterpret_cast<char const*>(data), size))) {
        std::fprintf(stderr, "player state check failed: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
