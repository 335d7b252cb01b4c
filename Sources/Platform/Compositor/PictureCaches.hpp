#pragma once

// Pictures as the compositor keeps them between frames: large pictures
// resampled once to their size on screen, whether a picture is opaque, and
// the pictures particles draw with their clear borders found. Band threads
// read them at once; what a band may add is taken under a lock.

#include "Platform/Compositor/SpanBlit.hpp"
#include "Platform/Image.hpp"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavras::platform::compositing {

class PictureCaches {
public:
    // A large picture resampled to its box on screen.
    struct Resampled {
        ImageHandle image;
        // The matrix from the box's pixels to the picture's.
        double xx = 0, yy = 0, x0 = 0, y0 = 0;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        bool used = true;
    };

    // The frame's size, which bounds what is kept resampled.
    void setFrame(int width, int height)
    {
        frameWidth_ = width;
        frameHeight_ = height;
    }
    bool isOpaque(ImageHandle const& image) const;
    // The picture resampled through `toPicture` to the box of pixels at
    // (left, top), kept while it is drawn every frame; null when that would
    // hold more than a few frames' worth.
    Resampled const* resampledPicture(ImageHandle const& image, cairo_matrix_t const& toPicture, int left, int top, int width, int height) const;

    // Holds the pictures this frame's emitters can draw, with their clear
    // borders found once; those no emitter can draw any more are let go by
    // releaseUnheld.
    void holdParticlePictures(std::vector<ImageHandle> const& pictures);
    void releaseUnheld();
    // A particle picture held, with its clear borders and its edges
    // repeated; null for another.
    PixelSource const* particlePicture(Image const* image) const
    {
        auto const found = particlePictures_.find(image);
        return found != particlePictures_.end() ? &found->second.source : nullptr;
    }

    // After a frame: forgets pictures gone, and after a whole frame, those
    // it did not resample.
    void sweep(bool wholeFrame);

private:
    mutable std::mutex lock_;
    mutable std::vector<std::unique_ptr<Resampled>> resampled_;
    mutable std::unordered_map<Image const*, std::pair<std::weak_ptr<Image const>, bool>> opaqueImages_;
    int frameWidth_ = 0, frameHeight_ = 0;
    // Each held while it is kept, so no other picture can take its address,
    // and whether the last frame used it.
    struct ParticlePicture {
        PixelSource source;
        std::vector<std::uint32_t> padded;
    };
    std::unordered_map<Image const*, ParticlePicture> particlePictures_;
    std::unordered_map<Image const*, std::pair<ImageHandle, bool>> heldPictures_;
};

}
