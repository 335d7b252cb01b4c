#pragma once

#include "Platform/PropertyList.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

// The per-user preference domains: one property-list file
// "<domain>.plist" per domain in one folder. Reads see the file as it is
// now (another process's write at once, as the Mac's preference daemon
// passes it on), overlaid with this process's writes that wait for
// `synchronize`, which merges them into the file under a lock file beside
// it. The waiting writes are shared by every Preferences of the same folder
// in the process, and guarded by a lock.
class Preferences {
public:
    // The domain every application reads.
    static constexpr std::string_view globalDomain = ".GlobalPreferences";

    // $TAVRAS_DEFAULTS_FOLDER when set, so tests and tools can point it
    // elsewhere; otherwise "tavras/Preferences" in the user's configuration
    // folder ($XDG_CONFIG_HOME, else ~/.config).
    static std::filesystem::path defaultFolder();

    explicit Preferences(std::filesystem::path folder = defaultFolder());

    std::filesystem::path const& folder() const { return m_folder; }
    std::filesystem::path file(std::string_view domain) const;

    std::optional<PropertyList> copyValue(std::string_view key, std::string_view domain) const;
    // Nothing removes the key.
    void setValue(std::string_view key, std::optional<PropertyList> value, std::string_view domain) const;
    // Drops the key's waiting write, for a writer that keeps what it could
    // not write elsewhere: no later synchronisation writes it behind its
    // back.
    void withdraw(std::string_view key, std::string_view domain) const;
    // Writes the waiting values into the file as it is now, every other key
    // as it was. A file that was read and holds no property list is
    // replaced. On failure the writes stay waiting, the file stays as it
    // was, and this throws std::system_error with the cause of the step
    // that failed (a file that exists and cannot be read is never written
    // over), or PropertyListError where a property list was refused: the
    // file holds a list beyond what is kept (PropertyListBeyondLimits),
    // which a write would lose, or a waiting value no list holds, such as
    // text that is not UTF-8.
    void synchronizeOrThrow(std::string_view domain) const;
    // The same, answering false with what was thrown in `reason`.
    bool synchronize(std::string_view domain, std::string* reason = nullptr) const;
    // setValue and synchronizeOrThrow as one step, for a writer that keeps
    // nothing of a write that failed: then the key's waiting write is as it
    // was before (another writer's, or none), and this throws as
    // synchronizeOrThrow does.
    void writeValue(std::string_view key, std::optional<PropertyList> value, std::string_view domain) const;
    // Nothing when the domain's file exists but cannot be read.
    std::optional<std::vector<std::string>> copyKeyList(std::string_view domain) const;
    PropertyList::Dictionary copyMultiple(std::string_view domain) const;

    // A domain's file as it is now, without waiting writes: a
    // missing, unreadable or damaged file, one whose root is no
    // dictionary or one beyond what is kept reads as empty. A domain kept as "<domain>.json" by
    // earlier versions is read from there until its first write.
    static PropertyList::Dictionary readDomainFile(std::filesystem::path const& plistFile);

private:
    std::filesystem::path m_folder;
};

}
