#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras {

// What removing the product takes away and in which order: the Mac is put
// back first, the journals that make that possible go last.
struct UninstallPlan {
    enum class Step { putMacBack, removeLoginItem, removeScreenSaver, resetPermissions, moveAppToTrash, removeFiles, removePreferences, removeJournals };
    static constexpr std::array steps { Step::putMacBack, Step::removeLoginItem, Step::removeScreenSaver, Step::resetPermissions, Step::moveAppToTrash,
        Step::removeFiles, Step::removePreferences, Step::removeJournals };
    static std::set<std::string> const& journalNames();

    std::filesystem::path supportFolder;
    std::vector<std::filesystem::path> otherFolders;
    std::string preferenceDomain;
    // Only a location with the extension "app".
    std::optional<std::filesystem::path> appBundle;

    static UninstallPlan make(std::filesystem::path const& home, std::filesystem::path const& temporaryDirectory, std::string const& bundleID,
        std::filesystem::path const& bundleURL);

    // The journal files in the support folder, in name order.
    std::vector<std::filesystem::path> journals() const;

    bool operator==(UninstallPlan const&) const = default;
};

}
