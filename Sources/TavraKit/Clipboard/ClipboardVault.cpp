#include "TavraKit/Clipboard/ClipboardVault.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "Platform/PropertyList.hpp"
#include "Platform/Seal.hpp"
#include "Platform/UUID.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace tavras {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> encodedItems(ClipboardVault::Items const& items)
{
    try {
        platform::PropertyList::Array array;
        for (auto const& item : items) {
            platform::PropertyList::Dictionary dictionary;
            for (auto const& [type, bytes] : item)
                dictionary.emplace(type, platform::PropertyList::Data { bytes });
            array.emplace_back(std::move(dictionary));
        }
        return platform::PropertyList(std::move(array)).serialized(platform::PropertyList::Format::binary);
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

std::optional<ClipboardVault::Items> decodedItems(std::string const& bytes)
{
    try {
        auto const list = platform::PropertyList::parse(bytes);
        auto const* array = list.array();
        if (!array)
            return std::nullopt;
        ClipboardVault::Items items;
        for (auto const& element : *array) {
            auto const* dictionary = element.dictionary();
            if (!dictionary)
                return std::nullopt;
            std::map<std::string, std::string> item;
            for (auto const& [type, value] : *dictionary) {
                auto const* data = value.data();
                if (!data)
                    return std::nullopt;
                item.emplace(type, data->bytes);
            }
            items.push_back(std::move(item));
        }
        return items;
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

}

std::optional<std::pair<ClipboardVault, ClipboardHistory>> ClipboardVault::openForUpkeep(fs::path const& folder, ClipboardKeyStore const& keys)
{
    removeEndedWritersTemporaries(folder);
    if (!hasStoredHistory(folder))
        return std::nullopt;
    auto opened = openReadingHistory(folder, keys, false);
    if (!opened) {
        // A key store that holds no key means the files can never be opened
        // again; one that cannot answer, or holds some key, leaves them.
        if (keys.load().kind == ClipboardKeyLookup::Kind::missing)
            eraseFiles(folder);
        return std::nullopt;
    }
    auto& [vault, readWhileOpening] = *opened;
    auto history = readWhileOpening ? std::move(readWhileOpening) : vault.loadHistory();
    if (!history) {
        vault.destroy();
        return std::nullopt;
    }
    return std::pair { std::move(vault), std::move(*history) };
}

ClipboardVault::ClipboardVault(std::string key, ClipboardKeyStore keys, fs::path folder)
    : m_key(std::move(key))
    , m_keys(std::move(keys))
    , m_folder(std::move(folder))
{
}

std::optional<ClipboardVault> ClipboardVault::open(fs::path folder, ClipboardKeyStore keys, bool create)
{
    auto opened = openReadingHistory(std::move(folder), std::move(keys), create);
    if (!opened)
        return std::nullopt;
    return std::move(opened->first);
}

std::optional<std::pair<ClipboardVault, std::optional<ClipboardHistory>>> ClipboardVault::openReadingHistory(fs::path folder, ClipboardKeyStore keys, bool create)
{
    auto const lookup = keys.load();
    if (lookup.kind == ClipboardKeyLookup::Kind::unavailable)
        return std::nullopt;
    std::string key;
    if (lookup.kind == ClipboardKeyLookup::Kind::found && lookup.bytes.size() == platform::Seal::keySize) {
        key = lookup.bytes;
    } else {
        if (!create)
            return std::nullopt;
        auto fresh = platform::Seal::randomBytes(platform::Seal::keySize);
        if (!fresh || !keys.save(*fresh))
            return std::nullopt;
        key = std::move(*fresh);
        eraseFiles(folder);
    }
    ClipboardVault vault(key, std::move(keys), std::move(folder));
    auto const staging = vault.settleRekey([&] { return ClipboardKeyLookup::found(key); }, true);
    vault.makeFolders();
    std::optional<ClipboardHistory> history;
    if (staging != Staging::undecided)
        history = vault.removeLeftovers();
    return std::pair { std::move(vault), std::move(history) };
}

void ClipboardVault::removeEndedWritersTemporaries(fs::path const& folder)
{
    platform::removeEndedWritersTemporariesIn(folder);
    platform::removeEndedWritersTemporariesIn(folder / itemsName);
}

// A killed save leaves its temporary, sealed under the key, and a killed
// removal or a save of items whose history never followed leaves an item
// file that no history lists: all of them would still open.
std::optional<ClipboardHistory> ClipboardVault::removeLeftovers() const
{
    removeEndedWritersTemporaries(m_folder);
    if (auto history = loadHistory()) {
        std::set<std::string> listed;
        for (auto const& entry : history->entries)
            listed.insert(entry.id);
        removeItemsNotIn(listed);
        return history;
    }
    // A history that is there and cannot be opened says nothing of its items.
    std::error_code error;
    if (!fs::exists(m_folder / historyName, error) && !error)
        removeItemsNotIn({});
    return std::nullopt;
}

bool ClipboardVault::makeFolders() const
{
    try {
        platform::createFolder(m_folder / itemsName, platform::FileProtection::privateStore);
    } catch (std::system_error const&) {
        return false;
    }
    ::chmod((m_folder / itemsName).c_str(), 0700);
    ::chmod(m_folder.c_str(), 0700);
    return true;
}

std::optional<fs::path> ClipboardVault::itemPath(std::string_view id) const
{
    // Only a UUID reaches a path: no id can name another file.
    if (!platform::isUUIDText(id))
        return std::nullopt;
    return m_folder / itemsName / (std::string(id) + ".sealed");
}

bool ClipboardVault::sealInto(fs::path const& path, std::string_view plaintext) const
{
    auto const blob = platform::Seal::seal(m_key, plaintext);
    if (!blob)
        return false;
    try {
        platform::writeAtomically(path, *blob, platform::FileProtection::privateStore);
    } catch (std::system_error const&) {
        return false;
    }
    return ::chmod(path.c_str(), 0600) == 0;
}

std::optional<std::string> ClipboardVault::openFile(fs::path const& path) const
{
    auto const blob = platform::readFile(path);
    if (!blob)
        return std::nullopt;
    return platform::Seal::open(m_key, *blob);
}

std::optional<ClipboardHistory> ClipboardVault::loadHistory() const
{
    auto const plaintext = openFile(m_folder / historyName);
    if (!plaintext)
        return std::nullopt;
    try {
        return platform::decodeJson<ClipboardHistory>(*plaintext);
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

bool ClipboardVault::save(ClipboardHistory const& history) const
{
    std::string json;
    try {
        json = platform::encodeJson(history);
    } catch (std::exception const&) {
        return false;
    }
    return sealInto(m_folder / historyName, json);
}

std::optional<ClipboardVault::Items> ClipboardVault::loadItems(std::string_view id) const
{
    auto const path = itemPath(id);
    if (!path)
        return std::nullopt;
    auto const plaintext = openFile(*path);
    if (!plaintext)
        return std::nullopt;
    return decodedItems(*plaintext);
}

bool ClipboardVault::saveItems(Items const& items, std::string_view id) const
{
    auto const path = itemPath(id);
    if (!path)
        return false;
    auto const plaintext = encodedItems(items);
    return plaintext && sealInto(*path, *plaintext);
}

void ClipboardVault::removeItems(std::vector<std::string> const& ids) const
{
    std::vector<fs::path> paths;
    for (auto const& id : ids) {
        if (auto path = itemPath(id))
            paths.push_back(std::move(*path));
    }
    std::error_code ignored;
    platform::removeForGood(paths, ignored);
}

void ClipboardVault::removeItemsNotIn(std::set<std::string> const& ids) const
{
    std::vector<std::string> strays;
    std::error_code error;
    for (fs::directory_iterator it(m_folder / itemsName, error), end; !error && it != end; it.increment(error)) {
        auto const stem = it->path().stem().string();
        if (!ids.contains(stem))
            strays.push_back(stem);
    }
    removeItems(strays);
}

// The kept history and items are sealed under the new key into a folder of
// their own first; saving the key is the point of no return, after which
// the sealed files move into place. Until then the old store is untouched,
// and from then on opening the store finishes the move. Whether the point
// was passed is read from the key store, never taken from the answer of its
// save, which can be wrong either way (a key written and then not read
// back): while the key store cannot say, the staged files wait. A key that
// is in place although its save answered false may not be there for good
// (its folder not synchronised): the staged files wait for the next
// opening then too.
bool ClipboardVault::rekey(ClipboardHistory const& keeping)
{
    if (settleRekey([&] { return m_keys.load(); }, true) == Staging::undecided)
        return false;
    std::vector<std::pair<std::string, Items>> kept;
    for (auto const& entry : keeping.entries) {
        if (auto items = loadItems(entry.id))
            kept.emplace_back(entry.id, std::move(*items));
    }
    auto fresh = platform::Seal::randomBytes(platform::Seal::keySize);
    if (!fresh)
        return false;
    auto const staged = m_folder / rekeyName;
    ClipboardVault next(*fresh, m_keys, staged);
    bool sealed = next.makeFolders();
    for (auto const& [id, items] : kept)
        sealed = sealed && next.saveItems(items, id);
    sealed = sealed && next.save(keeping);
    if (!sealed) {
        std::error_code ignored;
        platform::removeForGood({ staged }, ignored);
        return false;
    }
    bool const saved = m_keys.save(*fresh);
    return settleRekey([&] { return m_keys.load(); }, saved) == Staging::adopted;
}

ClipboardVault::Staging ClipboardVault::settleRekey(std::function<ClipboardKeyLookup()> const& keyInPlace, bool adoptable)
{
    auto const staged = m_folder / rekeyName;
    std::error_code error;
    if (!fs::exists(staged, error))
        return error ? Staging::undecided : Staging::none;
    auto const inPlace = keyInPlace();
    if (inPlace.kind == ClipboardKeyLookup::Kind::unavailable)
        return Staging::undecided;
    auto const blob = platform::readFile(staged / historyName, error);
    // A staged history that is there and cannot be read says nothing.
    if (!blob && error != std::errc::no_such_file_or_directory)
        return Staging::undecided;
    // Only the key saved at the point of no return opens the staged
    // history; with any other key the re-key never got that far.
    if (blob && inPlace.kind == ClipboardKeyLookup::Kind::found && platform::Seal::open(inPlace.bytes, *blob)) {
        if (!adoptable)
            return Staging::undecided;
        m_key = inPlace.bytes;
        return moveStagedIntoPlace() ? Staging::adopted : Staging::undecided;
    }
    platform::removeForGood({ staged }, error);
    return Staging::none;
}

// Every step can be repeated after a kill: the staged Items folder, while it
// is there, replaces the store's, and the staged history is moved last.
bool ClipboardVault::moveStagedIntoPlace() const
{
    auto const staged = m_folder / rekeyName;
    std::error_code error;
    if (fs::exists(staged / itemsName, error)) {
        platform::removeForGood({ m_folder / itemsName }, error);
        if (!error)
            fs::rename(staged / itemsName, m_folder / itemsName, error);
    }
    if (!error)
        fs::rename(staged / historyName, m_folder / historyName, error);
    if (error)
        return false;
    try {
        platform::synchroniseFolder(m_folder);
    } catch (std::system_error const&) {
        return false;
    }
    platform::removeForGood({ staged }, error);
    return true;
}

void ClipboardVault::destroy()
{
    eraseFiles(m_folder);
    m_keys.erase();
}

bool ClipboardVault::hasStoredHistory(fs::path const& folder)
{
    std::error_code error;
    return fs::exists(folder / historyName, error);
}

void ClipboardVault::eraseFiles(fs::path const& folder)
{
    std::error_code ignored;
    platform::removeForGood({ folder / historyName, folder / itemsName, folder / rekeyName }, ignored);
}

void ClipboardVault::expireUnopened(fs::path const& folder, std::optional<double> forgetAfter, platform::Date now)
{
    if (!forgetAfter || !hasStoredHistory(folder))
        return;
    std::optional<platform::Date> newest;
    auto consider = [&](fs::path const& path) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return;
        auto const date = platform::Date::fromUnixTime(static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9);
        if (!newest || date > *newest)
            newest = date;
    };
    consider(folder / historyName);
    std::error_code error;
    for (fs::directory_iterator it(folder / itemsName, error), end; !error && it != end; it.increment(error))
        consider(it->path());
    if (newest && now.secondsSince(*newest) > *forgetAfter)
        eraseFiles(folder);
}

void ClipboardVault::applyRetention(fs::path const& folder, ClipboardKeyStore const& keys, std::optional<double> forgetAfter, bool clearing, platform::Date now)
{
    auto opened = openForUpkeep(folder, keys);
    if (!opened)
        return;
    auto& [vault, history] = *opened;
    auto removed = history.forget(forgetAfter, now);
    if (clearing) {
        auto const cleared = history.clear(true);
        removed.insert(removed.end(), cleared.begin(), cleared.end());
        // The re-key leaves no item file of a removed entry, and one that
        // fails leaves the store whole, to be cleared another time.
        if (!removed.empty())
            vault.rekey(history);
        return;
    }
    if (!removed.empty()) {
        vault.removeItems(removed);
        vault.save(history);
    }
}

void ClipboardVault::markQuitCleared(fs::path const& folder)
{
    int const fd = ::open((folder / markerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Whatever the file-creation mask let through.
    ::fchmod(fd, 0600);
    ::close(fd);
}

void ClipboardVault::clearIfLastQuitDidNot(fs::path const& folder, ClipboardKeyStore const& keys, bool clearOnQuit, platform::Date)
{
    std::error_code error;
    bool const marked = fs::exists(folder / markerName, error);
    // A marker that came back after a power cut would pass over a clearing
    // that the last quit owed.
    platform::removeForGood({ folder / markerName }, error);
    if (!clearOnQuit || marked)
        return;
    auto opened = openForUpkeep(folder, keys);
    if (!opened)
        return;
    auto& [vault, history] = *opened;
    if (!history.clear(true).empty())
        vault.rekey(history);
}

}
