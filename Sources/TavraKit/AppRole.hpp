/*
 * Lists the roles a process can have and declares the checks that pick one, recognise the product
 * and settle which running copy gives way.
 */
#pragma once

#include "Platform/Date.hpp"
#include "Platform/EnumTable.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// What kind of process runs the code; only the app may change the Mac.
enum class AppRole { app, testHost, command, unbundled };

constexpr platform::EnumTable<AppRole, 4> storedTexts(AppRole)
{
    return { "AppRole", { { { AppRole::app, "app" }, { AppRole::testHost, "testHost" }, { AppRole::command, "command" }, { AppRole::unbundled, "unbundled" } } } };
}

namespace AppRoles {

inline constexpr std::string_view tavrasBundleID = "com.orlavin.tavras";
inline constexpr std::string_view tavrasDevBundleID = "com.orlavin.tavras.dev";
// Both decide and isTavras match against this list, so an identifier left out of it is treated as
// foreign by decide.
inline constexpr std::string_view tavrasBundleIDs[] = { tavrasBundleID, tavrasDevBundleID };

struct RunningCopy {
    std::int32_t pid = 0;
    // Empty when the launch time is unknown; shouldYield then gives way to that copy, whatever its
    // pid, unless it is the caller's own entry.
    std::optional<platform::Date> launch;
};

AppRole decide(std::optional<std::string> const& bundleID, std::map<std::string, std::string> const& environment, bool xctestLoaded, bool isCommand);
constexpr bool mayChangeTheMac(AppRole role) { return role == AppRole::app; }
bool isTavras(std::optional<std::string> const& bundleID, std::optional<std::filesystem::path> const& executable);
bool shouldYield(std::int32_t ownPID, std::optional<platform::Date> ownLaunch, std::vector<RunningCopy> const& others);

}

}
