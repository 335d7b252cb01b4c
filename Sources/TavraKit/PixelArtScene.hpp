#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/SceneElements.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

struct SpriteLibrary;

// One animated pixel-art backdrop: a gradient sky, stars and the elements
// that move over it, in front of which its painted picture sits.
struct PixelArtScene {
    using Sky = pixelart::Sky;
    using Stars = pixelart::Stars;
    using Clouds = pixelart::Clouds;
    using ShootingStars = pixelart::ShootingStars;
    using Direction = pixelart::Direction;
    using Drifters = pixelart::Drifters;
    using Aurora = pixelart::Aurora;
    using Water = pixelart::Water;
    using Reflection = pixelart::Reflection;
    using Shimmer = pixelart::Shimmer;
    using Prop = pixelart::Prop;
    using Glow = pixelart::Glow;
    using Beam = pixelart::Beam;
    using Smoke = pixelart::Smoke;
    using LightRays = pixelart::LightRays;

    // Turns a reason into the error to throw; the caller knows the scene's id.
    using Fail = std::function<ContentError(std::string const& reason)>;

    static constexpr std::int64_t animatedLayerBudget = 240;

    double pixelScale = 1;
    Sky sky;
    Stars stars;
    std::optional<Clouds> clouds;
    std::optional<ShootingStars> shootingStars;
    std::optional<Aurora> aurora;
    std::optional<Water> water;
    std::optional<std::vector<Prop>> props;
    std::optional<std::vector<Drifters>> drifters;
    std::optional<LightRays> lightRays;
    std::optional<std::string> picture;

    // Throws fail(reason) for the first broken rule.
    void validate(SpriteLibrary const&, Fail const& fail) const;
    // The animated elements and the budget of animated layers; the last
    // step of validate().
    void validateElements(SpriteLibrary const&, Fail const& fail) const;
    // Whether anything beyond the sky moves.
    bool isLive() const;

    static PixelArtScene decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(PixelArtScene const&) const = default;
};

}
