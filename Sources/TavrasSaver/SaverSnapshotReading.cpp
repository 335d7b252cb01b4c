/*
 * Loads the saver's snapshot from a bundle's resources and turns file names into paths within a
 * folder, giving nothing when a file is missing.
 */
#include "TavrasSaver/SaverSnapshotReading.hpp"

#include "Platform/Json.hpp"
#include "TavraRender/DebugLog.hpp"

#include <fstream>
#include <iterator>

namespace tavras::SaverSnapshotReading {

std::optional<Loaded> load(platform::Bundle const& bundle)
{
    auto const resources = bundle.resourceURL();
    if (!resources)
        return std::nullopt;
    auto const folder = *resources / SaverSnapshot::folderName;
    auto const file = folder / SaverSnapshot::fileName;
    std::ifstream stream(file, std::ios::binary);
    std::error_code error;
    std::string bytes;
    // On some systems a directory opens as a stream without error, so it is ruled out separately.
    if (stream && !std::filesystem::is_directory(file, error))
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (!stream || stream.bad() || std::filesystem::is_directory(file, error)) {
        DebugLog::note("saver: no snapshot", [&] { return file.string(); });
        return std::nullopt;
    }
    try {
        return Loaded { platform::decodeJson<SaverSnapshot>(bytes), folder };
    } catch (std::exception const& failure) {
        DebugLog::note(std::string("saver: unreadable snapshot: ") + failure.what());
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> url(std::optional<std::string> const& fileName, std::filesystem::path const& folder)
{
    // Checked before joining, because an absolute name would replace the folder and one with ".."
    // could climb out of it.
    if (!fileName || !MediaReference::isSafeFileName(*fileName))
        return std::nullopt;
    auto path = folder / *fileName;
    std::error_code error;
    // With an error code given, exists does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    return path;
}

}
