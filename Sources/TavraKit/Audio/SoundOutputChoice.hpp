#pragma once

#include "TavraKit/Audio/AudioOutputDevice.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavras::SoundOutputChoice {

// The devices the person may pick from, in the order given.
std::vector<AudioOutputDevice> listed(std::vector<AudioOutputDevice> const& devices);

// The default output to set after a pick, or none when nothing changes.
std::optional<std::uint32_t> defaultToSet(std::uint32_t picking, std::optional<std::uint32_t> current, std::vector<std::uint32_t> const& listed);

// The system (alert) output follows a pick only when it followed the default
// output before it.
std::optional<std::uint32_t> systemToSet(std::uint32_t picking, std::optional<std::uint32_t> defaultBefore, std::optional<std::uint32_t> systemBefore, std::optional<std::uint32_t> systemNow);

}
