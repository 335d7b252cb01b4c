/*
 * Lists folders and tells what their entries are. listFolder includes dot-named entries and gives
 * nullopt when the folder cannot be opened or read to its end, while listFolderItems leaves dot
 * names out and returns an empty list for a folder it cannot open. Both look entries up relative
 * to the open descriptor, without following links, so renaming the folder meanwhile does not
 * matter. The kind texts of listFolderItems come from the content type database or a short package
 * table; describe caches the database's answers for all threads.
 */
#include "Platform/FolderListing.hpp"

#include "Platform/Text.hpp"

#include <gio/gio.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace tavras::platform {

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

std::optional<Date> dateOf(statx_timestamp const& stamp)
{
    return Date::fromUnixTime(static_cast<double>(stamp.tv_sec) + stamp.tv_nsec / 1e9);
}

FolderItem::Type typeOf(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FolderItem::Type::regular;
    case S_IFDIR:
        return FolderItem::Type::directory;
    case S_IFLNK:
        return FolderItem::Type::symbolicLink;
    default:
        return FolderItem::Type::other;
    }
}

// The database's description of a content type, looked up once per type.
std::string describe(char const* contentType)
{
    static std::mutex lock;
    static std::map<std::string, std::string, std::less<>> descriptions;
    // Held during the database query as well, so two threads asking for the same new type do not
    // both query it. An empty description is remembered too.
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
        // A bare suffix is no package: ".app" falls through to the folder description, while
        // "Demo.app" gives "Application". The match is case-sensitive.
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
    // Only the name is passed, with no data, so the guess rests on it alone and the file is not
    // opened.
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
    // The extension is what follows the last dot, and neither side of that dot may be empty:
    // "Demo.app" goes on to the comparison, while ".app", "app" and "app." are refused.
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
    // The mask drops the type bits and keeps the permissions with setuid, setgid and sticky:
    // 040755 becomes 0755.
    return ItemFacts { S_ISDIR(status.st_mode), static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint32_t>(status.st_mode & 07777) };
}

std::optional<std::vector<FolderEntry>> listFolder(std::string const& path)
{
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // On success the stream owns the descriptor and closedir closes both; only a failed fdopendir
    // leaves it to be closed by hand.
    DIR* folder = ::fdopendir(descriptor);
    if (folder == nullptr) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    bool failed = false;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart;
        // it is reset on each pass because fstatat may have set it.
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
        // An entry that cannot be examined, for instance one deleted since readdir returned it,
        // stays in the list with `kinds` empty.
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

std::vector<FolderItem> listFolderItems(std::filesystem::path const& folder)
{
    std::vector<FolderItem> entries;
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
        FolderItem entry;
        entry.name = found->d_name;
        struct statx facts { };
        if (::statx(descriptor, found->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MTIME | STATX_BTIME, &facts) == 0) {
            entry.type = typeOf(facts.stx_mode);
            // statx marks in stx_mask what it could fill, and not every file system records a
            // birth time, so each date is checked before use.
            if (facts.stx_mask & STATX_BTIME)
                entry.created = dateOf(facts.stx_btime);
            if (facts.stx_mask & STATX_MTIME)
                entry.modified = dateOf(facts.stx_mtime);
            entry.kind = kindOf(entry.name, facts.stx_mode);
        } else if (found->d_type == DT_DIR) {
            // When statx fails, the directory entry itself may still identify a folder; the dates
            // and the kind keep their defaults.
            entry.type = FolderItem::Type::directory;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}
