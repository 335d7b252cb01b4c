#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/Widgets/NowPlayingButton.hpp"
#include "TavraKit/Widgets/WidgetDesign.hpp"
#include "TavraKit/Widgets/WidgetSize.hpp"
#include "TavraKit/Widgets/WidgetStyle.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Where a now-playing card's and tile's buttons go, and how its cover shows.
namespace NowPlayingLayout {

    std::vector<NowPlayingControl> controls(WidgetSize size);
    std::vector<NowPlayingControl> controls(bool fitsThree);
    // Positions in the card's content area, x from its left and y from its top.
    std::vector<NowPlayingButton> buttons(std::vector<NowPlayingControl> const& controls, WidgetSize size, bool isPlaying);
    std::vector<NowPlayingButton> tileButtons(DockRect const& rect, bool isPlaying);
    std::optional<NowPlayingControl> click(std::vector<NowPlayingButton> const& buttons, double x, double y, bool hasSource);
    // "2:05", "66:40"; limited to seven days.
    std::string clock(double seconds);
    bool coverFillsCard(WidgetDesign design);
    double coverOpacity(WidgetStyle const& style);
    std::optional<RGBAColor> coverWash(WidgetStyle const& style);

    inline constexpr double slop = 4;

}

}
