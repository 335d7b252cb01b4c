#include "Platform/Files.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <random>
#include <sstream>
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

}

void createFolder(fs::path const& path, FileProtection protection)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return;
    if (path.has_parent_path() && path.parent_path() != path)
        createFolder(path.parent_path(), protection);
    mode_t const mode = protection == FileProtection::privateStore ? 0700 : 0777;
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        throwErrno("Cannot create folder " + path.string());
    // Something else of that name is no folder.
    if (!fs::is_directory(path, error)) {
        errno = ENOTDIR;
        throwErrno("Cannot create folder " + path.string());
    }
    if (protection == FileProtection::privateStore)
        ::chmod(path.c_str(), 0700);
}

void writeAtomically(fs::path const& path, std::string_view bytes, FileProtection protection)
{
    auto const folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    createFolder(folder, protection);
    mode_t const mode = protection == FileProtection::privateStore ? 0600 : 0666;
    // A taken name is another name away: a writer killed midway leaves its
    // temporary behind.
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
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void moveItem(fs::path const& from, fs::path const& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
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

std::optional<std::string> readFile(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(buffer).str();
}

}
