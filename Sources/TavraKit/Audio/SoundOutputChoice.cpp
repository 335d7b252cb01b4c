/*
 * Filters the output devices on offer and works out which settings a pick must change, with no
 * value meaning leave it alone. The caller has to read both outputs before changing the default,
 * since systemToSet compares them as they stood then.
 */
#include "TavraKit/Audio/SoundOutputChoice.hpp"

#include <algorithm>

namespace tavras::SoundOutputChoice {

std::vector<AudioOutputDevice> listed(std::vector<AudioOutputDevice> const& devices)
{
    std::vector<AudioOutputDevice> result;
    std::copy_if(devices.begin(), devices.end(), std::back_inserter(result), [](AudioOutputDevice const& device) {
        return device.hasOutputStreams && device.canBeDefault && !device.isHidden;
    });
    return result;
}

std::optional<std::uint32_t> defaultToSet(std::uint32_t picking, std::optional<std::uint32_t> current, std::vector<std::uint32_t> const& listed)
{
    if (std::find(listed.begin(), listed.end(), picking) == listed.end() || current == picking)
        return std::nullopt;
    return picking;
}

std::optional<std::uint32_t> systemToSet(std::uint32_t picking, std::optional<std::uint32_t> defaultBefore, std::optional<std::uint32_t> systemBefore, std::optional<std::uint32_t> systemNow)
{
    // With both outputs at 5 before a pick of 7, the result is 7; had the system output been 3, it
    // would stay there.
    if (!systemBefore || !defaultBefore || *systemBefore != *defaultBefore || systemNow == picking)
        return std::nullopt;
    return picking;
}

}
