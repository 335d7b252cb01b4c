/*
 * Places the playback buttons of a now-playing card and Dock tile, resolves clicks on them and
 * decides how the cover is shown. A set of controls is chosen first, then turned into squares with
 * symbols, and hit testing runs over those squares with a shared slop. Click points must therefore
 * be in the same coordinates the buttons were laid out in. A click that misses every button can
 * still mean opening the player, and the route picks a browser tab or the app for that.
 */
#include "TavraKit/Widgets/NowPlayingLayout.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/Widgets/NowPlayingFace.hpp"
#include "TavraKit/Widgets/NowPlayingOpen.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

std::string symbol(NowPlayingControl control, bool isPlaying)
{
    switch (control) {
    case NowPlayingControl::previous:
        return "backward.fill";
    case NowPlayingControl::playPause:
        return isPlaying ? "pause.fill" : "play.fill";
    case NowPlayingControl::next:
        return "forward.fill";
    case NowPlayingControl::openPlayer:
        return "play.fill";
    }
    return {};
}

std::optional<NowPlayingControl> NowPlayingFace::control(double x, double y) const
{
    for (auto const& button : buttons)
        if (button.contains(x, y, NowPlayingLayout::slop))
            return button.control;
    // Being idle only rules out the fallback; a button in the list is matched before this check.
    if (isIdle)
        return std::nullopt;
    return NowPlayingControl::openPlayer;
}

std::optional<NowPlayingOpen> NowPlayingOpen::route(std::optional<NowPlayingTrack> const& track)
{
    if (!track)
        return std::nullopt;
    // A browser track without a known tab falls through to opening the browser as an app.
    if (isBrowser(track->player) && track->tab)
        return toTab(track->player, *track->tab);
    return toApp(track->player);
}

namespace NowPlayingLayout {

std::vector<NowPlayingControl> controls(bool fitsThree)
{
    if (!fitsThree)
        return { NowPlayingControl::playPause };
    return { NowPlayingControl::previous, NowPlayingControl::playPause, NowPlayingControl::next };
}

std::vector<NowPlayingControl> controls(WidgetSize size) { return controls(size != WidgetSize::small); }

std::vector<NowPlayingButton> buttons(std::vector<NowPlayingControl> const& controls, WidgetSize size, bool isPlaying)
{
    if (controls.empty())
        return {};
    // The face's content box: the widget's size inside its padding.
    auto const extent = WidgetGrid::size(size);
    double const width = extent.width - 2 * WidgetGrid::facePadding;
    double const height = extent.height - 2 * WidgetGrid::facePadding;
    std::vector<NowPlayingButton> result;
    // Every control gets the same centred square here, so the small size suits a single control,
    // which is what controls(size) returns for it.
    if (size == WidgetSize::small) {
        for (auto const control : controls)
            result.push_back({ control, symbol(control, isPlaying), (width - 40) / 2, (height - 40) / 2, 40 });
        return result;
    }
    double const n = static_cast<double>(controls.size());
    double const side = size == WidgetSize::medium ? 28 : 36;
    double const gap = size == WidgetSize::medium ? 10 : 26;
    // Three controls take 3 * 28 + 2 * 10 = 104 points at medium and 3 * 36 + 2 * 26 = 160 at the
    // larger sizes.
    double const row = n * side + (n - 1) * gap;
    // Medium aligns the row to the right edge of the content, larger sizes centre it; both rest it
    // on the bottom edge.
    double const first = size == WidgetSize::medium ? width - row : (width - row) / 2;
    for (std::size_t i = 0; i < controls.size(); ++i)
        result.push_back({ controls[i], symbol(controls[i], isPlaying), first + static_cast<double>(i) * (side + gap), height - side, side });
    return result;
}

std::vector<NowPlayingButton> tileButtons(DockRect const& rect, bool isPlaying)
{
    // Everything scales from the tile's short side. A 200 by 40 tile gives a side of 20 and a
    // pitch of 30; three buttons need a length of 5 * 20 = 100 and span 80 of it, which leaves a
    // margin at both ends.
    double const side = std::min(rect.width, rect.height) / 2;
    double const half = side / 2;
    double const pitch = side + half;
    bool const horizontal = rect.width >= rect.height;
    bool const three = std::max(rect.width, rect.height) >= 5 * side;
    auto const chosen = controls(three);
    // Index of the button that sits on the tile's centre: the middle one of three, or the only
    // one.
    double const m = three ? 1 : 0;
    std::vector<NowPlayingButton> result;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        double const step = (static_cast<double>(i) - m) * pitch;
        double const cx = horizontal ? rect.midX() + step : rect.midX();
        // In a vertical tile the step is subtracted, so the first button gets the largest y.
        double const cy = horizontal ? rect.midY() : rect.midY() - step;
        result.push_back({ chosen[i], symbol(chosen[i], isPlaying), cx - half, cy - half, side });
    }
    return result;
}

std::optional<NowPlayingControl> click(std::vector<NowPlayingButton> const& buttons, double x, double y, bool hasSource)
{
    // The first match wins. Tile buttons are half a side apart, so below a side of 16 the widened
    // areas overlap and the earlier button takes the click.
    for (auto const& button : buttons)
        if (button.contains(x, y, slop))
            return button.control;
    return hasSource ? std::optional(NowPlayingControl::openPlayer) : std::nullopt;
}

std::string clock(double seconds)
{
    // Infinity and NaN are replaced before the conversion to an integer, which would be undefined
    // for them; clamping alone would let NaN through.
    double const limited = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 604'800.0) : 0.0;
    auto const whole = static_cast<long long>(std::floor(limited));
    // Minutes are not carried into hours, so the upper limit reads "10080:00".
    return platform::format("%lld:%02lld", whole / 60, whole % 60);
}

bool coverFillsCard(WidgetDesign design) { return design == WidgetDesign::artwork; }

double coverOpacity(WidgetStyle const& style)
{
    // The style's opacity applies to glass and solid cards only; on other cards the cover is drawn
    // in full.
    bool const filled = style.card == WidgetStyle::Card::glass || style.card == WidgetStyle::Card::solid;
    return filled ? style.opacity : 1;
}

std::optional<RGBAColor> coverWash(WidgetStyle const& style)
{
    bool const filled = style.card == WidgetStyle::Card::glass || style.card == WidgetStyle::Card::solid;
    // Also empty when a filled card's style has no tint.
    return filled ? style.tint : std::nullopt;
}

}

}
