#pragma once

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"
#include "Platform/URL.hpp"
#include "TavraKit/DesktopPicture.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tavras {

// The journal entry of one display whose picture we took over: what to put
// back, and enough about who wrote it and when to tell a fallback of macOS
// from the person's own choice.
struct DesktopPictureRecord {
    // How long a record of a disconnected display waits for it.
    static constexpr double awayPatience = 2'592'000;

    std::string display;
    std::optional<DesktopPicture> original {};
    platform::URL applied;
    std::optional<bool> handsOff {};
    std::optional<bool> otherSpaces {};
    std::optional<platform::Date> journaledAt {};
    std::optional<std::int32_t> journaledBy {};
    std::optional<platform::Date> keptAtSessionEnd {};
    std::optional<std::string> hardware {};

    static DesktopPictureRecord make(std::string display, std::optional<DesktopPicture> original, platform::URL applied, std::optional<bool> handsOff,
        std::optional<platform::Date> journaledAt, std::optional<std::int32_t> journaledBy, std::optional<std::string> hardware);

    bool isLongGone(std::set<std::string, std::less<>> const& connected, platform::Date now) const;
    bool waitsForItsDisplay(std::set<std::string, std::less<>> const& connected, platform::Date now) const;

    static DesktopPictureRecord decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DesktopPictureRecord const&) const = default;
};

}
