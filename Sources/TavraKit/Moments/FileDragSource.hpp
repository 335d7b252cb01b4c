#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// What a drag carries: real files, or promises of files still to be written.
enum class FileDragSource { files, promises };

namespace FileDragSources {

inline constexpr std::string_view fileURLType = "public.file-url";

// From the drag's pasteboard types; nothing when it carries no files.
std::optional<FileDragSource> of(std::vector<std::string> const& types, std::set<std::string> const& promiseTypes);
// "file.<extension>", or "file" without one; one name per promised file.
std::vector<std::string> promisedNames(std::vector<std::optional<std::string>> const& extensions);

}

// Where the drag's files must be written: promises into Downloads; real
// files need no folder.
std::optional<std::filesystem::path> outputFolder(FileDragSource source, std::filesystem::path const& downloads);

}
