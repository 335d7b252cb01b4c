/*
 * Wraps the C library's functions that make, rename, remove and synchronise files, so that a test
 * can see which changes were made and in what order. Each wrapper looks up the real function,
 * calls it, and on success appends an entry to one process-wide list guarded by a mutex. Entries
 * are added only while a recorder lives, and its methods read copies of that list. Synchronisation
 * takes a path of its own, as it can also be made to fail before the real function is reached.
 */
#include "TestSupport/FileCalls.hpp"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// Defined in the test program, these come before the C library's for the
// program's own code and for the shared libraries it loads (the standard
// library's std::filesystem among them): no preloading needed.

namespace tavras::test {

namespace fs = std::filesystem;

namespace {

// Constant-initialised, so wrappers called before main already find it false and only pass the
// call on.
std::atomic<bool> recording { false };
// Per thread, so one thread's bookkeeping doesn't hide another thread's calls.
thread_local bool inside = false;

std::mutex& callsLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<FileCall>& recorded()
{
    static std::vector<FileCall> calls;
    return calls;
}

std::optional<fs::path>& failing()
{
    static std::optional<fs::path> folder;
    return folder;
}

// RTLD_NEXT searches the objects after this one, so it finds the C library's function; an ordinary
// lookup by name could return the wrapper itself and recurse without end.
template<class Function>
Function next(char const* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Linux shows an open descriptor as a link under /proc/self/fd whose target is its path. On an
// error the result is an empty path.
fs::path folderOfDescriptor(int fd)
{
    if (fd == AT_FDCWD) {
        std::error_code error;
        return fs::current_path(error);
    }
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

// As the kernel names it: the folder holding it resolved, so that it
// compares with the name of a synchronised descriptor.
fs::path kernelName(int folderFd, char const* path)
{
    fs::path name(path);
    if (name.is_relative())
        name = folderOfDescriptor(folderFd) / name;
    std::error_code error;
    // Only the parent is resolved: the last part may be gone after a removal, or be a symbolic
    // link that was itself renamed or removed. With /l a link to /d, "/l/x" becomes "/d/x".
    auto const folder = fs::weakly_canonical(name.parent_path(), error);
    return error ? name.lexically_normal() : folder / name.filename();
}

void record(FileCall::Kind kind, fs::path path)
{
    std::lock_guard guard(callsLock());
    recorded().push_back({ kind, std::move(path) });
}

// Runs `step` for a call of the program while recording, leaving errno as
// the call set it; the calls `step` makes itself are the recorder's own and
// pass by unobserved.
template<class Step>
void asRecorder(Step&& step)
{
    if (!recording || inside)
        return;
    int const saved = errno;
    inside = true;
    step();
    inside = false;
    errno = saved;
}

// The real call has already run when this is entered, so `describe` sees the file system after the
// change. A failed call leaves no entry.
template<class Call>
int observed(int result, Call&& describe)
{
    if (result == 0)
        asRecorder(describe);
    return result;
}

bool isFolder(int fd)
{
    struct stat facts {};
    return ::fstat(fd, &facts) == 0 && S_ISDIR(facts.st_mode);
}

// Whether this synchronisation is to fail.
bool fails(int fd)
{
    bool fail = false;
    asRecorder([&] {
        // The lock is not recursive, so nothing in this block may call record(). An unset folder
        // ends the test first, sparing the system calls.
        std::lock_guard guard(callsLock());
        fail = failing() && isFolder(fd) && folderOfDescriptor(fd) == *failing();
    });
    return fail;
}

int synchronising(int fd, int (*real)(int))
{
    if (fails(fd)) {
        // Set after fails() has returned, because asRecorder() puts the earlier errno back.
        errno = EIO;
        return -1;
    }
    // Synchronising a plain file goes through but leaves no entry; only folders are recorded.
    return observed(real(fd), [fd] {
        if (isFolder(fd))
            record(FileCall::Kind::synchronisedFolder, folderOfDescriptor(fd));
    });
}

}

FileCallRecorder::FileCallRecorder()
{
    std::lock_guard guard(callsLock());
    // Entries outlive the recorder that gathered them and are dropped here, when the next one
    // starts.
    recorded().clear();
    recording = true;
}

FileCallRecorder::~FileCallRecorder()
{
    recording = false;
    std::lock_guard guard(callsLock());
    failing().reset();
}

void FileCallRecorder::failSynchronising(std::optional<fs::path> folder)
{
    // The setting takes effect only while recording, and the destructor clears it.
    std::lock_guard guard(callsLock());
    failing() = std::move(folder);
}

std::vector<FileCall> FileCallRecorder::calls() const
{
    std::lock_guard guard(callsLock());
    return recorded();
}

std::vector<std::string> FileCallRecorder::described(fs::path const& root) const
{
    std::vector<std::string> result;
    for (auto const& call : calls()) {
        auto const relative = call.path.lexically_relative(root);
        // With root /r, "/r/a/b" gives "a/b", while "/s/x" gives "../s/x" and is therefore shown
        // in full.
        auto const name = relative.empty() || *relative.begin() == ".." ? call.path.string() : relative.string();
        switch (call.kind) {
        case FileCall::Kind::madeFolder:
            result.push_back("made " + name);
            break;
        case FileCall::Kind::renamed:
            result.push_back("renamed " + name);
            break;
        case FileCall::Kind::removed:
            result.push_back("removed " + name);
            break;
        case FileCall::Kind::synchronisedFolder:
            result.push_back("synchronised " + name);
            break;
        }
    }
    return result;
}

std::vector<std::string> FileCallRecorder::notDurable() const
{
    auto const all = calls();
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == FileCall::Kind::synchronisedFolder)
            continue;
        auto const folder = all[i].path.parent_path();
        bool synchronised = false;
        // Only later entries count, and one synchronisation covers all earlier changes in that
        // same folder, not in its parents. After made /r/a, renamed /r/a/f, synchronised /r/a, the
        // rename is covered but "folder made: /r/a" is reported until /r is synchronised too.
        for (std::size_t j = i + 1; j < all.size() && !synchronised; ++j)
            synchronised = all[j].kind == FileCall::Kind::synchronisedFolder && all[j].path == folder;
        if (synchronised)
            continue;
        auto const* what = all[i].kind == FileCall::Kind::madeFolder ? "folder made: " : all[i].kind == FileCall::Kind::renamed ? "renamed to: " : "removed: ";
        faults.push_back(what + all[i].path.string());
    }
    return faults;
}

}

using tavras::test::FileCall;
using tavras::test::kernelName;
using tavras::test::next;
using tavras::test::observed;
using tavras::test::record;

extern "C" {

int rename(char const* from, char const* to) noexcept
{
    // Looked up once, on the first call; the static's initialisation is thread-safe.
    static auto const real = next<int (*)(char const*, char const*)>("rename");
    return observed(real(from, to), [to] { record(FileCall::Kind::renamed, kernelName(AT_FDCWD, to)); });
}

int renameat(int fromFolder, char const* from, int toFolder, char const* to) noexcept
{
    static auto const real = next<int (*)(int, char const*, int, char const*)>("renameat");
    return observed(real(fromFolder, from, toFolder, to), [=] { record(FileCall::Kind::renamed, kernelName(toFolder, to)); });
}

int renameat2(int fromFolder, char const* from, int toFolder, char const* to, unsigned flags) noexcept
{
    static auto const real = next<int (*)(int, char const*, int, char const*, unsigned)>("renameat2");
    return observed(real(fromFolder, from, toFolder, to, flags), [=] { record(FileCall::Kind::renamed, kernelName(toFolder, to)); });
}

int mkdir(char const* path, mode_t mode) noexcept
{
    static auto const real = next<int (*)(char const*, mode_t)>("mkdir");
    return observed(real(path, mode), [path] { record(FileCall::Kind::madeFolder, kernelName(AT_FDCWD, path)); });
}

int mkdirat(int folder, char const* path, mode_t mode) noexcept
{
    static auto const real = next<int (*)(int, char const*, mode_t)>("mkdirat");
    return observed(real(folder, path, mode), [=] { record(FileCall::Kind::madeFolder, kernelName(folder, path)); });
}

int unlink(char const* path) noexcept
{
    static auto const real = next<int (*)(char const*)>("unlink");
    return observed(real(path), [path] { record(FileCall::Kind::removed, kernelName(AT_FDCWD, path)); });
}

int unlinkat(int folder, char const* path, int flags) noexcept
{
    static auto const real = next<int (*)(int, char const*, int)>("unlinkat");
    // AT_REMOVEDIR in `flags` makes this remove a folder; either way the entry is the same kind.
    return observed(real(folder, path, flags), [=] { record(FileCall::Kind::removed, kernelName(folder, path)); });
}

int rmdir(char const* path) noexcept
{
    static auto const real = next<int (*)(char const*)>("rmdir");
    return observed(real(path), [path] { record(FileCall::Kind::removed, kernelName(AT_FDCWD, path)); });
}

int remove(char const* path) noexcept
{
    static auto const real = next<int (*)(char const*)>("remove");
    return observed(real(path), [path] { record(FileCall::Kind::removed, kernelName(AT_FDCWD, path)); });
}

// Unlike the wrappers above, this and fdatasync are not noexcept, matching the C library's
// declarations, since both are thread cancellation points.
int fsync(int fd)
{
    static auto const real = next<int (*)(int)>("fsync");
    return tavras::test::synchronising(fd, real);
}

int fdatasync(int fd)
{
    static auto const real = next<int (*)(int)>("fdatasync");
    return tavras::test::synchronising(fd, real);
}

}
