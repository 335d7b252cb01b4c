/*
 * Holds the Dock's settings in three forms: the own choices, the macOS Dock's preferences, and the
 * values resolved from both. The first two use optionals to tell an absent setting from one that
 * is false or 0, since resolved falls from one to the other before it takes a default. Code that
 * needs limited numbers has to read them from Resolved and not from the stored fields.
 */
#pragma once

#include "Platform/JsonFwd.hpp"
#include "Platform/PropertyList.hpp"
#include "TavraKit/DockEnumerations.hpp"
#include "TavraKit/DockStackOptions.hpp"
#include "TavraKit/MacDockLook.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <map>
#include <optional>
#include <string>

namespace tavras {

// The settings of the Tavras Dock: a field that mirrors a macOS Dock
// preference and is absent follows the macOS Dock.
struct TavrasDockSettings {
    using Glass = dock::Glass;
    using StackStyle = dock::StackStyle;
    using MinimizeEffect = dock::MinimizeEffect;

    // These bounds hold for the icon size and the magnified size alike.
    static constexpr int smallestSize = 16;
    static constexpr int largestSize = 128;
    // The least count while recents are shown; recents that are off resolve to 0, below it.
    static constexpr int fewestRecents = 1;
    static constexpr int mostRecents = 10;
    // An upper bound only, as with the time modifier and the outline width; the lower bound of
    // these is 0.
    static constexpr double longestAutohideDelay = 5;
    static constexpr double largestAutohideTimeModifier = 3;
    static constexpr double standardAutohideDelay = 0.2;
    // Added to the icon size when the magnified size is not larger than it, before the clamp to
    // largestSize.
    static constexpr int defaultMagnifiedGrowth = 48;
    static constexpr double widestOutline = 4;
    // resolved does not round to this step, so a stored width of 1.3 stays 1.3.
    static constexpr double outlineWidthStep = 0.5;

    // The macOS Dock's own preferences as read.
    struct MacDock {
        std::optional<int> iconSize;
        std::optional<bool> magnification;
        std::optional<int> magnifiedSize;
        std::optional<DockPosition> position;
        std::optional<bool> autohide;
        std::optional<bool> showIndicators;
        std::optional<bool> showRecents;
        std::optional<int> recentCount;
        std::optional<bool> minimizeIntoApp;
        // Not optional, because no own setting competes with it and resolved copies it as it is.
        MinimizeEffect minimizeEffect = MinimizeEffect::genie;
        std::optional<bool> animateLaunch;
        std::optional<bool> showOnlyOpenApps;
        std::optional<double> autohideDelay;
        std::optional<double> autohideTimeModifier;

        static MacDock fromPreferences(platform::PropertyList::Dictionary const& preferences);

        bool operator==(MacDock const&) const = default;
    };

    struct Resolved {
        int iconSize = 64;
        bool magnification = false;
        // Present only when magnification is on and the size is really larger than iconSize, so
        // read this and not the flag alone to know whether tiles grow.
        std::optional<int> magnifiedSize;
        DockPosition position = DockPosition::bottom;
        bool autohide = false;
        bool showIndicators = true;
        // 0 while recents are off, otherwise 1 to 10.
        int recentCount = 3;
        bool showsWindowPreviews = false;
        double outlineWidth = 1.0;
        std::optional<RGBAColor> outlineColor;
        // Within 0 to 1 when present.
        std::optional<double> roundness;
        Glass glass = Glass::standard;
        bool minimizesIntoApp = false;
        MinimizeEffect minimizeEffect = MinimizeEffect::genie;
        bool animatesLaunch = true;
        bool showsOnlyOpenApps = false;
        double autohideDelay = 0.2;
        double autohideTimeModifier = 1.0;

        bool operator==(Resolved const&) const = default;
    };

    std::optional<int> iconSize;
    std::optional<bool> magnification;
    std::optional<int> magnifiedSize;
    std::optional<DockPosition> position;
    std::optional<bool> autohide;
    std::optional<bool> showIndicators;
    std::optional<bool> showRecents;
    std::optional<int> recentCount;
    std::optional<bool> minimizeIntoApp;
    std::optional<bool> animateLaunch;
    std::optional<bool> showOnlyOpenApps;
    std::optional<double> autohideDelay;
    std::optional<double> autohideTimeModifier;
    // MacDock has no counterpart for this field, so absent resolves to false.
    std::optional<bool> windowPreviews;
    // Consulted only for the Downloads stack, and only when its entry in stacks has no view.
    std::optional<StackStyle> stackStyle;
    // Keyed by the path that is passed to stackOptions.
    std::optional<std::map<std::string, DockStackOptions>> stacks;
    std::optional<double> outlineWidth;
    std::optional<RGBAColor> outlineColor;
    std::optional<double> roundness;
    std::optional<Glass> glass;

    // Following the macOS Dock in everything, looking like it.
    static TavrasDockSettings standard();

    Resolved resolved(MacDock const& mac) const;
    DockStackOptions::Resolved stackOptions(std::string const& path, bool isDownloads, std::map<std::string, DockStackOptions> const& mac) const;
    // Only the Tavras Dock's own fields kept.
    TavrasDockSettings followingMacDock() const;
    // The width the former "outline" text stood for.
    static double legacyOutlineWidth(std::optional<std::string> const& outline, bool hasColor, MacDockLook const& look);

    static TavrasDockSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(TavrasDockSettings const&) const = default;
};

}
