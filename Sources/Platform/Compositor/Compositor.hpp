#pragma once

#include "Platform/Image.hpp"
#include "Platform/Layers/Layer.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavras::platform {

// A rectangle of a frame's pixels, y down from the top row.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(PixelBox const&) const = default;
};

// Draws the presentation of a layer tree at a media time into a frame of
// premultiplied RGBA pixels. Keeps what frames share: converted pictures, the
// particle simulations of emitters and the last frame, which comes back as it
// was when nothing in the tree changed.
class Compositor {
public:
    // With more than one thread, a pool kept for the compositor's life draws
    // the frame in horizontal bands.
    explicit Compositor(int threads = 1);
    ~Compositor();
    Compositor(Compositor const&) = delete;
    Compositor& operator=(Compositor const&) = delete;

    // The root's bounds origin lands at the frame's lower-left corner;
    // `backingScale` pixels per point. Nothing for a size that is not positive.
    ImageHandle render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale);
    // Draws the frame into the caller's memory of pixelWidth × pixelHeight
    // RGBA pixels: a frame handed over this way saves copying one. When the
    // memory holds the frame this call drew last (`holdsLastFrame`, the same
    // memory, size and scale), only what changed in the tree since is drawn
    // again, with the pixels a whole frame would have; `drawn` gets the
    // rectangles drawn (none when nothing changed). False for a size that is
    // not positive.
    bool render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale, std::uint8_t* into,
        bool holdsLastFrame = false, std::vector<PixelBox>* drawn = nullptr);

    // Live particles of the emitters drawn last.
    std::size_t particleCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}
