#pragma once

// Places this frame's particles before any band draws them: each emitter's
// particles where they land, the rows of the frame each reaches, and, for
// a frame that finds its damage, the rows of pixels each one draws. Runs of
// them are placed on the band threads, idle until the frame is drawn.

#include "Platform/Compositor/BandDrawing.hpp"
#include "Platform/Compositor/LayerNode.hpp"
#include "Platform/Compositor/PictureCaches.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace tavras::platform::compositing {

// A particle's picture centred on it, scaled, turned and placed, with the
// device box it lands in.
inline Placed placeSprite(ParticleSprite const& sprite, cairo_matrix_t const& ctm)
{
    double c = std::cos(sprite.rotation), si = std::sin(sprite.rotation);
    double sx = sprite.width / sprite.image->width, sy = -sprite.height / sprite.image->height;
    double hw = sprite.image->width / 2.0, hh = sprite.image->height / 2.0;
    cairo_matrix_t toUser;
    cairo_matrix_init(&toUser, c * sx, si * sx, -si * sy, c * sy, 0, 0);
    toUser.x0 = sprite.x - (toUser.xx * hw) - (toUser.xy * hh);
    toUser.y0 = sprite.y - (toUser.yx * hw) - (toUser.yy * hh);
    cairo_matrix_t toDevice;
    cairo_matrix_multiply(&toDevice, &toUser, &ctm);
    double const w = sprite.image->width, h = sprite.image->height;
    double const xs[4] = { toDevice.x0, toDevice.x0 + (toDevice.xx * w), toDevice.x0 + (toDevice.xy * h), toDevice.x0 + (toDevice.xx * w) + (toDevice.xy * h) };
    double const ys[4] = { toDevice.y0, toDevice.y0 + (toDevice.yx * w), toDevice.y0 + (toDevice.yy * h), toDevice.y0 + (toDevice.yx * w) + (toDevice.yy * h) };
    return { &sprite, toUser, *std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4) };
}

// A run of one node's particles placed by one band job, the pixels they
// can touch and, for a frame that finds its damage, the boxes and rows of
// pixels each one damages (boxes[i]'s rows from stripsFrom[i] to
// stripsFrom[i + 1]), and whether all of them are drawn by our spans.
struct ParticleRun {
    std::size_t node = 0, from = 0, to = 0;
    Box reach;
    std::vector<Box> boxes, strips;
    std::vector<std::uint32_t> stripsFrom;
    bool bySpans = true;
};

class ParticleLayout {
public:
    // Rows of the frame that particles are sorted into.
    static constexpr int rowHeight = 32;

    // Takes the last frame's particle vectors, to keep their memory for this one's.
    void recycle(std::vector<Node>& nodes);
    // Steps each emitter to its time and holds the pictures it can draw.
    void simulate(std::vector<Node>& nodes, PictureCaches& pictures);
    // Live particles of this frame's emitters.
    std::size_t count() const { return count_; }
    // Places every emitter's particles, in runs on the band threads; with
    // `findsDamage` also the rows of pixels each one draws.
    void place(std::vector<Node>& nodes, int frameHeight, bool findsDamage, PictureCaches const& pictures, Bands& bands);
    std::span<ParticleRun const> runs() const { return runs_; }

private:
    static constexpr std::size_t perRun = 128;
    std::vector<ParticleRun> runs_;
    std::size_t count_ = 0;
    // The last frame's particle vectors, their memory kept for this one's.
    std::vector<std::vector<Placed>> sparePlaced_;
    std::vector<std::vector<std::vector<std::uint32_t>>> spareRows_;
};

}
