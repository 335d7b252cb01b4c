/*
 * Keeps results about pictures that would otherwise be worked out again every frame. Opacity and
 * resampled copies are filled in on demand, under lock_, while bands draw. The particle tables
 * take no lock: ParticleLayout::simulate changes them before bands read them. Each frame marks
 * what it uses; releaseUnheld and sweep drop what went unmarked and clear the marks, so neither
 * may run while bands draw.
 */
#include "Platform/Compositor/PictureCaches.hpp"

#include <algorithm>

namespace tavras::platform::compositing {

bool PictureCaches::isOpaque(ImageHandle const& image) const
{
    std::lock_guard lock(lock_);
    auto& slot = opaqueImages_[image.get()];
    // A freed image's address can be taken by another, so the stored weak pointer must share this
    // handle's ownership, or the alpha bytes are scanned again.
    if (slot.first.owner_before(image) || image.owner_before(slot.first) || slot.first.expired()) {
        bool opaque = true;
        for (std::size_t i = 3; i < image->bytes.size() && opaque; i += 4)
            opaque = image->bytes[i] == 255;
        slot = { image, opaque };
    }
    return slot.second;
}

PictureCaches::Resampled const* PictureCaches::resampledPicture(ImageHandle const& image, cairo_matrix_t const& toPicture, int left, int top,
    int width, int height) const
{
    std::lock_guard lock(lock_);
    // Pixman samples the picture where it would in the frame: the box's
    // corner is a whole pixel and the matrix on a 1/32768 grid, so moving it
    // there is exact.
    cairo_matrix_t shifted = toPicture;
    // Only the diagonal terms are used, so toPicture must not turn or skew. The key is relative to
    // the box: with xx 0.5, left 100 and x0 -50 match left 120 and x0 -60, both giving 0.
    shifted.x0 += (toPicture.xx * left);
    shifted.y0 += (toPicture.yy * top);
    for (auto const& entry : resampled_) {
        if (entry->image == image && entry->xx == shifted.xx && entry->yy == shifted.yy && entry->x0 == shifted.x0 && entry->y0 == shifted.y0
            && entry->width == width && entry->height == height) {
            entry->used = true;
            return entry.get();
        }
    }
    // Kept within a few frames' worth of memory.
    std::size_t held = 0;
    for (auto const& entry : resampled_)
        held += entry->pixels.size();
    std::size_t const size = static_cast<std::size_t>(width) * height;
    // Counted in pixels: a 1920 by 1080 frame allows 12,441,600. On null, drawLarge leaves the
    // picture to Cairo.
    if (held + size > std::size_t { 6 } * frameWidth_ * frameHeight_)
        return nullptr;
    auto entry = std::make_unique<Resampled>();
    entry->image = image;
    entry->xx = shifted.xx;
    entry->yy = shifted.yy;
    entry->x0 = shifted.x0;
    entry->y0 = shifted.y0;
    entry->width = width;
    entry->height = height;
    entry->pixels.resize(size);
    cairo_surface_t* into = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(entry->pixels.data()), CAIRO_FORMAT_ARGB32, width,
        height, width * 4);
    cairo_surface_t* picture = cairo_image_surface_create_for_data(const_cast<unsigned char*>(image->bytes.data()), CAIRO_FORMAT_ARGB32,
        image->width, image->height, image->width * 4);
    cairo_t* cr = cairo_create(into);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_matrix(cairo_get_source(cr), &shifted);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // Over clear pixels rather than as the source: pixman's filtered source
    // path rounds differently from the one that blends.
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_flush(into);
    cairo_surface_destroy(into);
    // The entry is on the heap, so pointers other bands hold survive the vector's growth, until
    // sweep drops the entry.
    resampled_.push_back(std::move(entry));
    return resampled_.back().get();
}

void PictureCaches::holdParticlePictures(std::vector<ImageHandle> const& pictures)
{
    for (auto const& picture : pictures) {
        auto [held, added] = heldPictures_.try_emplace(picture.get(), picture, true);
        held->second.second = true;
        if (!added)
            continue;
        // Map entries do not move when the table grows, so pointers from particlePicture stay good
        // until the entry is erased.
        ParticlePicture& kept = particlePictures_[picture.get()];
        PixelSource& source = kept.source;
        source = { reinterpret_cast<std::uint32_t const*>(picture->bytes.data()), picture->width, picture->height };
        // Particle pictures are small; a large one is not searched or copied.
        if (static_cast<std::int64_t>(picture->width) * picture->height <= 256 * 256 && picture->width > 0 && picture->height > 0) {
            clearBorders(source);
            padEdges(source, kept.padded);
        }
    }
}

void PictureCaches::releaseUnheld()
{
    for (auto held = heldPictures_.begin(); held != heldPictures_.end();) {
        // Clears the mark as it tests it, so a second call with no holds between would release
        // everything.
        if (std::exchange(held->second.second, false)) {
            ++held;
            continue;
        }
        // Goes before the handle, whose release may free the bytes its source points into.
        particlePictures_.erase(held->first);
        held = heldPictures_.erase(held);
    }
}

void PictureCaches::sweep(bool wholeFrame)
{
    std::erase_if(opaqueImages_, [](auto const& entry) { return entry.second.first.expired(); });
    // Pictures a partial frame did not reach are still on screen.
    if (wholeFrame)
        std::erase_if(resampled_, [](auto const& entry) { return !std::exchange(entry->used, false); });
}

}
