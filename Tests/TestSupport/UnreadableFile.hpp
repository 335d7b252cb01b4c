#pragma once

#include "Platform/Files.hpp"
#include "TestSupport/AnotherUser.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace tavras::test {

// The ways a file that exists fails to be read, each with its cause.
struct Unreadable {
    char const* name;
    int cause;
};

inline constexpr Unreadable anotherUsersFile { "a file the person may not read", EACCES };
// A link to /proc/self/mem: reading its first page, which no process
// maps, fails as a disk that returns read errors.
inline constexpr Unreadable readError { "a file whose read fails", EIO };
inline constexpr Unreadable unreadableFiles[] = { anotherUsersFile, readError };

// Puts `bytes` at `file` so that reading it fails the given way, and lets
// the person it fails for write the folders from `root` down to it, so
// that only the failed read keeps a store from writing over it.
inline void makeUnreadable(Unreadable const& how, std::filesystem::path const& root, std::filesystem::path const& file, std::string const& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    for (auto folder = file.parent_path(); folder.native().starts_with(root.native()); folder = folder.parent_path())
        ::chmod(folder.c_str(), 0777);
    if (how.cause == EACCES) {
        platform::writeAtomically(file, bytes);
        // Unreadable to anyone but root, as a file left by a command run with sudo.
        ::chmod(file.c_str(), 0000);
    } else {
        std::filesystem::create_symlink("/proc/self/mem", file);
    }
}

// Runs `body` in a child process as someone who cannot read the file; its
// answer is the exit status.
inline ChildAnswer asOneWhoCannotRead(Unreadable const& how, std::function<int()> const& body)
{
    // A process that changes its user may no longer read its own memory,
    // which would fail the read with another cause.
    return inChildProcess(how.cause == EACCES ? ChildUser::another : ChildUser::same, body);
}

// For a child's exit status: the cause of the std::system_error `change`
// throws, written to standard error with its message; 0 when it returns.
inline int causeOf(std::function<void()> const& change)
{
    try {
        change();
    } catch (std::system_error const& failure) {
        std::fputs(failure.what(), stderr);
        return failure.code().value();
    }
    return 0;
}

// Whether `file` is still what makeUnreadable made, byte for byte.
inline bool untouched(Unreadable const& how, std::filesystem::path const& file, std::string const& bytes)
{
    std::error_code error;
    if (how.cause != EACCES)
        return std::filesystem::is_symlink(file, error) && std::filesystem::read_symlink(file, error) == "/proc/self/mem";
    struct stat facts {};
    if (::lstat(file.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode) || (facts.st_mode & 07777) != 0)
        return false;
    ::chmod(file.c_str(), 0600);
    bool const same = platform::readFile(file) == bytes;
    ::chmod(file.c_str(), 0000);
    return same;
}

}
