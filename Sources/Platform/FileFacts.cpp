/*
 * Answers single questions about a file with one system call each, and reports a failed call as
 * nullopt or 0 instead of throwing.
 */
#include "Platform/FileFacts.hpp"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace tavras::platform {

std::optional<std::string> descriptorPath(int descriptor)
{
    std::array<char, 1024> buffer {};
    auto const link = "/proc/self/fd/" + std::to_string(descriptor);
    auto const length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // readlink cuts a long path off silently, so a completely filled buffer counts as too long;
    // 1023 bytes is the longest path returned.
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size())
        return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::uint32_t fileFlags(int descriptor)
{
    int flags = 0;
    if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
        return 0;
    return (flags & FS_IMMUTABLE_FL) ? systemImmutableFlag : 0;
}

std::optional<Date> modificationDate(std::filesystem::path const& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Shifting to the reference date in whole seconds costs the nanoseconds, added afterwards, no
    // precision.
    auto const sinceReference = static_cast<double>(status.st_mtim.tv_sec - static_cast<time_t>(Date::referenceDateInUnixTime));
    return Date { sinceReference + static_cast<double>(status.st_mtim.tv_nsec) / 1e9 };
}

}
