#pragma once

// For the review stores' .cpp files only: it brings in the JSON coders.

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"

#include <filesystem>
#include <optional>

namespace tavras::ReviewFile {

// The decoded file; nothing when it is missing or any part of it is damaged.
template<class T>
std::optional<T> read(std::filesystem::path const& url)
{
    auto const bytes = platform::readFile(url);
    if (!bytes)
        return std::nullopt;
    try {
        return platform::decodeJson<T>(*bytes);
    } catch (platform::DecodingError const&) {
        return std::nullopt;
    }
}

// Pretty-printed with sorted keys and plain "/", written whole or not at
// all with the system's default modes. Throws std::system_error. A file
// that exists and cannot be read is never written over: `read` answered
// nothing for it, so the caller's value was built without what it holds.
template<class T>
void write(std::filesystem::path const& url, T const& value)
{
    platform::readFileToWriteOver(url);
    platform::writeAtomically(url, platform::encodeJson(value, { .escapeSlashes = false, .sortedKeys = true, .prettyPrinted = true }));
}

}
