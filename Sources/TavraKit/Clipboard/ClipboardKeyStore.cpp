#include "TavraKit/Clipboard/ClipboardKeyStore.hpp"

#include "Platform/Files.hpp"

#include <sys/stat.h>

#include <system_error>

namespace tavras {

namespace {

// Takes away what `allowed` does not grant, as a private key is kept: a
// folder or file of the key that others could read or replace.
bool tightened(std::filesystem::path const& path, mode_t allowed)
{
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0)
        return false;
    mode_t const mode = facts.st_mode & 07777;
    return (mode & ~allowed) == 0 || ::chmod(path.c_str(), mode & allowed) == 0;
}

}

ClipboardKeyStore ClipboardKeyStore::inFolder(std::filesystem::path folder, std::shared_ptr<FileSettings> settings)
{
    auto const file = folder / "clipboard.key";
    ClipboardKeyStore store;
    store.load = [folder, file, settings] {
        if (settings->unavailable)
            return ClipboardKeyLookup::unavailable();
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            // A folder that cannot be looked into says nothing about the key.
            return error ? ClipboardKeyLookup::unavailable() : ClipboardKeyLookup::missing();
        }
        // A key that cannot be kept private is not used.
        if (!tightened(folder, 0700) || !tightened(file, 0600))
            return ClipboardKeyLookup::unavailable();
        auto bytes = platform::readFile(file);
        if (!bytes)
            return ClipboardKeyLookup::unavailable();
        // Only a key on disk for good is answered: one renamed into place
        // whose folder was not synchronised may give way to the one before
        // at a power cut.
        try {
            platform::synchroniseFolder(folder);
        } catch (std::system_error const&) {
            return ClipboardKeyLookup::unavailable();
        }
        return ClipboardKeyLookup::found(std::move(*bytes));
    };
    store.save = [folder, file, settings](std::string_view bytes) {
        if (settings->refusesSaves || settings->unavailable)
            return false;
        try {
            platform::createFolder(folder, platform::FileProtection::privateStore);
            if (!tightened(folder, 0700))
                return false;
            platform::writeAtomically(file, bytes, platform::FileProtection::privateStore);
        } catch (std::system_error const&) {
            return false;
        }
        auto const back = platform::readFile(file);
        return back && *back == bytes;
    };
    store.erase = [file] {
        std::error_code ignored;
        platform::removeForGood({ file }, ignored);
    };
    return store;
}

ClipboardKeyStore ClipboardKeyStore::live()
{
    return inFolder(platform::applicationSupportFolder() / "com.orlavin.tavras" / "Keys");
}

ClipboardKeyStore CachedKeyStore::wrapping(ClipboardKeyStore base)
{
    struct State {
        ClipboardKeyStore base;
        std::optional<ClipboardKeyLookup> lookup;
    };
    auto state = std::make_shared<State>(State { std::move(base), std::nullopt });
    ClipboardKeyStore cached;
    cached.load = [state] {
        if (!state->lookup)
            state->lookup = state->base.load();
        return *state->lookup;
    };
    cached.save = [state](std::string_view bytes) {
        bool const saved = state->base.save(bytes);
        state->lookup = saved ? ClipboardKeyLookup::found(std::string(bytes)) : ClipboardKeyLookup::unavailable();
        return saved;
    };
    cached.erase = [state] {
        if (state->lookup && state->lookup->kind == ClipboardKeyLookup::Kind::missing)
            return;
        state->base.erase();
        state->lookup = ClipboardKeyLookup::missing();
    };
    return cached;
}

}
