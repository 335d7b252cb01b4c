#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavras::test {

// The calls that change a folder's entries, as the C library saw them
// (FileCalls.cpp stands between the test program and the C library for
// rename, renameat, renameat2, mkdir, mkdirat, unlink, unlinkat, rmdir,
// remove, fsync and fdatasync; every call goes on to the C library, unless
// a synchronisation is made to fail). Only calls that succeeded are kept,
// with their folders as the kernel names them.
struct FileCall {
    enum class Kind { madeFolder, renamed, removed, synchronisedFolder };
    Kind kind;
    // The folder made, the rename's new name, what was removed, or the
    // folder synchronised.
    std::filesystem::path path;

    bool operator==(FileCall const&) const = default;
};

// Records while it lives; one at a time.
class FileCallRecorder {
public:
    FileCallRecorder();
    ~FileCallRecorder();
    FileCallRecorder(FileCallRecorder const&) = delete;
    FileCallRecorder& operator=(FileCallRecorder const&) = delete;

    std::vector<FileCall> calls() const;
    // The calls as "made a/b", "renamed a/b/file", "removed a/b/file",
    // "synchronised a/b", with names relative to `root` ("." for itself),
    // which is canonical.
    std::vector<std::string> described(std::filesystem::path const& root) const;
    // Each folder made, rename and removal that no later synchronisation of
    // the folder holding it makes durable, described for a failure message.
    std::vector<std::string> notDurable() const;

    // From now on every synchronisation of this folder (canonical) fails
    // with EIO without reaching the disk, as on a failing one, until
    // another folder or none is given.
    void failSynchronising(std::optional<std::filesystem::path> folder);
};

}
