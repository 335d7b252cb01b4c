#include "Platform/FolderListing.hpp"

#include <gio/gio.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace tavras::platform {

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

std::optional<Date> dateOf(statx_timestamp const& stamp)
{
    return Date::fromUnixTime(static_cast<double>(stamp.tv_sec) + stamp.tv_nsec / 1e9);
}

FolderEntry::Type typeOf(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FolderEntry::Type::regular;
    case S_IFDIR:
        return FolderEntry::Type::directory;
    case S_IFLNK:
        return FolderEntry::Type::symbolicLink;
    default:
        return FolderEntry::Type::other;
    }
}

// The database's description of a content type, looked up once per type.
std::string describe(char const* contentType)
{
    static std::mutex lock;
    static std::map<std::string, std::string, std::less<>> descriptions;
    std::lock_guard guard(lock);
    if (auto found = descriptions.find(std::string_view(contentType)); found != descriptions.end())
        return found->second;
    std::string text;
    if (gchar* description = g_content_type_get_description(contentType)) {
        text = description;
        g_free(description);
    }
    descriptions.emplace(contentType, text);
    return text;
}

std::string directoryKind(std::string_view name)
{
    // Packages: one entry of their kind rather than a folder.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 2> packages { { { ".app", "Application" }, { ".bundle", "Bundle" } } };
    for (auto const& [suffix, kind] : packages) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return std::string(kind);
    }
    return describe("inode/directory");
}

std::string kindOf(std::string const& name, unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return directoryKind(name);
    case S_IFLNK:
        return describe("inode/symlink");
    case S_IFIFO:
        return describe("inode/fifo");
    case S_IFSOCK:
        return describe("inode/socket");
    case S_IFCHR:
        return describe("inode/chardevice");
    case S_IFBLK:
        return describe("inode/blockdevice");
    default:
        break;
    }
    gboolean uncertain = false;
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    if (!type)
        return {};
    // A guess without a match is no description ("unknown").
    if (uncertain) {
        g_free(type);
        return {};
    }
    auto text = describe(type);
    g_free(type);
    return text;
}

}

std::vector<FolderEntry> listFolder(std::filesystem::path const& folder)
{
    std::vector<FolderEntry> entries;
    int const descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return entries;
    std::unique_ptr<DIR, DirectoryCloser> directory(::fdopendir(descriptor));
    if (!directory) {
        ::close(descriptor);
        return entries;
    }
    while (auto const* found = ::readdir(directory.get())) {
        if (found->d_name[0] == '.')
            continue;
        FolderEntry entry;
        entry.name = found->d_name;
        struct statx facts { };
        if (::statx(descriptor, found->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MTIME | STATX_BTIME, &facts) == 0) {
            entry.type = typeOf(facts.stx_mode);
            if (facts.stx_mask & STATX_BTIME)
                entry.created = dateOf(facts.stx_btime);
            if (facts.stx_mask & STATX_MTIME)
                entry.modified = dateOf(facts.stx_mtime);
            entry.kind = kindOf(entry.name, facts.stx_mode);
        } else if (found->d_type == DT_DIR) {
            entry.type = FolderEntry::Type::directory;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}
