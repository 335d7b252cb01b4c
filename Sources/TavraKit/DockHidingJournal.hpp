#pragma once

#include "TavraKit/DockHiding.hpp"
#include "TavraKit/DockRestart.hpp"
#include "TavraKit/DockShrink.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavras {

class DockHideStanding;

// The file that keeps the person's own Dock values across a quit, a crash
// or a power loss: "DockHidden.json" with a backup copy beside it. Every
// write is atomic and synchronised; the app and the guard share it.
struct DockHidingJournal {
    // The file system's "unknown write error" (code 512), without details.
    class WriteError : public std::runtime_error {
    public:
        WriteError() : std::runtime_error("The file couldn’t be saved.") { }
        static constexpr int code = 512;
    };

    // Every touch of the Mac by the restore and settle protocol.
    struct System {
        std::function<DockHiding::Current()> current;
        std::function<DockShrink::Current()> shrinkNow;
        std::function<std::optional<DockProcess>()> runningDock;
        std::function<std::optional<DockProcess>(std::int32_t)> dock;
        std::function<std::optional<int>()> minimisedWindows;
        std::function<void(DockCommand const&)> execute;
        // True when the script ran successfully.
        std::function<bool(std::string const&)> script;
        // Refused (deferred) while windows are minimised or cannot be listed.
        std::function<DockRestart::Outcome()> restart;
        // True when the Dock then shows.
        std::function<bool()> pressHidingShortcut;
        // Goes ahead even with windows minimised; they are put back.
        std::function<DockRestart::Outcome()> restartAnyway;
        std::function<void()> beforeOwedRestart;
        std::function<std::optional<bool>()> liveAutoHide;
        std::function<bool(DockProcess const&)> oweRestartWhenNobodyWatches = [](DockProcess const&) { return false; };
        std::function<bool()> settingsReadable = [] { return true; };

        // A new value on each call.
        static System live();
        // For an app that is quitting: minimised windows count as none when
        // they can be listed (the keeper puts them back), and the restart
        // goes ahead with them; after tile lists were written the Dock is
        // killed without being asked to quit.
        static System quitting(bool tilesWritten);
    };

    std::filesystem::path url;

    // "DockHidden.json" in the support folder.
    static DockHidingJournal standard();

    std::filesystem::path backupURL() const;
    static std::filesystem::path temporaryURL(std::filesystem::path const& target);

    // The journal, else its backup; nothing when neither decodes.
    std::optional<DockHiding::Record> read() const;
    // Throws the folder's error (std::system_error) or WriteError; a
    // backup that cannot be written is left for the next write.
    void write(DockHiding::Record const& record) const;
    // The backup first: an interruption leaves the journal, never a lone
    // backup. Both are gone for good when it returns.
    void remove() const;

    // Temporary file beside the target (mode 0644), one write, fsync,
    // rename, the folder synchronised; first removes the temporaries of
    // writers no longer running. Throws WriteError.
    static void writeThrough(std::string_view data, std::filesystem::path const& url);

    // Makes the caller the owner: a fresh journal from the Dock's values
    // now, the own journal adopted, or a dead owner's taken over; nothing
    // when the write failed or another live copy of the app owns it, and
    // nothing where neither file decodes and one of them exists but cannot
    // be read, since it may hold the person's own values.
    std::optional<DockHiding::Record> claim(std::int32_t pid, std::optional<platform::Date> ownLaunch, std::function<DockHiding::Current()> const& current, std::function<bool(std::int32_t)> const& isLiveTavras, platform::Date now) const;
    std::optional<DockHiding::Record> claimAgain(std::int32_t pid, DockHideStanding const& standing, std::optional<platform::Date> ownLaunch, std::function<DockHiding::Current()> const& current, std::function<bool(std::int32_t)> const& isLiveTavras, platform::Date now) const;

    // Puts the person's values back; records an owed restart when one was
    // needed and did not happen. True when all is back, false when
    // something is left, nothing when the journal is not ours or the
    // settings cannot be read.
    std::optional<bool> restore(std::optional<std::int32_t> ownedBy, bool mayRestart, bool dockShown, System const& system) const;
    // Pays an owed restart when it is safe; true while one is still owed.
    bool settle(std::optional<std::int32_t> ownedBy, bool mayRestart, System const& system) const;
    // Removes the journal only while it holds exactly this record.
    void removeIfStill(DockHiding::Record const& record) const;
    // The product's values replaced in the preferences directly: no
    // commands, scripts or restarts; the journal is left as it is.
    void putSettingsBackAtOnce(std::optional<std::int32_t> ownedBy) const;
    // Shows a Dock that owes a restart without restarting it.
    bool showOwedDockLive(std::optional<std::int32_t> ownedBy, System const& system) const;

    bool operator==(DockHidingJournal const&) const = default;
};

}
