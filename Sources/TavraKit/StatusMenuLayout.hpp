/*
 * Holds the vocabulary of the status item's menus: their rows, the two kinds and the flags that
 * vary them. A click becomes a kind through statusMenuKind, and sections turns that kind and a
 * StatusMenuContext into grouped rows. The rows also have fixed texts for storage, and the key
 * equivalents stand apart from the layout.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// The rows of the status item's two menus.
enum class StatusMenuRow {
    // The order here is not the menu order, which sections decides: openApp follows thisMac here
    // but comes before it in the app menu.
    nowShowing,
    focus,
    countdowns,
    moments,
    scenes,
    companion,
    pause,
    quickToggles,
    tools,
    settings,
    thisMac,
    openApp,
    checkForUpdates,
    reportProblem,
    developer,
    quit,
};

// The unnamed argument only selects this overload by its type. The table has one entry for each of
// the 16 rows, so a new row needs an entry here and a larger count.
constexpr platform::EnumTable<StatusMenuRow, 16> storedTexts(StatusMenuRow)
{
    using enum StatusMenuRow;
    return { "StatusMenuRow",
        { {
            { nowShowing, "nowShowing" },
            { focus, "focus" },
            { countdowns, "countdowns" },
            { moments, "moments" },
            { scenes, "scenes" },
            { companion, "companion" },
            { pause, "pause" },
            { quickToggles, "quickToggles" },
            { tools, "tools" },
            { settings, "settings" },
            { thisMac, "thisMac" },
            { openApp, "openApp" },
            { checkForUpdates, "checkForUpdates" },
            { reportProblem, "reportProblem" },
            { developer, "developer" },
            { quit, "quit" },
        } } };
}

// A plain click opens the quick menu; a right click or a control-click the app menu.
enum class StatusMenuKind { quick, app };

inline StatusMenuKind statusMenuKind(bool rightButton, bool controlKey)
{
    return rightButton || controlKey ? StatusMenuKind::app : StatusMenuKind::quick;
}

// With the defaults no optional row appears: the quick menu lacks focus and companion, the app
// menu lacks developer.
struct StatusMenuContext {
    bool hasCompanion = false;
    bool isFocusRunning = false;
    bool isDeveloperBuild = false;

    bool operator==(StatusMenuContext const&) const = default;
};

namespace StatusMenuLayout {

inline constexpr int countdownDays = 1;

// The menu's sections in order; separators go between them.
std::vector<std::vector<StatusMenuRow>> sections(StatusMenuKind kind, StatusMenuContext const& context);

}

namespace MenuKeyEquivalents {

// These two keys appear again as literals in all below, so a change to one has to be made in both
// places.
inline constexpr std::string_view settings = ",";
inline constexpr std::string_view quit = "q";
// Key and meaning, in menu order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> all { { { ",", "Settings" }, { "q", "Quit" } } };

}

}
