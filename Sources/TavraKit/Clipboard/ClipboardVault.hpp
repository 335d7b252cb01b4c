#pragma once

#include "TavraKit/Clipboard/ClipboardHistory.hpp"
#include "TavraKit/Clipboard/ClipboardKeyStore.hpp"

#include "Platform/Date.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// The clipboard history's store folder, kept on disk only sealed
// (AES-256-GCM) under a key that lives in a key store outside the folder.
// Every failure is silent: nothing is logged and no error names the data.
class ClipboardVault {
public:
    // One dictionary per pasteboard item: type identifier to bytes.
    using Items = std::vector<std::map<std::string, std::string>>;

    static constexpr std::string_view historyName = "History.sealed";
    static constexpr std::string_view itemsName = "Items";
    static constexpr std::string_view markerName = "QuitCleared";
    // Where a re-key seals the kept files under the new key before they
    // replace the store's.
    static constexpr std::string_view rekeyName = ".Rekeying";

    // Nothing without a usable key; with `create` a new key may be made,
    // and then files sealed under any earlier key are erased. A re-key
    // that was cut off is finished or undone here, and what killed writers
    // left is removed: their temporaries, and item files no history lists.
    static std::optional<ClipboardVault> open(std::filesystem::path folder, ClipboardKeyStore keys, bool create);

    std::optional<ClipboardHistory> loadHistory() const;
    bool save(ClipboardHistory const&) const;
    std::optional<Items> loadItems(std::string_view id) const;
    bool saveItems(Items const&, std::string_view id) const;
    void removeItems(std::vector<std::string> const& ids) const;
    void removeItemsNotIn(std::set<std::string> const& ids) const;
    // A new key, and the store sealed again with only this history. False
    // leaves the store as it was, or, once the new key may be in place, as
    // the next opening completes it: the key the key store holds decides
    // which, and it is taken at once only when its save answered true.
    bool rekey(ClipboardHistory const& keeping);
    void destroy();

    std::filesystem::path const& folder() const { return m_folder; }

    static bool hasStoredHistory(std::filesystem::path const& folder);
    static void eraseFiles(std::filesystem::path const& folder);
    // Erases a store whose newest file is older than the period, unopened.
    static void expireUnopened(std::filesystem::path const& folder, std::optional<double> forgetAfter, platform::Date now);
    static void applyRetention(std::filesystem::path const& folder, ClipboardKeyStore const& keys, std::optional<double> forgetAfter, bool clearing, platform::Date now);
    static void markQuitCleared(std::filesystem::path const& folder);
    static void clearIfLastQuitDidNot(std::filesystem::path const& folder, ClipboardKeyStore const& keys, bool clearOnQuit, platform::Date now);

private:
    ClipboardVault(std::string key, ClipboardKeyStore keys, std::filesystem::path folder);
    // The vault and its history for retention and quit clearing; on the way,
    // what can never be opened again is erased.
    static std::optional<std::pair<ClipboardVault, ClipboardHistory>> openForUpkeep(std::filesystem::path const& folder, ClipboardKeyStore const& keys);
    // What `open` does, with the history read on the way when leftovers
    // were removed and it could be opened.
    static std::optional<std::pair<ClipboardVault, std::optional<ClipboardHistory>>> openReadingHistory(std::filesystem::path folder, ClipboardKeyStore keys, bool create);

    std::optional<std::filesystem::path> itemPath(std::string_view id) const;
    bool sealInto(std::filesystem::path const& path, std::string_view plaintext) const;
    std::optional<std::string> openFile(std::filesystem::path const& path) const;
    // Whether both folders are there, and durably so where they were made.
    bool makeFolders() const;
    // What became of a re-key that was cut off, or that waits for the key
    // store to say which key it holds. Staged files that the key in place
    // opens wait unless that key may be adopted.
    enum class Staging { none, adopted, undecided };
    Staging settleRekey(std::function<ClipboardKeyLookup()> const& keyInPlace, bool adoptable);
    bool moveStagedIntoPlace() const;
    static void removeEndedWritersTemporaries(std::filesystem::path const& folder);
    // The history, when it was read on the way.
    std::optional<ClipboardHistory> removeLeftovers() const;

    std::string m_key;
    ClipboardKeyStore m_keys;
    std::filesystem::path m_folder;
};

}
