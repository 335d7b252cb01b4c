#pragma once

#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/KeptApp.hpp"
#include "TavraKit/Tools/SnapPosition.hpp"
#include "TavraKit/Tools/WindowLayout.hpp"

#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The window tools' settings: snapping and its hot keys, saved layouts, and
// quit on close with the apps it leaves running.
struct WindowToolSettings {
    static constexpr std::size_t maxLayouts = 30;
    static constexpr std::size_t maxKeptApps = 100;

    bool snapEnabled = false;
    // Keys the person set in place of the defaults, by stored position name.
    std::map<std::string, HotKeyCombo> snapKeys;
    // Positions switched off, by stored name.
    std::vector<std::string> snapOff;
    std::vector<WindowLayout> layouts;
    bool quitOnClose = false;
    std::vector<KeptApp> keepRunning;

    // Nothing when switched off; the person's key, else the default.
    std::optional<HotKeyCombo> combo(SnapPosition) const;
    // Nothing switches the position off; the default key stores nothing.
    void setCombo(std::optional<HotKeyCombo> const&, SnapPosition);
    // False for an empty bundle id, a full list, or an app kept already (ignoring case).
    bool keep(KeptApp const&);

    // Key by key; a list or map with one unreadable element takes its default whole.
    static WindowToolSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WindowToolSettings const&) const = default;
};

}
