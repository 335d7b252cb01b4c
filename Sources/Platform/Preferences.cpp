/*
 * Keeps per-domain key/value settings in property-list files, with a cache shared by the whole
 * process. Reads go through `currentDomain`, which rereads a file only when its stamp changed, and
 * then lay the waiting writes over the result. Writes first gather in `waiting`; a synchronisation
 * takes the file lock, reads the file afresh, merges the waiting keys in, writes it out and only
 * then forgets them. The cache hangs on no object: it is keyed by file path, and whoever touches
 * it must hold `domainsLock`.
 */
#include "Platform/Preferences.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavras::platform {

namespace fs = std::filesystem;

namespace {

// What identifies one version of a file: an atomic replacement changes the
// inode, a write in place the time or size.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;

    static FileStamp of(fs::path const& file)
    {
        // A failed stat gives the default stamp, so two looks at a missing file compare equal and
        // its creation shows as a change.
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0)
            return {};
        // Nanoseconds in one number, so that two writes within a second can differ: 2 s and 5 ns
        // become 2000000005.
        return { true, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec };
    }

    bool operator==(FileStamp const&) const = default;
};

struct Domain {
    bool loaded = false;
    // The file's version that `values` holds, and its former JSON file's.
    FileStamp stamp;
    FileStamp formerStamp;
    PropertyList::Dictionary values;
    // Keys written and not yet synchronised; nothing means removed.
    std::map<std::string, std::optional<PropertyList>, std::less<>> waiting;

    // The waiting writes win over the file: values {b: 2, c: 3} with a = 1 and a removal of b
    // waiting give {a: 1, c: 3}. Works on a copy, so `values` stays what the file held.
    PropertyList::Dictionary view() const
    {
        auto result = values;
        for (auto const& [key, value] : waiting) {
            if (value)
                result.insert_or_assign(key, *value);
            else
                result.erase(key);
        }
        return result;
    }
};

fs::path formerFile(fs::path plistFile)
{
    // Only the last extension is exchanged: "org.example.app.plist" becomes
    // "org.example.app.json".
    return plistFile.replace_extension(".json");
}

// Not recursive: a function that runs with it held, such as `currentDomain` or `synchronizeHeld`,
// must not take it again.
std::mutex& domainsLock()
{
    static std::mutex lock;
    return lock;
}

// Entries are never erased, and a map's references survive insertions, so a `Domain&` stays valid
// while other domains are added.
std::map<fs::path, Domain>& domains()
{
    static std::map<fs::path, Domain> all;
    return all;
}

// Nothing stands for a value with no counterpart here, such as null. Containers drop such items
// rather than fail, so [1, null, 2] becomes a list of two.
std::optional<PropertyList> fromJson(Json const& json)
{
    if (json.is_boolean())
        return PropertyList(json.get<bool>());
    // Must come before the general number test, which integers pass too: 3 stays an integer, 3.5
    // becomes a double.
    if (json.is_number_integer())
        return PropertyList(json.get<std::int64_t>());
    if (json.is_number())
        return PropertyList(json.get<double>());
    if (json.is_string())
        return PropertyList(json.get<std::string>());
    if (json.is_array()) {
        PropertyList::Array items;
        for (auto const& item : json) {
            if (auto value = fromJson(item))
                items.push_back(std::move(*value));
        }
        return PropertyList(std::move(items));
    }
    if (json.is_object()) {
        PropertyList::Dictionary members;
        for (auto const& [key, item] : json.items()) {
            if (auto value = fromJson(item))
                members.insert_or_assign(key, std::move(*value));
        }
        return PropertyList(std::move(members));
    }
    return std::nullopt;
}

PropertyList::Dictionary formerJsonDomain(fs::path const& plistFile)
{
    auto text = readFileToWriteOver(formerFile(plistFile));
    if (!text)
        return {};
    try {
        auto json = parseJson(*text);
        if (!json.is_object())
            return {};
        // An object always converts to a dictionary, so both dereferences hold once the root is
        // checked. The result is copied out before the temporary ends.
        return *fromJson(json)->dictionary();
    } catch (DecodingError const&) {
        return {};
    }
}

// Serialises the read-merge-write of one domain between processes: the
// Dock's exit write and a preference command may meet.
class FileLock {
public:
    explicit FileLock(fs::path const& file)
    {
        // The write says why when the folder cannot be made.
        try {
            createFolder(file.parent_path());
        } catch (std::system_error const&) {
        }
        // The lock is on a file of its own, because replacing the property list gives it a new
        // inode, and a lock on the old one would no longer keep out a process that opens the new.
        auto lockFile = file.parent_path() / ("." + file.filename().string() + ".lock");
        m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~FileLock()
    {
        // Closing the descriptor releases the lock. The lock file itself stays, so that every
        // process locks the same inode.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(FileLock const&) = delete;
    FileLock& operator=(FileLock const&) = delete;

private:
    int m_fd = -1;
};

// The domain with the file as it is now: another process's write is seen
// at once, as the Mac's preference daemon passes it on.
Domain& currentDomain(fs::path const& file)
{
    auto& domain = domains()[file];
    // Both stamps are taken before the read. If the file changes in between, the older stamp is
    // kept and the next call reads again; stamped afterwards, the change would go unnoticed.
    auto const stamp = FileStamp::of(file);
    auto const formerStamp = FileStamp::of(formerFile(file));
    if (!domain.loaded || stamp != domain.stamp || formerStamp != domain.formerStamp) {
        domain.values = Preferences::readDomainFile(file);
        domain.stamp = stamp;
        domain.formerStamp = formerStamp;
        domain.loaded = true;
    }
    return domain;
}

}

namespace {

// The domain to merge writes into. A damaged file is replaced, as the
// system's store replaces one; one that cannot be read throws
// std::system_error, and one that holds a list that is well-formed but
// beyond what a value here keeps, which a write would lose,
// PropertyListBeyondLimits.
PropertyList::Dictionary domainToWriteOver(fs::path const& plistFile)
{
    auto const bytes = readFileToWriteOver(plistFile);
    // The JSON file counts only while there is no property list. The first write carries its keys
    // over, and from then on the new file hides it.
    if (!bytes)
        return formerJsonDomain(plistFile);
    try {
        auto list = PropertyList::parse(*bytes);
        if (auto* values = list.dictionary())
            return std::move(*values);
    } catch (PropertyListBeyondLimits const&) {
        // Caught ahead of the general error, which would otherwise treat the list as damaged and
        // let it be replaced.
        throw;
    } catch (PropertyListError const&) {
    }
    return {};
}

// synchronizeOrThrow with the domains' lock held.
void synchronizeHeld(fs::path const& path)
{
    auto& loaded = domains()[path];
    if (!loaded.waiting.empty()) {
        FileLock fileLock(path);
        // Read under the file lock rather than taken from the cache, so keys another process wrote
        // meanwhile survive the merge.
        auto values = domainToWriteOver(path);
        for (auto const& [key, value] : loaded.waiting) {
            if (value)
                values.insert_or_assign(key, *value);
            else
                values.erase(key);
        }
        PropertyList(std::move(values)).writeFile(path);
        // Only after the write has succeeded: a throw above leaves every waiting key for the next
        // attempt.
        loaded.waiting.clear();
    }
    // Refreshes the cache from what was just written, or, with nothing waiting, picks up changes
    // made by others.
    currentDomain(path);
}

}

// Takes no lock, since `currentDomain` calls it with the domains' lock held. Failures that must
// stop a write read as an empty dictionary here.
PropertyList::Dictionary Preferences::readDomainFile(fs::path const& plistFile)
{
    try {
        return domainToWriteOver(plistFile);
    } catch (std::system_error const&) {
    } catch (PropertyListBeyondLimits const&) {
    }
    return {};
}

fs::path Preferences::defaultFolder()
{
    // A variable set to an empty string counts as unset, here and for the next one.
    if (char const* folder = std::getenv("TAVRAS_DEFAULTS_FOLDER"); folder && *folder)
        return folder;
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "tavras" / "Preferences";
    char const* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".config" / "tavras" / "Preferences";
}

Preferences::Preferences(fs::path folder)
    : m_folder(std::move(folder))
{
}

fs::path Preferences::file(std::string_view domain) const
{
    std::string name(domain);
    // Appended as text, since replacing the extension would turn "org.example.app" into
    // "org.example.plist".
    name += ".plist";
    return m_folder / name;
}

std::optional<PropertyList> Preferences::copyValue(std::string_view key, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto const values = currentDomain(file(domain)).view();
    auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void Preferences::setValue(std::string_view key, std::optional<PropertyList> value, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    // Touches no file. A second write to the same key replaces the first, and a removal is kept as
    // an entry holding nothing, so that the merge knows to erase the key.
    domains()[file(domain)].waiting.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::withdraw(std::string_view key, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto& waiting = domains()[file(domain)].waiting;
    if (auto found = waiting.find(key); found != waiting.end())
        waiting.erase(found);
}

void Preferences::synchronizeOrThrow(std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    synchronizeHeld(file(domain));
}

void Preferences::writeValue(std::string_view key, std::optional<PropertyList> value, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto const path = file(domain);
    auto& waiting = domains()[path].waiting;
    // Two layers: the outer is empty when no write was waiting, the inner when the waiting write
    // was a removal. Flattened, a failed write would lose an earlier removal.
    std::optional<std::optional<PropertyList>> before;
    if (auto found = waiting.find(key); found != waiting.end())
        before = found->second;
    waiting.insert_or_assign(std::string(key), std::move(value));
    try {
        // Writes everything waiting in the domain, not just this key. On failure only this key is
        // put back; the others go on waiting.
        synchronizeHeld(path);
    } catch (...) {
        // Waiting, the value would reach the file at some later write in
        // this process, perhaps over what another process wrote since.
        if (before)
            waiting.insert_or_assign(std::string(key), std::move(*before));
        else if (auto found = waiting.find(key); found != waiting.end())
            waiting.erase(found);
        throw;
    }
}

bool Preferences::synchronize(std::string_view domain, std::string* reason) const
{
    try {
        synchronizeOrThrow(domain);
        return true;
    } catch (std::exception const& failure) {
        if (reason)
            *reason = failure.what();
    }
    return false;
}

std::optional<std::vector<std::string>> Preferences::copyKeyList(std::string_view domain) const
{
    auto const path = file(domain);
    std::error_code error;
    // A missing file is no failure: the list then comes from the former JSON file and the waiting
    // writes, and may be empty.
    if (fs::exists(path, error) && ::access(path.c_str(), R_OK) != 0)
        return std::nullopt;
    std::lock_guard guard(domainsLock());
    std::vector<std::string> keys;
    for (auto const& [key, value] : currentDomain(path).view())
        keys.push_back(key);
    return keys;
}

PropertyList::Dictionary Preferences::copyMultiple(std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    // The copy is made under the lock, so the caller gets one consistent state that later writes
    // do not alter.
    return currentDomain(file(domain)).view();
}

}
