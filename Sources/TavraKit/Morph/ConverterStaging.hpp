#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The naming of conversion staging folders and the test that tells a
// folder left behind by ended processes from one still in use. A folder is
// left over exactly when every process that marked it has ended.
namespace ConverterStaging {

inline constexpr std::string_view markerPrefix = ".tavras-staging-";

// The marker file a process leaves in a folder it stages in.
std::string markerName(std::int32_t pid);
// "NSIRD_<process name>_".
std::string folderPrefix(std::string_view processName);
// No valid marker, or a marker of a running process, keeps the folder.
bool isLeftover(std::string_view folderName, std::vector<std::string> const& contents, std::string_view processName,
    std::function<bool(std::int32_t)> const& isRunning);
// Whether a process of that id is running on this machine.
bool isRunningLive(std::int32_t pid);

}

}
