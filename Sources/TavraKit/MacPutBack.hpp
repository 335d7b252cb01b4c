#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <optional>

namespace tavras {

// The contract of the per-user agent that puts the Mac back after the app
// has ended or was deleted: its label, its arguments, the ended note the
// Dock guard leaves, and the decision the agent takes.
namespace MacPutBack {

inline constexpr std::string_view flag = "--put-mac-back";
inline constexpr std::string_view appFlag = "--app";
inline constexpr std::string_view endedNote = "TavrasEnded";
inline constexpr int goneLooks = 4;
inline constexpr double goneLookEvery = 15;

struct Situation {
    bool appExists = false;
    bool tavrasRuns = false;
    bool opensAtLogin = false;
    bool changesLeft = false;
    bool tavrasEnded = false;

    bool operator==(Situation const&) const = default;
};

enum class Decision { nothing, asAQuit, everythingThenRemove };

std::string agentLabel(std::string_view bundleID);
// The argument after the first `appFlag`.
std::optional<std::string> appPath(std::vector<std::string> const& arguments);
bool isInTrash(std::string_view path);
Decision decide(Situation const& situation);
constexpr bool isNeeded(bool usesTavrasDock, bool iconsAcrossMac, bool sceneOn) { return usesTavrasDock || iconsAcrossMac || sceneOn; }

}

}
