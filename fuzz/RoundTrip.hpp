#pragma once

// What every reader's fuzz target checks: bytes that decode encode and decode
// again to a stable value. The first read may drop former keys, so the
// second and third reads are compared, never the first.

#include "Platform/Json.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavras::fuzz {

// What a replay of the corpus catches; under libFuzzer the program stops.
struct Broken : std::logic_error {
    using std::logic_error::logic_error;
};

[[noreturn]] inline void broken(char const* what, std::string_view detail = {})
{
#ifdef TAVRAS_LIBFUZZER
    std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
#else
    throw Broken(std::string(what) + ": " + std::string(detail.substr(0, 2000)));
#endif
}

inline void check(bool holds, char const* what, std::string_view detail = {})
{
    if (!holds)
        broken(what, detail);
}

inline std::string_view text(std::uint8_t const* data, std::size_t size)
{
    return { reinterpret_cast<char const*>(data), size };
}

// `read(text)` decodes (throwing what a damaged text gives), `write(value)`
// encodes. Returns the stable value, or nothing when the bytes do not read.
template<class Read, class Write>
auto stableRoundTrip(std::string_view bytes, Read read, Write write) -> std::optional<decltype(read(bytes))>
{
    using T = decltype(read(bytes));
    std::optional<T> first;
    try {
        first = read(bytes);
    } catch (platform::DecodingError const&) {
        return std::nullopt;
    }
    std::string const once = write(*first);
    std::optional<T> second;
    try {
        second = read(once);
    } catch (std::exception const& error) {
        broken("what was written does not read back", once + "\n" + error.what());
    }
    std::string const twice = write(*second);
    T const third = read(twice);
    check(*second == third, "the second and third reads differ", twice);
    check(write(third) == twice, "the second and third writes differ", twice);
    return second;
}

}
