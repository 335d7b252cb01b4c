#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// What the key store holds now.
struct ClipboardKeyLookup {
    enum class Kind { found, missing, unavailable };

    Kind kind = Kind::missing;
    // The raw key, for `found`.
    std::string bytes;

    static ClipboardKeyLookup found(std::string bytes) { return { Kind::found, std::move(bytes) }; }
    static ClipboardKeyLookup missing() { return { Kind::missing, {} }; }
    static ClipboardKeyLookup unavailable() { return { Kind::unavailable, {} }; }

    bool operator==(ClipboardKeyLookup const&) const = default;
};

// Where the clipboard key is kept between runs, outside the store folder.
struct ClipboardKeyStore {
    std::function<ClipboardKeyLookup()> load;
    // True only when later loads return these bytes.
    std::function<bool(std::string_view bytes)> save;
    // Afterwards `load` answers missing.
    std::function<void()> erase;

    // How a file-backed store behaves; tests change it while the store is in use.
    struct FileSettings {
        bool refusesSaves = false;
        bool unavailable = false;
    };
    // The key as 32 raw bytes in `folder`/clipboard.key: folder 0700, file
    // 0600, written atomically; missing when there is no file. Looser modes
    // found are tightened (a key that cannot be is unavailable), and a key
    // is found only once its folder is synchronised.
    static ClipboardKeyStore inFolder(std::filesystem::path folder, std::shared_ptr<FileSettings> settings = std::make_shared<FileSettings>());
    // The file-backed store in the per-user data folder.
    static ClipboardKeyStore live();
};

// Asks the store it wraps at most once until the next save or erase.
namespace CachedKeyStore {

ClipboardKeyStore wrapping(ClipboardKeyStore base);

}

}
