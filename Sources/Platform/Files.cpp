#include "Platform/Files.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavras::platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throwErrno(std::string const& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// What follows the process id in temporaryName: "." + 16 hexadecimal digits + ".tmp".
constexpr std::size_t temporaryRandomDigits = 16;
constexpr std::size_t temporaryNameTailSize = 1 + temporaryRandomDigits + 4;

std::string temporaryName(fs::path const& target)
{
    static thread_local std::mt19937_64 generator { std::random_device {}() };
    // The process id keeps a forked child, which inherits the generator's
    // state, from drawing its parent's names.
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%d.%016llx", static_cast<int>(::getpid()), static_cast<unsigned long long>(generator()));
    // Appended piece by piece: g++ 12 at -O3 warns falsely on the chain of operator+.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += suffix;
    name += ".tmp";
    return name;
}

bool isTemporaryNameTail(std::string_view tail)
{
    return tail.size() == temporaryNameTailSize && tail.front() == '.' && tail.ends_with(".tmp")
        && std::all_of(tail.begin() + 1, tail.begin() + 1 + temporaryRandomDigits, [](char c) { return hexDigitValue(c) >= 0; });
}

// The writer's process id in the name of one of target's temporaries.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix, bool (*isTail)(std::string_view))
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    auto const digits = static_cast<std::size_t>(std::find_if_not(name.begin(), name.end(), isASCIIDigit) - name.begin());
    pid_t pid = 0;
    if (digits == 0 || !isTail(name.substr(digits)) || std::from_chars(name.data(), name.data() + digits, pid).ec != std::errc {} || pid <= 0)
        return std::nullopt;
    return pid;
}

// An atomic write's temporary of any file: the file's name and the
// writer's process id.
std::optional<std::pair<std::string_view, pid_t>> temporaryOfAnyFile(std::string_view name)
{
    if (name.size() <= temporaryNameTailSize || name.front() != '.')
        return std::nullopt;
    auto const dot = name.substr(0, name.size() - temporaryNameTailSize).rfind('.');
    // The file's name lies between the leading dot and this one.
    if (dot == std::string_view::npos || dot < 2)
        return std::nullopt;
    auto const writer = writerOf(name, name.substr(0, dot + 1), isTemporaryNameTail);
    if (!writer)
        return std::nullopt;
    return std::pair { name.substr(1, dot - 1), *writer };
}

// A process that exists but is not ours to signal is running too.
bool isRunning(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The names in the folder open as `folderFd`, taken before any is removed:
// a listing that runs while entries go may pass over some.
std::vector<std::string> entryNames(int folderFd)
{
    std::vector<std::string> names;
    int const fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return names;
    }
    while (auto const* entry = ::readdir(listing)) {
        std::string_view const name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

// Removes the entries of the folder open as `folderFd` that `picks` picks
// by name; true when it removed one.
template<class Picks>
bool removeEntriesPicked(int folderFd, Picks&& picks)
{
    bool removed = false;
    for (auto const& name : entryNames(folderFd)) {
        if (picks(std::string_view(name)))
            removed = ::unlinkat(folderFd, name.c_str(), 0) == 0 || removed;
    }
    return removed;
}

void keepFirst(std::error_code& error)
{
    if (!error)
        error.assign(errno, std::generic_category());
}

// A folder that cannot be synchronised answers EINVAL: there is nothing
// more to do there.
bool synchronised(int folderFd)
{
    return ::fsync(folderFd) == 0 || errno == EINVAL;
}

// Removes `name` in the folder open as `folderFd`, a folder with everything
// in it, each folder synchronised once emptied.
void removeEntry(int folderFd, std::string const& name, std::error_code& error)
{
    if (::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT)
        return;
    if (errno != EISDIR) {
        keepFirst(error);
        return;
    }
    int const fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        keepFirst(error);
        return;
    }
    for (auto const& inner : entryNames(fd))
        removeEntry(fd, inner, error);
    // Until then a power cut can bring back what it held into a folder that
    // comes back with it.
    if (!synchronised(fd))
        keepFirst(error);
    ::close(fd);
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        keepFirst(error);
}

// Removes the temporaries in `folder` whose writer, which `writerIn` reads
// from a name, no longer runs; the folder is synchronised when one went.
// Once its writer has ended nobody renames or opens a temporary again: the
// name holds the process id, and a process that takes that id again draws
// a new random part.
template<class WriterIn>
void removeEndedIn(fs::path const& folder, WriterIn&& writerIn)
{
    int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    auto const ended = [&](std::string_view name) {
        std::optional<pid_t> const writer = writerIn(name);
        return writer && !isRunning(*writer);
    };
    if (removeEntriesPicked(fd, ended))
        synchronised(fd);
    ::close(fd);
}

}

void removeEndedWritersTemporaries(fs::path const& target, bool (*isTail)(std::string_view))
{
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    removeEndedIn(folderOf(target), [&](std::string_view name) { return writerOf(name, prefix, isTail); });
}

void removeEndedWritersTemporariesIn(fs::path const& folder)
{
    removeEndedIn(folder, [](std::string_view name) -> std::optional<pid_t> {
        if (auto const temporary = temporaryOfAnyFile(name))
            return temporary->second;
        return std::nullopt;
    });
}

void removeForGood(std::vector<fs::path> const& paths, std::error_code& error)
{
    error.clear();
    std::map<fs::path, std::set<std::string, std::less<>>> byFolder;
    for (auto const& path : paths) {
        auto name = path.filename().string();
        if (!name.empty() && name != "." && name != "..")
            byFolder[folderOf(path)].insert(std::move(name));
    }
    for (auto const& entry : byFolder) {
        // Named, not bound: clang 14 captures no structured binding.
        auto const& names = entry.second;
        int const fd = ::open(entry.first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                keepFirst(error);
            continue;
        }
        // A writer of a file that goes has nothing to keep.
        removeEntriesPicked(fd, [&](std::string_view name) {
            auto const temporary = temporaryOfAnyFile(name);
            return temporary && names.contains(temporary->first);
        });
        for (auto const& name : names)
            removeEntry(fd, name, error);
        if (!synchronised(fd))
            keepFirst(error);
        ::close(fd);
    }
}

void createFolder(fs::path const& path, FileProtection protection)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return;
    if (path.has_parent_path() && path.parent_path() != path)
        createFolder(path.parent_path(), protection);
    mode_t const mode = protection == FileProtection::privateStore ? 0700 : 0777;
    bool const made = ::mkdir(path.c_str(), mode) == 0;
    if (!made && errno != EEXIST)
        throwErrno("Cannot create folder " + path.string());
    // Something else of that name is no folder.
    if (!fs::is_directory(path, error)) {
        errno = ENOTDIR;
        throwErrno("Cannot create folder " + path.string());
    }
    if (protection == FileProtection::privateStore)
        ::chmod(path.c_str(), 0700);
    // Until its parent is synchronised a power cut can take the new folder,
    // and every file saved into it, away.
    if (made)
        synchroniseFolder(folderOf(path));
}

fs::path folderOf(fs::path const& path)
{
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

void synchroniseFolder(fs::path const& folder)
{
    int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throwErrno("Cannot synchronise " + folder.string());
    if (!synchronised(fd)) {
        int const saved = errno;
        ::close(fd);
        errno = saved;
        throwErrno("Cannot synchronise " + folder.string());
    }
    ::close(fd);
}

void writeAtomically(fs::path const& path, std::string_view bytes, FileProtection protection)
{
    auto const folder = folderOf(path);
    createFolder(folder, protection);
    // Before this write's own temporary: room a full disk needs may be
    // held by the temporaries of killed writers.
    removeEndedWritersTemporaries(path, isTemporaryNameTail);
    mode_t const mode = protection == FileProtection::privateStore ? 0600 : 0666;
    // A taken name is another name away.
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = folder / temporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throwErrno("Cannot write " + path.string());
    auto fail = [&](std::string const& what) {
        int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        throwErrno(what);
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot write " + path.string());
        }
        written += static_cast<std::size_t>(n);
    }
    if (protection == FileProtection::privateStore && ::fchmod(fd, 0600) != 0)
        fail("Cannot protect " + path.string());
    if (::fsync(fd) != 0)
        fail("Cannot synchronise " + path.string());
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        throwErrno("Cannot write " + path.string());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        throwErrno("Cannot replace " + path.string());
    }
    // The rename is durable only once the folder itself is synchronised.
    synchroniseFolder(folder);
}

void moveItem(fs::path const& from, fs::path const& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            throwErrno("Cannot move " + from.string() + " to " + to.string());
        // File systems without the no-replace rename: a hard link fails on a
        // taken name just the same.
        if (::link(from.c_str(), to.c_str()) != 0)
            throwErrno("Cannot move " + from.string() + " to " + to.string());
        if (::unlink(from.c_str()) != 0) {
            int saved = errno;
            ::unlink(to.c_str());
            errno = saved;
            throwErrno("Cannot move " + from.string() + " to " + to.string());
        }
    }
    synchroniseFolder(folderOf(to));
    if (std::error_code error; !fs::equivalent(folderOf(from), folderOf(to), error))
        synchroniseFolder(folderOf(from));
}

fs::path homeFolder()
{
    char const* home = std::getenv("HOME");
    if (!home || !*home) {
        if (auto const* user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    }
    return fs::path(home ? home : "/");
}

fs::path applicationSupportFolder()
{
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return data;
    return homeFolder() / ".local" / "share";
}

std::optional<std::string> readFileToWriteOver(fs::path const& path)
{
    std::error_code error;
    auto bytes = readFile(path, error);
    // A file where a folder should be leaves the write to say why.
    if (!bytes && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw std::system_error(error, "Cannot read " + path.string());
    return bytes;
}

std::optional<std::string> readFile(fs::path const& path)
{
    std::error_code ignored;
    return readFile(path, ignored);
}

std::optional<std::string> readFile(fs::path const& path, std::error_code& error)
{
    error.clear();
    int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    std::size_t const expected = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    // A byte more than the size leaves room to read the end without
    // growing the text, unless the file grew.
    std::size_t chunk = expected + 1;
    for (;;) {
        auto const start = bytes.size();
        bytes.resize(start + chunk);
        auto const n = ::read(fd, bytes.data() + start, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                bytes.resize(start);
                continue;
            }
            error.assign(errno, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        bytes.resize(start + static_cast<std::size_t>(n));
        if (n == 0)
            break;
        chunk = bytes.capacity() > bytes.size() ? bytes.capacity() - bytes.size() : 65536;
    }
    ::close(fd);
    return bytes;
}

}
