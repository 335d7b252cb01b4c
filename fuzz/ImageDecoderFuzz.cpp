// libFuzzer entry: every picture decoder behind ImageSource, on any bytes.
#include "Platform/ImageSource.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace tavras::platform;
    auto opened = ImageSource::fromBytes(std::string(reinterpret_cast<char const*>(data), size));
    auto* source = std::get_if<ImageSource>(&opened);
    if (!source)
        return 0;
    // Small budgets keep the fuzzer's memory in bounds and exercise refusals.
    std::size_t const budget = std::size_t { 16 } << 20;
    for (std::size_t i = 0; i < source->count() && i < 4; ++i) {
        (void)source->properties(i);
        (void)source->image(i, budget);
        (void)source->thumbnail(i, 8, budget);
    }
    return 0;
}
