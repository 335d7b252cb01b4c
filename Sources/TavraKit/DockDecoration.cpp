/*
 * Holds the rules for a Dock decoration: its bounds, its tint mode, where a topper may sit, which
 * colours a choice suggests and how it is stored. Topper and motion share `color` unless they have
 * a colour of their own, and the two choose functions work to keep one from recolouring the other.
 * Decoding ends in clamped(), whereas edits and encoding take the fields as they are.
 */
#include "TavraKit/DockDecoration.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/CandidateList.hpp"
#include "TavraKit/BuiltIn/OfferedCases.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

using Topper = DockDecoration::Topper;
using Motion = DockDecoration::Motion;
using TopperPlacement = DockDecoration::TopperPlacement;

namespace {

constexpr RGBAColor blossomColor { 255, 190, 212, 255 };

// Needed before std::clamp, which lets NaN through. Infinity also becomes the fallback, not the
// nearest bound.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

template<class E, std::size_t K>
E leniently(std::optional<std::string> const& text, std::array<std::pair<std::string_view, E>, K> const& retired, E fallback)
{
    // An absent text and one that matches nothing both give the fallback, so an unknown topper or
    // motion name does not spoil the rest of the decoration.
    if (!text)
        return fallback;
    return platform::fromStoredText<E>(*text, retired).value_or(fallback);
}

}

std::vector<RGBAColor> clampedFadeColors(std::vector<RGBAColor> colors)
{
    // A fade needs two colours to move between: a single one is dropped, and of five the first
    // four stay.
    if (colors.size() < 2)
        colors.clear();
    else if (colors.size() > 4)
        colors.resize(4);
    return colors;
}

double clampedFadeSeconds(double seconds)
{
    // 5 becomes 10, 300 becomes 120, and NaN becomes the default 30.
    return std::clamp(finiteOr(seconds, DockDecoration::defaultFadeSeconds), 10.0, 120.0);
}

std::span<TopperPlacement const> placements(Topper topper)
{
    // The first entry of a list is the topper's default placement, so order matters. The arrays
    // are static because the returned span only points at them.
    static constexpr std::array<TopperPlacement, 2> rainbow { TopperPlacement::over, TopperPlacement::top };
    static constexpr std::array<TopperPlacement, 1> top { TopperPlacement::top };
    switch (topper) {
    case Topper::none: return {};
    case Topper::rainbow: return rainbow;
    case Topper::autumnBranch:
    case Topper::blossomBranch:
    case Topper::evergreen:
    case Topper::snowDrift:
    case Topper::pixelMeadow: return top;
    }
    return {};
}

TopperPlacement defaultPlacement(Topper topper)
{
    auto listed = placements(topper);
    // Topper::none lists no placement; `top` stands in so that callers still get a value.
    return listed.empty() ? TopperPlacement::top : listed.front();
}

std::optional<RGBAColor> suggestedColor(Topper topper)
{
    if (topper == Topper::blossomBranch)
        return blossomColor;
    return std::nullopt;
}

std::optional<RGBAColor> suggestedColor(Motion motion)
{
    switch (motion) {
    case Motion::fish: return RGBAColor { 255, 159, 69, 255 };
    case Motion::hearts: return RGBAColor { 255, 110, 150, 255 };
    case Motion::butterflies: return RGBAColor { 255, 150, 200, 255 };
    case Motion::none:
    case Motion::koiPond:
    case Motion::autumnWind:
    case Motion::crystalSnow: return std::nullopt;
    }
    return std::nullopt;
}

bool hasSize(Motion motion)
{
    return motion != Motion::none && motion != Motion::crystalSnow;
}

DockDecoration DockDecoration::clamped() const
{
    auto result = *this;
    result.fadeColors = clampedFadeColors(std::move(result.fadeColors));
    result.fadeSeconds = clampedFadeSeconds(fadeSeconds);
    // A size that is not finite becomes 1; others are held to 0.7 through 1.5.
    result.motionSize = std::clamp(finiteOr(motionSize, 1), minimumMotionSize, maximumMotionSize);
    return result;
}

DockDecoration::TintMode DockDecoration::tintMode() const
{
    // The order sets the precedence: two fade colours win over any tint, and `tint2` without
    // `tint` counts as off.
    if (fadeColors.size() >= 2)
        return TintMode::fade;
    if (!tint)
        return TintMode::off;
    return tint2 ? TintMode::gradient : TintMode::solid;
}

bool DockDecoration::isEmpty() const
{
    // Full transparency counts as no colour, so a decoration can be empty while tintMode() still
    // says solid.
    auto invisible = [](std::optional<RGBAColor> const& c) { return !c || c->a == 0; };
    return invisible(tint) && invisible(tint2)
        && std::ranges::all_of(fadeColors, [](RGBAColor c) { return c.a == 0; })
        && topper == Topper::none && motion == Motion::none;
}

TopperPlacement DockDecoration::resolvedTopperPlacement() const
{
    // A held placement may not suit the topper: `over` with evergreen resolves to `top`. Both
    // placements() calls view the same static array, which is what makes the iterators comparable.
    if (topperPlacement && std::ranges::find(placements(topper), *topperPlacement) != placements(topper).end())
        return *topperPlacement;
    return defaultPlacement(topper);
}

void DockDecoration::choose(Topper chosen)
{
    topper = chosen;
    // Forgets a placement the new topper does not list, so it will not come back when a later
    // topper does list it.
    if (topperPlacement && std::ranges::find(placements(chosen), *topperPlacement) == placements(chosen).end())
        topperPlacement.reset();
    auto suggested = suggestedColor(chosen);
    if (!suggested)
        return;
    // A topper with its own colour takes the suggestion there, and the shared colour stays
    // untouched.
    if (topperColor) {
        topperColor = *suggested;
        return;
    }
    // The topper takes over the main colour, so a motion drawn in it keeps its old look.
    bool const motionUsesMain = motion == Motion::fish || motion == Motion::hearts || motion == Motion::butterflies;
    // Must run before `color` is overwritten. Orange fish drawn in the shared colour keep 255,
    // 159, 69 in `motionColor` while the blossom branch turns `color` to 255, 190, 212.
    if (motionUsesMain && !motionColor)
        motionColor = color;
    color = *suggested;
}

void DockDecoration::choose(Motion chosen)
{
    motion = chosen;
    auto suggested = suggestedColor(chosen);
    if (!suggested)
        return;
    // The blossom branch may be drawn in `color`, so beside it the suggestion goes to
    // `motionColor`; otherwise picking fish could turn the branch orange.
    if (!motionColor && topper != Topper::blossomBranch)
        color = *suggested;
    else
        motionColor = *suggested;
}

std::string DockDecoration::candidateEntry(Topper topper)
{
    // The prefix keeps apart names that both enums have, such as `none`.
    return "topper." + std::string(platform::rawValue(topper));
}

std::string DockDecoration::candidateEntry(Motion motion)
{
    return "motion." + std::string(platform::rawValue(motion));
}

std::vector<Topper> DockDecoration::offeredToppers()
{
    return offeredCases<Topper>(CandidateKind::dockStyle, [](Topper topper) { return candidateEntry(topper); });
}

std::vector<Motion> DockDecoration::offeredMotions()
{
    return offeredCases<Motion>(CandidateKind::dockStyle, [](Motion motion) { return candidateEntry(motion); });
}

DockDecoration DockDecoration::decode(platform::Decoder const& d)
{
    d.requireObject();
    DockDecoration result;
    result.tint = d.optional<RGBAColor>("tint");
    result.tint2 = d.optional<RGBAColor>("tint2");
    result.topperColor = d.optional<RGBAColor>("topperColor");
    result.motionColor = d.optional<RGBAColor>("motionColor");
    // A missing text or any other than "across" reads as along.
    result.tintDirection = d.optional<std::string>("tintDirection") == "across" ? TintDirection::across : TintDirection::along;
    result.fadeColors = d.optional<std::vector<RGBAColor>>("fadeColors").value_or(std::vector<RGBAColor> {});
    result.fadeSeconds = d.optional<double>("fadeSeconds").value_or(defaultFadeSeconds);
    result.motionSize = d.optional<double>("motionSize").value_or(1);
    result.topper = leniently(d.optional<std::string>("topper"), retiredTopperTexts, Topper::none);
    result.motion = leniently(d.optional<std::string>("motion"), retiredMotionTexts, Motion::none);
    // A placement the topper does not list is kept here; resolvedTopperPlacement() settles it on
    // use.
    if (auto placement = d.optional<std::string>("topperPlacement"))
        result.topperPlacement = platform::fromRawValue<TopperPlacement>(*placement);
    result.color = d.optional<RGBAColor>("color").value_or(defaultColor);
    // Comes last so that the bounds apply to every field just read.
    return result.clamped();
}

void DockDecoration::encode(platform::Encoder& e) const
{
    // Absent optionals are left out, and decode reads a missing key back as absent. The keys here
    // and in decode must stay the same. Values are written unbounded.
    e.setIfPresent("tint", tint);
    e.setIfPresent("tint2", tint2);
    e.set("tintDirection", tintDirection);
    e.set("fadeColors", fadeColors);
    e.set("fadeSeconds", fadeSeconds);
    e.set("topper", topper);
    e.set("motion", motion);
    e.set("color", color);
    e.setIfPresent("topperColor", topperColor);
    e.setIfPresent("motionColor", motionColor);
    e.set("motionSize", motionSize);
    e.setIfPresent("topperPlacement", topperPlacement);
}

}
