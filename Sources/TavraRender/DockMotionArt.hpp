#pragma once

#include "Platform/Image.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <memory>
#include <vector>

namespace tavras {

namespace platform {
class Layer;
}

class DockArtRandom;

// The layers of the motion inside the Dock's glass, one operation per kind.
// The area is width × height points, x along the Dock, y from the lower edge
// of a bottom Dock's glass upwards. Ambient kinds (fish, hearts, koi pond,
// crystal snow) loop endlessly and emit freely: their owner captures them
// with EpisodicLoops so they rest between episodes. Visits (gust, flutter)
// fly once. Every call builds new layers from `random`. Main thread only.
struct DockMotionArt {
    RGBAColor color;
    double width = 0;
    double height = 0;
    // A factor on the size of fish, koi, hearts, leaves and butterflies.
    double size = 1;
    std::shared_ptr<DockArtRandom> random;

    // Swimming creatures keep this model x, out of sight, between swims.
    static constexpr double awayX = -1000;
    // Visitors wait and end here, out of sight.
    static constexpr double visitorAwayX = -10000;

    // The bubbles, then the fish.
    std::vector<std::shared_ptr<platform::Layer>> fish() const;
    // One emitter layer.
    std::vector<std::shared_ptr<platform::Layer>> hearts() const;
    // The water, the koi, the caustics, five ripples, the lily pads and lotuses.
    std::vector<std::shared_ptr<platform::Layer>> koiPond() const;
    // The sky, the drift, the glints, the snow emitter.
    std::vector<std::shared_ptr<platform::Layer>> crystalSnow() const;
    // One gust of leaves, named "leaves"; `now` in the motion layer's own time.
    std::shared_ptr<platform::Layer> gust(double now) const;
    // One flight of butterflies, named "butterflies".
    std::shared_ptr<platform::Layer> flutter(double now) const;

    // Pictures made once per process; nothing when they cannot be drawn.
    static platform::ImageHandle const& heartPicture();
    static platform::ImageHandle const& crystalPicture();
    // The light of the pond, drawn anew for every build.
    static platform::ImageHandle causticsPicture(double width, double height);
    // The soft dot of a snow flake, drawn anew for every build.
    static platform::ImageHandle flakePicture();
};

}
