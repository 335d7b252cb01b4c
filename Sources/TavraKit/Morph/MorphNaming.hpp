#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// Names of the files the converter writes beside their source.
namespace MorphNaming {

using IsTaken = std::function<bool(std::string const&)>;

// Without the extension (".tar.gz" counts as one); a leading dot is no extension.
std::string baseName(std::string_view name);
// The base name, the tag in brackets, a number from 2 when taken, the
// extension. Never the source's own name in any letter case.
std::string outputName(std::string_view name, std::optional<std::string> const& tag, std::optional<std::string> const& fileExtension,
    IsTaken const& isTaken);
// The name itself when free, else numbered from 2 before the extension.
std::string unusedName(std::string_view name, IsTaken const& isTaken);

// A name is taken when anything of that name is in the folder, a dangling
// link included.
IsTaken takenIn(std::filesystem::path folder);

}

}
