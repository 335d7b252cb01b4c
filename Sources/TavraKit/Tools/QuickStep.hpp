#pragma once

#include "TavraKit/Tools/SnapPosition.hpp"

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "Platform/URL.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// One step of a quick action: what it carries and whether it is fit to run.
// Running it is the app's work.
struct QuickStep {
    enum class Kind {
        openApp,
        openURL,
        openFile,
        quitApp,
        hideApp,
        applyLayout,
        snapWindow,
        switchScene,
        startFocus,
        toggleDarkMode,
        runShortcut,
        wait,
    };

    static constexpr double minWait = 0.5;
    static constexpr double maxWait = 300;

    Kind kind = Kind::startFocus;
    // The path, link text, id or Shortcut name of the kinds that carry a text.
    std::string value;
    SnapPosition position = SnapPosition::leftHalf;
    double seconds = 0;

    static QuickStep withText(Kind kind, std::string text) { return { kind, std::move(text), SnapPosition::leftHalf, 0 }; }
    static QuickStep snapWindow(SnapPosition position) { return { Kind::snapWindow, {}, position, 0 }; }
    static QuickStep wait(double seconds) { return { Kind::wait, {}, SnapPosition::leftHalf, seconds }; }
    static QuickStep plain(Kind kind) { return { kind, {}, SnapPosition::leftHalf, 0 }; }

    bool isValid() const;
    // A typed web address as a safe link: "https://" added where no scheme
    // was typed; file, script and data links refused.
    static std::optional<platform::URL> webLink(std::string_view text);

    // Strict: "Unknown step" or "Unknown position" for texts outside the tables.
    static QuickStep decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(QuickStep const&) const = default;
};

constexpr platform::EnumTable<QuickStep::Kind, 12> storedTexts(QuickStep::Kind)
{
    using enum QuickStep::Kind;
    return { "Kind",
        { { { openApp, "openApp" }, { openURL, "openURL" }, { openFile, "openFile" }, { quitApp, "quitApp" }, { hideApp, "hideApp" },
            { applyLayout, "applyLayout" }, { snapWindow, "snapWindow" }, { switchScene, "switchScene" }, { startFocus, "startFocus" },
            { toggleDarkMode, "toggleDarkMode" }, { runShortcut, "runShortcut" }, { wait, "wait" } } } };
}

std::string_view title(QuickStep::Kind);
std::string_view symbol(QuickStep::Kind);

}
