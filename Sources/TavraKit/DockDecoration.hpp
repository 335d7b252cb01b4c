/*
 * Defines the decoration value together with the texts its enum cases are stored under and the
 * older texts still accepted when reading. Empty optional colours and placements mean "use the
 * fallback", which the resolved functions work out on demand. The free functions at the end hold
 * the per-topper and per-motion rules that the struct's methods build on.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// How a look dresses the Dock: a tint over the glass, a topper on it and a
// motion inside it. Reading bounds the fields; building and setters do not.
struct DockDecoration {
    // A new case also needs an entry in the storedTexts table, whose size is fixed, and a branch
    // in placements().
    enum class Topper { none, rainbow, autumnBranch, blossomBranch, evergreen, snowDrift, pixelMeadow };
    enum class Motion { none, fish, hearts, butterflies, koiPond, autumnWind, crystalSnow };
    // placements() lists only `top` and `over`. The other four can be stored and held, but resolve
    // to the topper's default.
    enum class TopperPlacement { top, over, wrapped, sides, bottom, corners };
    enum class TintDirection { along, across };
    // Derived from the tint fields; never stored.
    enum class TintMode { off, solid, gradient, fade };

    // Also replaces a fade time that is not finite, so it should stay within the 10 to 120 seconds
    // that reading allows.
    static constexpr double defaultFadeSeconds = 30;
    static constexpr double minimumMotionSize = 0.7;
    static constexpr double maximumMotionSize = 1.5;
    static constexpr RGBAColor defaultColor { 255, 214, 228, 255 };

    std::optional<RGBAColor> tint {};
    // Counts towards the tint mode only when `tint` is set too.
    std::optional<RGBAColor> tint2 {};
    TintDirection tintDirection = TintDirection::along;
    // Two or more colours make the mode a fade, whatever `tint` holds. After reading there are
    // none, two, three or four.
    std::vector<RGBAColor> fadeColors {};
    double fadeSeconds = defaultFadeSeconds;
    Topper topper = Topper::none;
    // Absent means the topper's default placement.
    std::optional<TopperPlacement> topperPlacement {};
    Motion motion = Motion::none;
    // Drawn by both topper and motion where they have no colour of their own, so changing it can
    // change both.
    RGBAColor color = defaultColor;
    // Once set, the topper no longer follows `color`, and choose(Topper) puts its suggestion here.
    std::optional<RGBAColor> topperColor {};
    std::optional<RGBAColor> motionColor {};
    double motionSize = 1;

    // Returns a bounded copy and leaves this one alone; code that fills the fields itself must
    // call it to get the bounds.
    DockDecoration clamped() const;

    TintMode tintMode() const;
    // Fully transparent colours count as none; a chosen topper or motion makes it false whatever
    // its colour.
    bool isEmpty() const;
    RGBAColor resolvedTopperColor() const { return topperColor.value_or(color); }
    RGBAColor resolvedMotionColor() const { return motionColor.value_or(color); }
    TopperPlacement resolvedTopperPlacement() const;

    // The decoration picker's edits: they also suggest colours.
    void choose(Topper);
    // A motion without a suggested colour changes `motion` alone; the earlier colours stay.
    void choose(Motion);

    static std::string candidateEntry(Topper);
    static std::string candidateEntry(Motion);
    // Every case not hidden as a candidate, in declaration order.
    static std::vector<Topper> offeredToppers();
    static std::vector<Motion> offeredMotions();

    static DockDecoration decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    // Compares the fields as held, so an absent `topperColor` differs from one equal to `color`,
    // though both resolve alike.
    bool operator==(DockDecoration const&) const = default;
};

// The argument only picks the overload by its type. These texts are what saved decorations
// contain: to rename one, add the old text to the retired table, or saved toppers with it read as
// none.
constexpr platform::EnumTable<DockDecoration::Topper, 7> storedTexts(DockDecoration::Topper)
{
    using T = DockDecoration::Topper;
    return { "Topper",
        { { { T::none, "none" }, { T::rainbow, "rainbow" }, { T::autumnBranch, "autumnBranch" }, { T::blossomBranch, "blossomBranch" },
            { T::evergreen, "evergreen" }, { T::snowDrift, "snowDrift" }, { T::pixelMeadow, "pixelMeadow" } } } };
}

constexpr platform::EnumTable<DockDecoration::Motion, 7> storedTexts(DockDecoration::Motion)
{
    using M = DockDecoration::Motion;
    return { "Motion",
        { { { M::none, "none" }, { M::fish, "fish" }, { M::hearts, "hearts" }, { M::butterflies, "butterflies" },
            { M::koiPond, "koiPond" }, { M::autumnWind, "autumnWind" }, { M::crystalSnow, "crystalSnow" } } } };
}

// There is no retired table for placements, so a renamed text would no longer be recognised in
// saved decorations.
constexpr platform::EnumTable<DockDecoration::TopperPlacement, 6> storedTexts(DockDecoration::TopperPlacement)
{
    using P = DockDecoration::TopperPlacement;
    return { "TopperPlacement",
        { { { P::top, "top" }, { P::over, "over" }, { P::wrapped, "wrapped" }, { P::sides, "sides" }, { P::bottom, "bottom" }, { P::corners, "corners" } } } };
}

// decode compares with the literal "across" rather than using this table, so the two must agree.
constexpr platform::EnumTable<DockDecoration::TintDirection, 2> storedTexts(DockDecoration::TintDirection)
{
    using D = DockDecoration::TintDirection;
    return { "TintDirection", { { { D::along, "along" }, { D::across, "across" } } } };
}

constexpr platform::EnumTable<DockDecoration::TintMode, 4> storedTexts(DockDecoration::TintMode)
{
    using M = DockDecoration::TintMode;
    return { "TintMode", { { { M::off, "off" }, { M::solid, "solid" }, { M::gradient, "gradient" }, { M::fade, "fade" } } } };
}

// Former texts, read only inside a decoration: a topper or motion decoded
// on its own takes current texts only.
constexpr std::array<std::pair<std::string_view, DockDecoration::Topper>, 2> retiredTopperTexts {
    { { "snowCap", DockDecoration::Topper::snowDrift }, { "flowers", DockDecoration::Topper::blossomBranch } }
};

// Several old texts may lead to one motion: "bubbles" and "jellyfish" both read as fish. Encoding
// then writes the current text.
constexpr std::array<std::pair<std::string_view, DockDecoration::Motion>, 5> retiredMotionTexts {
    { { "snowfall", DockDecoration::Motion::crystalSnow },
        { "waves", DockDecoration::Motion::koiPond },
        { "bubbles", DockDecoration::Motion::fish },
        { "jellyfish", DockDecoration::Motion::fish },
        { "petalWind", DockDecoration::Motion::autumnWind } }
};

// The fade bounds that the Dock decoration and the menu bar style share.
std::vector<RGBAColor> clampedFadeColors(std::vector<RGBAColor> colors);
double clampedFadeSeconds(double seconds);

// Views static storage, so the span may outlive the call; it is empty for Topper::none.
std::span<DockDecoration::TopperPlacement const> placements(DockDecoration::Topper);
DockDecoration::TopperPlacement defaultPlacement(DockDecoration::Topper);
// Nothing means that choosing this topper leaves the colours as they are.
std::optional<RGBAColor> suggestedColor(DockDecoration::Topper);
std::optional<RGBAColor> suggestedColor(DockDecoration::Motion);
// False for none and crystalSnow; `motionSize` is still kept and stored for them.
bool hasSize(DockDecoration::Motion);

}
