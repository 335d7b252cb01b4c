#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Which running saver hosts still hold an older copy of our saver bundle and
// must stop so that the next saver start loads the installed one.
namespace StaleSaverHosts {

struct Host {
    std::int32_t pid = 0;
    std::string executablePath;
    platform::Date started;
    bool operator==(Host const&) const = default;
};

inline constexpr std::string_view hostFolder = "/System/Library/Frameworks/ScreenSaver.framework/PlugIns/";

bool isHost(std::string_view executablePath);
// Never stops a host while a saver shows.
std::vector<std::int32_t> pidsToStop(std::vector<Host> const& hosts, platform::Date installed, bool saverIsRunning);

}

}
