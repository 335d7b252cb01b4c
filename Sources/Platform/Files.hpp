#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

enum class FileProtection {
    // The system's default modes.
    standard,
    // Folders 0700, files 0600.
    privateStore,
};

// Writes the whole file or nothing: a temporary file beside the target,
// synchronised to disk, then renamed over it. Creates missing folders.
// Throws std::system_error.
void writeAtomically(std::filesystem::path const& path, std::string_view bytes, FileProtection protection = FileProtection::standard);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(std::filesystem::path const& path);

// Moves a file to a new name, failing when that name is taken: a plain
// rename would silently replace it. Throws std::system_error.
void moveItem(std::filesystem::path const& from, std::filesystem::path const& to);

// The current user's home folder: $HOME, else the user database's.
std::filesystem::path homeFolder();

// The per-user folder where programs keep their stores: $XDG_DATA_HOME,
// else ~/.local/share. Not created here.
std::filesystem::path applicationSupportFolder();

// Creates the folder with its intermediate folders. Throws std::system_error.
void createFolder(std::filesystem::path const& path, FileProtection protection = FileProtection::standard);

}
