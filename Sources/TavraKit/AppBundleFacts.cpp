/*
 * Gathers the facts of an app bundle and derives from them the first reason that keeps a user from
 * changing its icon. The static block() runs the whole path: it opens the bundle, reads the facts
 * through the descriptor and judges them.
 */
#include "TavraKit/AppBundleFacts.hpp"

#include "Platform/FileFacts.hpp"
#include "TavraKit/AppIconSettings.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tavras {

std::optional<AppBundleFacts> AppBundleFacts::read(int descriptor)
{
    struct stat status {};
    struct statvfs volume {};
    if (::fstat(descriptor, &status) != 0 || ::fstatvfs(descriptor, &volume) != 0)
        return std::nullopt;
    // Asked of the descriptor, so the path belongs to the same folder as the other facts.
    auto path = platform::descriptorPath(descriptor);
    if (!path)
        return std::nullopt;
    struct stat receipt {};
    return AppBundleFacts {
        .path = std::move(*path),
        .isPlainFolder = S_ISDIR(status.st_mode),
        .owner = status.st_uid,
        .mode = static_cast<std::uint16_t>(status.st_mode & 07777),
        .flags = platform::fileFlags(descriptor),
        .onReadOnlyVolume = (volume.f_flag & ST_RDONLY) != 0,
        .hasAppStoreReceipt = ::fstatat(descriptor, "Contents/_MASReceipt/receipt", &receipt, 0) == 0,
    };
}

std::optional<AppBundleFacts> AppBundleFacts::read(std::string const& path)
{
    // O_NOFOLLOW refuses a link as the last part of the path, and O_DIRECTORY refuses a plain
    // file.
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            return AppBundleFacts { .path = path, .isPlainFolder = false, .owner = 0, .mode = 0755 };
        return std::nullopt;
    }
    auto facts = read(descriptor);
    ::close(descriptor);
    return facts;
}

std::optional<AppIconBlock> AppBundleFacts::block(std::uint32_t user) const
{
    bool const receipt = hasAppStoreReceipt;
    bool const ownerWrites = (mode & 0200) != 0;
    if (!isPlainFolder || !AppIconSettings::isAppPath(path))
        return AppIconBlock::notAnApp;
    // Comes before the owner check, so that a root-owned system app is not reported as merely
    // owned by others.
    if (path.starts_with("/System/") || (flags & platform::systemRestrictedFlag) || (onReadOnlyVolume && owner == 0))
        return AppIconBlock::partOfMacOS;
    if (owner != user)
        return receipt ? AppIconBlock::appStore : AppIconBlock::ownedByOthers;
    // Must precede the general check below, which would call the same app readOnly.
    if (receipt && !ownerWrites)
        return AppIconBlock::appStore;
    if ((flags & (platform::userImmutableFlag | platform::systemImmutableFlag)) || onReadOnlyVolume || !ownerWrites)
        return AppIconBlock::readOnly;
    // Tests only the write bit for everyone else: 0777 is blocked, while 0775 passes.
    if (mode & 0002)
        return AppIconBlock::othersCanWrite;
    return std::nullopt;
}

std::optional<AppIconBlock> AppBundleFacts::block(std::string const& app, std::uint32_t user)
{
    auto const facts = read(app);
    return facts ? facts->block(user) : AppIconBlock::notAnApp;
}

}
