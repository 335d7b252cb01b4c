/*
 * Reads and writes the Dock's preference domain through a pair of functions, and keeps edits that
 * must wait in a property list file. save() stores the old and new values together, so that a
 * later pass can tell whether each edit still applies. writeBeforeRestart() is that pass: it reads
 * the domain, picks the values to write with stillToWrite(), writes them and only then removes the
 * file.
 */
#include "TavraKit/MacDockHeldEdits.hpp"

#include "Platform/Files.hpp"
#include "Platform/Preferences.hpp"
#include "TavraKit/DockCommand.hpp"
#include "TavraKit/MacDockEdits.hpp"
#include "TavraKit/SupportFolder.hpp"

namespace tavras {

using platform::PropertyList;

MacDockStore MacDockStore::live()
{
    return {
        .read = [] {
            platform::Preferences preferences;
            preferences.synchronize(DockCommands::domain);
            return preferences.copyMultiple(DockCommands::domain);
        },
        .write = [](PropertyList::Dictionary const& values) {
            platform::Preferences preferences;
            for (auto const& [key, value] : values)
                preferences.setValue(key, value, DockCommands::domain);
            if (preferences.synchronize(DockCommands::domain))
                return true;
            // The held file keeps them: waiting here, they would reach the
            // domain at some later write, maybe while a Dock runs that then
            // writes its own lists over them.
            for (auto const& [key, value] : values)
                preferences.withdraw(key, DockCommands::domain);
            return false;
        },
    };
}

MacDockHeldEdits MacDockHeldEdits::standard()
{
    return { platform::applicationSupportFolder() / (std::string(SupportFolder::name()) + "/MacDockHeld.plist") };
}

void MacDockHeldEdits::save(Dictionary const& before, Dictionary const& after) const
{
    PropertyList::Dictionary held;
    held["before"] = before;
    held["after"] = after;
    auto const bytes = PropertyList(std::move(held)).serialized(PropertyList::Format::binary);
    // The folder has to exist before the write; the atomic write then means a reader finds the old
    // file or the new one, not half of one.
    platform::createFolder(url.parent_path());
    platform::writeAtomically(url, bytes);
}

void MacDockHeldEdits::remove() const
{
    // The error code overload does not throw, so a file already gone or one that cannot be removed
    // passes silently.
    std::error_code ignored;
    std::filesystem::remove(url, ignored);
}

MacDockHeldEdits::Dictionary MacDockHeldEdits::stillToWrite(Dictionary const& before, Dictionary const& after, Dictionary const& current)
{
    auto const valueAt = [](Dictionary const& d, std::string const& key) -> std::optional<PropertyList> {
        auto found = d.find(key);
        return found == d.end() ? std::nullopt : std::optional<PropertyList>(found->second);
    };
    Dictionary result;
    for (auto const& [key, value] : after) {
        auto const now = valueAt(current, key);
        // With A before and B after, a key showing A is written. One showing B already has the
        // edit, and one showing C was changed since, so both are left alone.
        if (MacDockEdits::same(key, now, valueAt(before, key)) && !MacDockEdits::same(key, now, value))
            result.insert_or_assign(key, value);
    }
    return result;
}

std::optional<MacDockHeldEdits::Dictionary> MacDockHeldEdits::stillToWrite(Dictionary const& current) const
{
    std::optional<PropertyList> held;
    try {
        held = PropertyList::readFile(url);
    } catch (platform::PropertyListError const&) {
        return std::nullopt;
    }
    if (!held || !held->dictionary())
        return std::nullopt;
    // A missing or malformed part counts as empty: without "after" there is nothing to write, and
    // without "before" each key is taken to have been absent.
    auto const part = [&](std::string_view key) {
        auto const* value = held->find(key);
        return value && value->dictionary() ? *value->dictionary() : Dictionary {};
    };
    return stillToWrite(part("before"), part("after"), current);
}

bool MacDockHeldEdits::writeBeforeRestart(MacDockStore const& store) const
{
    auto const toWrite = stillToWrite(store.read());
    if (!toWrite)
        return false;
    // When nothing applies any more the write is skipped but the stale file still goes. A failed
    // write returns before remove(), which keeps the edits for another try.
    if (!toWrite->empty() && !store.write(*toWrite))
        return false;
    remove();
    return !toWrite->empty();
}

}
