/*
 * Decides whether a write leaves a volume enough free room, and adds up what items take on disk.
 * The path form of allows() measures the volume with space() and passes the figures to the numeric
 * form, which compares what would remain with reserve().
 */
#include "TavraKit/DiskRoom.hpp"

#include <algorithm>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace tavras::DiskRoom {

namespace fs = std::filesystem;

std::uint64_t reserve(std::uint64_t total)
{
    // A 20 GB volume keeps 1 GB; from 40 GB up the reserve stays at 2 GB.
    auto const share = static_cast<std::uint64_t>(static_cast<double>(total) * reserveFraction);
    return std::min(share, reserveBytes);
}

bool allows(std::uint64_t writing, std::uint64_t free, std::uint64_t total)
{
    // Must come first: the unsigned subtraction below would wrap round to a huge number.
    if (free < writing)
        return false;
    return free - writing >= reserve(total);
}

std::optional<Space> space(fs::path const& at)
{
    auto path = at.lexically_normal();
    std::error_code error;
    while (!fs::exists(path, error) && std::distance(path.begin(), path.end()) >= 2) {
        auto parent = path.parent_path();
        if (parent == path)
            break;
        path = parent;
    }
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    std::uint64_t const total = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    if (total < 1)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, without those held back for the
    // superuser.
    return Space { static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize, total };
}

bool allows(std::uint64_t writing, fs::path const& at)
{
    auto measured = DiskRoom::space(at);
    if (!measured)
        return true;
    return allows(writing, measured->free, measured->total);
}

namespace {

std::uint64_t itemSize(fs::path const& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return 0;
    // st_blocks counts units of 512 bytes whatever the volume's block size, so a sparse file
    // counts for what it occupies.
    if (info.st_blocks > 0)
        return static_cast<std::uint64_t>(info.st_blocks) * 512;
    return info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

}

std::uint64_t size(fs::path const& of)
{
    std::error_code error;
    // The link itself is looked at, so a link to a folder is not followed.
    if (!fs::is_directory(fs::symlink_status(of, error)))
        return itemSize(of);
    std::uint64_t total = 0;
    // An error ends the walk, and the sum so far is returned.
    for (fs::recursive_directory_iterator it(of, fs::directory_options::skip_permission_denied, error), end; !error && it != end; it.increment(error))
        total += itemSize(it->path());
    return total;
}

}
