// libFuzzer entry for the converter's Markdown reader; the checks are shared
// with the corpus replay in the tests.
#include "ConverterFuzzChecks.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    tavras::fuzzing::checkMarkdown(std::string_view(reinterpret_cast<char const*>(data), size));
    return 0;
}
