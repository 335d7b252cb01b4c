#pragma once

#include "Platform/EnumTable.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// What happened to each folder while folder icons were changed or put back,
// and the one paragraph that explains what went wrong.
struct FolderIconReport {
    enum class Outcome { changed, alreadySet, keptOwnIcon, notAPlainFolder, needsAccess, failed, iconUnavailable, restoreFailed, restored };

    struct Entry {
        std::string path;
        Outcome outcome = Outcome::changed;

        bool operator==(Entry const&) const = default;
    };

    std::vector<Entry> entries {};
    std::optional<std::string> iconProblem {};

    // The home folder's folders that lie behind the privacy permission.
    static constexpr std::array<std::string_view, 3> protectedFolderNames { "Desktop", "Documents", "Downloads" };
    static constexpr std::string_view privacySettingsHint = "System Settings \u203a Privacy & Security \u203a Files and Folders";

    void add(std::string path, Outcome outcome);
    std::vector<std::string> paths(Outcome outcome) const;
    bool isWorthRetrying() const;
    bool needsAccess() const;
    // Nothing when there is nothing to say.
    std::optional<std::string> problem(std::string_view home) const;

    bool operator==(FolderIconReport const&) const = default;
};

constexpr platform::EnumTable<FolderIconReport::Outcome, 9> storedTexts(FolderIconReport::Outcome)
{
    using enum FolderIconReport::Outcome;
    return { "Outcome",
        { {
            { changed, "changed" },
            { alreadySet, "alreadySet" },
            { keptOwnIcon, "keptOwnIcon" },
            { notAPlainFolder, "notAPlainFolder" },
            { needsAccess, "needsAccess" },
            { failed, "failed" },
            { iconUnavailable, "iconUnavailable" },
            { restoreFailed, "restoreFailed" },
            { restored, "restored" },
        } } };
}

}
