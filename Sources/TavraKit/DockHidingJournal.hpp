#pragma once

#include "TavraKit/DockHiding.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tavras {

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
    // backup.
    void remove() const;

    // Temporary file beside the target (mode 0644), one write, fsync,
    // rename. Throws WriteError.
    static void writeThrough(std::string_view data, std::filesystem::path const& url);

    bool operator==(DockHidingJournal const&) const = default;
};

}
