#pragma once

#include "Platform/EnumTable.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Bringing one window to the front, a tab of it included.
namespace WindowFocus {

enum class Step { unminimize, raise, makeMain, activateApp };

inline constexpr std::array<Step, 4> steps { Step::unminimize, Step::raise, Step::makeMain, Step::activateApp };
// The pause after pressing a tab before the tab bar is looked at again.
inline constexpr double tabSettleSeconds = 0.06;
// How long a pressed tab is given to show as the selected one.
inline constexpr double tabConfirmSeconds = 0.2;
inline constexpr int tabPressAttempts = 2;

enum class TabOutcome { alreadyShown, switched, switchedOnRetry, failed, gone };

constexpr platform::EnumTable<TabOutcome, 5> storedTexts(TabOutcome)
{
    return { "TabOutcome",
        { { { TabOutcome::alreadyShown, "already shown" }, { TabOutcome::switched, "switched" }, { TabOutcome::switchedOnRetry, "switched on the retry" },
            { TabOutcome::failed, "failed" }, { TabOutcome::gone, "gone" } } } };
}

bool canPick(std::vector<std::string> const& tabActions);
// The tab to press now: same place and title, else the first with the
// title, else the same place when the tab count is unchanged.
std::optional<std::size_t> tabIndex(std::ptrdiff_t index, std::string const& title, std::vector<std::string> const& titles, std::ptrdiff_t countWas);

}

}
