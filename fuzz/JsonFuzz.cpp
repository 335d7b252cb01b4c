// libFuzzer entry: the strict JSON reader and writer on any bytes.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"

#include "Platform/Text.hpp"

int tavras::fuzz::readJson(std::uint8_t const* data, std::size_t size)
{
    using platform::WriteOptions;
    // The bytes themselves, as a text and as a key, are written so that they
    // read back: as they are when they are UTF-8.
    std::string const bytes(fuzz::text(data, size));
    platform::Json holder = platform::Json::object();
    holder[bytes] = bytes;
    platform::Json back;
    try {
        back = platform::parseJson(platform::writeJson(holder));
    } catch (platform::DecodingError const&) {
        fuzz::broken("written text does not read back", bytes);
    }
    fuzz::check(back.size() == 1 && back.begin().key() == back.begin().value(), "a key and its text were written apart", bytes);
    if (platform::isValidUTF8(bytes))
        fuzz::check(back.begin().key() == bytes, "valid text changed on writing", bytes);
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
