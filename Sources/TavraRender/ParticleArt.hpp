#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/GraphicsColor.hpp"
#include "Platform/Path.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraRender/CrystalDesign.hpp"
#include "TavraRender/LeafKind.hpp"
#include "TavraRender/Sprite.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavras::platform {
class DrawingContext;
}

namespace tavras {

// Particle pictures drawn in code. The named pictures are drawn once per
// process, on first use, and shared; the functions with arguments draw a new
// picture on every call.
namespace ParticleArt {

    platform::GraphicsColor white();
    // The faint dark rim stroked under white shapes.
    platform::GraphicsColor edge();

    // Snow.
    void drawSoftFlake(platform::DrawingContext& context, platform::Point at, double radius);
    Sprite const& snowDust();
    Sprite const& softFlake();
    Sprite const& circlingFlake();
    Sprite const& bokeh();
    Sprite crystal(CrystalDesign design, double size, double scale);

    // Festive.
    Sprite const& bubble();
    Sprite const& heart();
    Sprite const& spark();
    Sprite const& glowDot();
    Sprite const& star();
    // Four flat pieces, then the ribbon.
    std::vector<Sprite> const& confetti();
    Sprite burstSpark(platform::GraphicsColor color);

    // Petals and leaves; turn squeezes the shape sideways, back shows the underside.
    Sprite petal(double turn, bool back);
    Sprite leaf(LeafKind kind, double size, double turn, bool back);

    // Pixel pictures: one image pixel per letter of the rows.
    std::map<char, platform::GraphicsColor> const& pixelInks();
    Sprite pixels(std::vector<std::string> const& rows, double pointsPerPixel);
    Sprite tinted(Sprite const& sprite, platform::GraphicsColor color);
    Sprite const& pixelHeart();
    Sprite const& pixelHeartSmall();
    Sprite const& pixelHeartOutline();
    Sprite const& pixelSparkleSmall();
    Sprite const& pixelShard();
    std::vector<Sprite> const& pixelRingFrames();

    // Pops.
    Sprite glowPuff(platform::GraphicsColor color);
    Sprite inkSplat(platform::GraphicsColor color, std::uint64_t seed);
    Sprite bolts(platform::GraphicsColor color, std::uint64_t seed);

    // Pointer particles.
    Sprite const& fleck();
    Sprite const& twinkle();
    Sprite const& inkDrop();
    Sprite inkDab(std::uint64_t seed);
    // A seeded irregular round outline; advances `random` by exactly `lobes` draws.
    platform::Path blob(platform::Point center, double radius, int lobes, double roughness, SeededRandom& random);

}

}
