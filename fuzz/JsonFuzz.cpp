// libFuzzer entry: the strict JSON reader and writer on any bytes.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"

int tavras::fuzz::readJson(std::uint8_t const* data, std::size_t size)
{
    using platform::WriteOptions;
    for (auto const options : { WriteOptions {}, WriteOptions { .escapeSlashes = false, .sortedKeys = true, .prettyPrinted = true } }) {
        auto const stable = fuzz::stableRoundTrip(
            fuzz::text(data, size), [](std::string_view text) { return platform::parseJson(text); },
            [&](platform::Json const& json) { return platform::writeJson(json, options); });
        if (!stable)
            return 0;
        // Written without sorting, the first write keeps the keys as read.
        if (!options.sortedKeys)
            fuzz::check(platform::parseJson(platform::writeJson(*stable, options)) == *stable, "a value changed on writing");
    }
    return 0;
}

TAVRAS_FUZZ_ENTRY(readJson)
