// libFuzzer entry: bytes read as a crash report and summed up.
#include "../Tests/TestSupport/ReportFuzzChecks.hpp"

#include <cstdio>
#include <cstdlib>

// Weak, so that a program replaying several targets' checks can hold this file too.
extern "C" __attribute__((weak)) int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (auto broken = tavras::test::checkCrashSummary(std::string_view(reinterpret_cast<char const*>(data), size))) {
        std::fprintf(stderr, "crash summary check failed: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
