/*
 * Turns an app bundle's Info.plist into a small value that can be compared or hashed to notice a
 * changed app. Reading, parsing and dating the file follow one another, and the first step to fail
 * ends with nothing. A missing bundle id or version does not fail the read.
 */
#include "TavraKit/AppFingerprint.hpp"

#include "Platform/FileFacts.hpp"
#include "Platform/Files.hpp"
#include "Platform/PropertyList.hpp"

namespace tavras {

std::optional<AppFingerprint> AppFingerprint::read(std::string const& path)
{
    std::filesystem::path const infoPath = path + "/Contents/Info.plist";
    auto const bytes = platform::readFile(infoPath);
    if (!bytes)
        return std::nullopt;
    std::optional<platform::PropertyList> info;
    try {
        info = platform::PropertyList::parse(*bytes);
    } catch (platform::PropertyListError const&) {
        return std::nullopt;
    }
    auto const* dictionary = info->dictionary();
    if (!dictionary)
        return std::nullopt;
    auto const modified = platform::modificationDate(infoPath);
    if (!modified)
        return std::nullopt;

    // Null stands both for a missing key and for a value that is no text. The pointer leads into
    // `info`, so it must not outlive it.
    auto const text = [dictionary](std::string_view key) -> std::string const* {
        auto const entry = dictionary->find(key);
        return entry == dictionary->end() ? nullptr : entry->second.string();
    };
    AppFingerprint fingerprint { .path = path, .bundleID = std::nullopt, .version = {}, .modified = modified->unixTime() };
    if (auto const* id = text("CFBundleIdentifier"))
        fingerprint.bundleID = *id;
    // A flag, not a test for an empty version, decides on the "/": "1.2" and "34" give "1.2/34",
    // the build version alone gives "34".
    bool first = true;
    for (std::string_view key : { "CFBundleShortVersionString", "CFBundleVersion" }) {
        if (auto const* part = text(key)) {
            if (!first)
                fingerprint.version += '/';
            fingerprint.version += *part;
            first = false;
        }
    }
    return fingerprint;
}

}
