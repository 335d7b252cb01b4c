#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavras::platform {

enum class FileProtection {
    // The system's default modes.
    standard,
    // Folders 0700, files 0600.
    privateStore,
};

// Writes the whole file or nothing: a temporary file beside the target,
// synchronised to disk, then renamed over it, and the folder synchronised,
// so the new file is what a power cut leaves once this returns. Creates
// missing folders, and first removes the temporaries that writers of the
// same file no longer running left beside it. Throws std::system_error
// with the cause of the step that failed. The folder is synchronised after
// the rename: when that throws, the new file may be in place, though not
// yet for good.
void writeAtomically(std::filesystem::path const& path, std::string_view bytes, FileProtection protection = FileProtection::standard);

// A writer names its temporary "." + the target's name + "." + its process
// id + a tail that `isTail` recognises. Removes those beside `target` whose
// writer no longer runs: a writer killed before its rename leaves its
// temporary behind. A running writer's temporary is never touched (a
// process id taken again by another process counts as running). The folder
// is synchronised when one was removed.
void removeEndedWritersTemporaries(std::filesystem::path const& target, bool (*isTail)(std::string_view));
// The same for the temporaries of `writeAtomically` in `folder`, whatever
// file they were for.
void removeEndedWritersTemporariesIn(std::filesystem::path const& folder);

// Removes each file, or folder with all it holds, so that a power cut
// brings none of it back: each folder is synchronised once emptied, before
// it goes, and each folder that held one of them once they are gone. The
// temporaries of `writeAtomically` for those names go too, running writers'
// included. What is not there is passed over. Goes on past a failure;
// `error` holds the first.
void removeForGood(std::vector<std::filesystem::path> const& paths, std::error_code& error);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(std::filesystem::path const& path);
// The same, with why it could not be read in `error` (no such file or
// directory for a missing one).
std::optional<std::string> readFile(std::filesystem::path const& path, std::error_code& error);

// The file's bytes for a store that writes it again from what it holds:
// nothing when there is no such file. Throws std::system_error ("Cannot
// read …" and the cause) when it exists and cannot be read, since a write
// over it would lose everything it holds.
std::optional<std::string> readFileToWriteOver(std::filesystem::path const& path);

// The folder a path lies in: "." for a bare name.
std::filesystem::path folderOf(std::filesystem::path const& path);

// Makes the folder's entries last through a power cut: a rename into it,
// a file or folder made or removed in it. Throws std::system_error.
void synchroniseFolder(std::filesystem::path const& folder);

// Moves a file to a new name, failing when that name is taken: a plain
// rename would silently replace it. Both folders are synchronised. Throws
// std::system_error.
void moveItem(std::filesystem::path const& from, std::filesystem::path const& to);

// The current user's home folder: $HOME, else the user database's.
std::filesystem::path homeFolder();

// The per-user folder where programs keep their stores: $XDG_DATA_HOME,
// else ~/.local/share. Not created here.
std::filesystem::path applicationSupportFolder();

// Creates the folder with its intermediate folders, synchronising the
// parent of each folder it makes. Throws std::system_error.
void createFolder(std::filesystem::path const& path, FileProtection protection = FileProtection::standard);

}
