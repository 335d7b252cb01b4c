#include "Platform/FolderListing.hpp"

#include "Platform/Text.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavras::platform {

std::vector<std::string_view> const& packageExtensions()
{
    static std::vector<std::string_view> const extensions {
        "app", "appex", "bundle", "component", "framework", "kext", "mdimporter", "photoslibrary", "pkg", "mpkg", "plugin",
        "prefpane", "qlgenerator", "rtfd", "saver", "xpc", "xcodeproj", "xcworkspace", "playground", "musiclibrary",
    };
    return extensions;
}

bool hasPackageExtension(std::string_view name)
{
    auto const dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return false;
    auto const extension = lowercased(name.substr(dot + 1));
    auto const& known = packageExtensions();
    return std::find(known.begin(), known.end(), extension) != known.end();
}

std::optional<ItemFacts> itemFacts(std::string const& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return ItemFacts { S_ISDIR(status.st_mode), static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint32_t>(status.st_mode & 07777) };
}

std::optional<std::vector<FolderEntry>> listFolder(std::string const& path)
{
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    DIR* folder = ::fdopendir(descriptor);
    if (folder == nullptr) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    bool failed = false;
    for (;;) {
        errno = 0;
        dirent const* entry = ::readdir(folder);
        if (entry == nullptr) {
            failed = errno != 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry listed { entry->d_name, std::nullopt };
        struct stat status {};
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            bool const isDirectory = S_ISDIR(status.st_mode);
            listed.kinds = EntryKinds { isDirectory, S_ISLNK(status.st_mode), isDirectory && hasPackageExtension(listed.name), false };
        }
        entries.push_back(std::move(listed));
    }
    ::closedir(folder);
    if (failed)
        return std::nullopt;
    return entries;
}

}
