#include "Platform/Compositor/NodePainter.hpp"

#include "Platform/Compositor/PainterParts.hpp"
#include "Platform/Compositor/ParticleLayout.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace tavras::platform::compositing {

namespace {

// Cairo hands pixman a 16.16 matrix adjusted to be exact at the middle of
// what is drawn, which a band's clip moves; a matrix already on a 1/32768
// grid comes through unchanged, so each band samples where one frame would.
bool pictureMatrix(cairo_matrix_t const& toDevice, cairo_matrix_t& toPicture)
{
    toPicture = toDevice;
    if (cairo_matrix_invert(&toPicture) != CAIRO_STATUS_SUCCESS)
        return false;
    for (double* entry : { &toPicture.xx, &toPicture.yx, &toPicture.xy, &toPicture.yy, &toPicture.x0, &toPicture.y0 })
        *entry = std::round(*entry * 32768) / 32768;
    return true;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// The picture's index pixman's nearest filter takes for a pixel centre,
// padded at the edges: the sample is exact on the 1/32768 grid, and a centre
// on a boundary goes to the lower pixel.
int nearestIndex(double scale, double offset, int pixel, int size)
{
    double const u = (scale * (pixel + 0.5)) + offset;
    return std::clamp(static_cast<int>(std::floor(u - (1.0 / 65536))), 0, size - 1);
}

// A group target our spans may draw into: an image of premultiplied pixels
// under a clip of rectangles.
struct DirectPixels {
    PixelTarget pixels;
    // The target's offset when it is not whole pixels, carried by the matrix instead.
    double ox = 0, oy = 0;

    static std::optional<DirectPixels> of(cairo_t* cr, DeviceClip const& clip)
    {
        cairo_surface_t* target = cairo_get_group_target(cr);
        if (clip.complex || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
            return std::nullopt;
        DirectPixels direct;
        cairo_surface_get_device_offset(target, &direct.ox, &direct.oy);
        direct.pixels.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
        direct.pixels.stride = cairo_image_surface_get_stride(target) / 4;
        direct.pixels.width = cairo_image_surface_get_width(target);
        direct.pixels.height = cairo_image_surface_get_height(target);
        // A group's pixels are a part of the frame at a whole-pixel offset:
        // positions stay the frame's, so the group samples as the frame does.
        if (whole(direct.ox) && whole(direct.oy)) {
            direct.pixels.offsetX = static_cast<int>(std::round(direct.ox));
            direct.pixels.offsetY = static_cast<int>(std::round(direct.oy));
            direct.ox = direct.oy = 0;
        }
        return direct;
    }

    // Draws a picture through each part of the clip it reaches.
    void draw(PixelSource const& source, cairo_matrix_t const& toDevice, BlitPaint const& paint, DeviceClip const& clip, ClipIndex const* index = nullptr) const
    {
        BlitMatrix const m { toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0 + ox, toDevice.y0 + oy };
        double const w = source.width, h = source.height;
        double const xs[4] = { toDevice.x0, toDevice.x0 + (toDevice.xx * w), toDevice.x0 + (toDevice.xy * h), toDevice.x0 + (toDevice.xx * w) + (toDevice.xy * h) };
        double const ys[4] = { toDevice.y0, toDevice.y0 + (toDevice.yx * w), toDevice.y0 + (toDevice.yy * h), toDevice.y0 + (toDevice.yx * w) + (toDevice.yy * h) };
        PixelTarget target = pixels;
        auto const part = [&](double x0, double y0, double x1, double y1) {
            target.clipX0 = static_cast<int>(std::max(-1e6, std::round(x0 + ox)));
            target.clipY0 = static_cast<int>(std::max(-1e6, std::round(y0 + oy)));
            target.clipX1 = static_cast<int>(std::min(1e6, std::round(x1 + ox)));
            target.clipY1 = static_cast<int>(std::min(1e6, std::round(y1 + oy)));
            blit(target, source, m, paint);
        };
        double const left = *std::min_element(xs, xs + 4), top = *std::min_element(ys, ys + 4);
        double const right = *std::max_element(xs, xs + 4), bottom = *std::max_element(ys, ys + 4);
        if (index)
            index->forEachPart(left, top, right, bottom, part);
        else
            forEachPart(clip, left, top, right, bottom, part);
    }
};

std::vector<Placed> placeSprites(std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm)
{
    std::vector<Placed> placed;
    placed.reserve(sprites.size());
    for (auto const& sprite : sprites)
        placed.push_back(placeSprite(sprite, ctm));
    return placed;
}

}

void NodePainter::drawImage(cairo_t* cr, Image const& image, cairo_matrix_t const& imageToUser, bool nearest,
    BlitPaint paint, DeviceClip const& clip, bool replace, ImageHandle const* handle, bool particle) const
{
    // A picture squeezed to nothing draws nothing (and would break the context).
    double const det = (imageToUser.xx * imageToUser.yy) - (imageToUser.xy * imageToUser.yx);
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return;
    cairo_matrix_t toDevice;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_multiply(&toDevice, &imageToUser, &ctm);
    paint.nearest = nearest;
    if (isSmall(image) || particle) {
        if (auto const direct = DirectPixels::of(cr, clip)) {
            cairo_surface_t* target = cairo_get_group_target(cr);
            cairo_surface_flush(target);
            PixelSource source { reinterpret_cast<std::uint32_t const*>(image.bytes.data()), image.width, image.height };
            if (particle)
                if (auto const* found = pictures_.particlePicture(&image))
                    source = *found;
            direct->draw(source, toDevice, paint, clip);
            cairo_surface_mark_dirty(target);
            return;
        }
    }
    if (!isSmall(image) && drawLarge(cr, image, handle, toDevice, paint, clip, replace))
        return;
    // RGBA bytes read as Cairo's 0xAARRGGBB words have red and blue swapped;
    // every colour handed to Cairo is swapped the same way, so the frame
    // comes out as RGBA with no conversion.
    cairo_surface_t* picture = cairo_image_surface_create_for_data(const_cast<unsigned char*>(image.bytes.data()), CAIRO_FORMAT_ARGB32, image.width,
        image.height, image.width * 4);
    cairo_matrix_t toPicture;
    if (!pictureMatrix(toDevice, toPicture)) {
        cairo_surface_destroy(picture);
        return;
    }
    auto source = [&] {
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_matrix(cairo_get_source(cr), &toPicture);
        cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_matrix(cr, &user);
    };
    eachBox(cr, clip, touched(toDevice, { 0, 0, static_cast<double>(image.width), static_cast<double>(image.height) }), [&] {
        cairo_save(cr);
        cairo_transform(cr, &imageToUser);
        source();
        if (paint.additive)
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        else if (replace)
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        bool const tinted = paint.red < 1 || paint.green < 1 || paint.blue < 1;
        // A tint is multiplied over the whole clip and taken back by the picture's
        // alpha; an antialiased clip edge would keep a faint frame of the tint.
        if (tinted)
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, 0, 0, image.width, image.height);
        cairo_clip(cr);
        if (tinted) {
            cairo_push_group(cr);
            source();
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            // The paint's channels are already in the frame's swapped order.
            cairo_set_source_rgb(cr, paint.red, paint.green, paint.blue);
            cairo_paint(cr);
            // Multiplying paints the clear parts too; the picture's alpha takes them back.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            source();
            cairo_paint(cr);
            cairo_pop_group_to_source(cr);
        }
        cairo_paint_with_alpha(cr, paint.alpha);
        cairo_restore(cr);
    });
    cairo_surface_destroy(picture);
}

// An axis-aligned picture on whole pixels, drawn as Cairo would draw it but
// without pixman's per-pixel transform: nearest pictures are sampled from a
// table of columns, a row repeated by copying; others are resampled once and
// then only blended. Anything else is left to Cairo.
bool NodePainter::drawLarge(cairo_t* cr, Image const& image, ImageHandle const* handle, cairo_matrix_t const& toDevice,
    BlitPaint const& paint, DeviceClip const& clip, bool replace) const
{
    // Cairo paints an alpha this close to one as opaque.
    if (clip.complex || paint.additive || paint.red < 1 || paint.green < 1 || paint.blue < 1 || paint.alpha < 65280.0 / 65535.0)
        return false;
    if (toDevice.xy != 0 || toDevice.yx != 0)
        return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double const ax = toDevice.x0, bx = toDevice.x0 + (toDevice.xx * image.width);
    double const ay = toDevice.y0, by = toDevice.y0 + (toDevice.yy * image.height);
    // Edges between pixels would be drawn with partial coverage.
    for (double v : { ax, bx, ay, by, clip.x0, clip.x1, clip.y0, clip.y1 })
        if (!whole(v))
            return false;
    cairo_matrix_t toPicture;
    if (!pictureMatrix(toDevice, toPicture))
        return false;
    int const left = static_cast<int>(std::round(std::min(ax, bx))), right = static_cast<int>(std::round(std::max(ax, bx)));
    int const top = static_cast<int>(std::round(std::min(ay, by))), bottom = static_cast<int>(std::round(std::max(ay, by)));
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    if (!whole(ox) || !whole(oy))
        return false;
    int const dx = static_cast<int>(std::round(ox)), dy = static_cast<int>(std::round(oy));
    int const targetWidth = cairo_image_surface_get_width(target), targetHeight = cairo_image_surface_get_height(target);
    // A whole-pixel copy samples pixel centres, where a bilinear sample is the pixel itself.
    bool const exact = std::abs(toPicture.xx) == 1 && std::abs(toPicture.yy) == 1 && whole(toPicture.x0) && whole(toPicture.y0);
    bool const nearest = paint.nearest || exact;
    PictureCaches::Resampled const* cached = nullptr;
    if (!nearest) {
        if (!handle || !*handle)
            return false;
        cached = pictures_.resampledPicture(*handle, toPicture, left, top, right - left, bottom - top);
        if (!cached)
            return false;
    }
    cairo_surface_flush(target);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    int const stride = cairo_image_surface_get_stride(target) / 4;
    // Over an opaque picture each row is the picture's own.
    bool const replaces = !cached && (replace || (handle && *handle && pictures_.isOpaque(*handle)));
    auto const* source = reinterpret_cast<std::uint32_t const*>(image.bytes.data());
    forEachPart(clip, left, top, right, bottom, [&](double clipX0, double clipY0, double clipX1, double clipY1) {
        // Device pixels drawn.
        int const x0 = std::max({ left, static_cast<int>(std::max(clipX0, -1e6)), -dx });
        int const x1 = std::min({ right, static_cast<int>(std::min(clipX1, 1e6)), targetWidth - dx });
        int const y0 = std::max({ top, static_cast<int>(std::max(clipY0, -1e6)), -dy });
        int const y1 = std::min({ bottom, static_cast<int>(std::min(clipY1, 1e6)), targetHeight - dy });
        if (x0 >= x1 || y0 >= y1)
            return;
        auto rowAt = [&](int y) { return pixels + (static_cast<std::ptrdiff_t>(y + dy) * stride) + x0 + dx; };
        int const count = x1 - x0;
        if (cached) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t const* from = cached->pixels.data() + (static_cast<std::ptrdiff_t>(y - top) * cached->width) + (x0 - left);
                if (replace)
                    std::memcpy(rowAt(y), from, static_cast<std::size_t>(count) * 4);
                else
                    overRow(rowAt(y), from, count);
            }
            return;
        }
        thread_local std::vector<int> columns;
        columns.resize(static_cast<std::size_t>(count));
        for (int x = x0; x < x1; ++x)
            columns[static_cast<std::size_t>(x - x0)] = nearestIndex(toPicture.xx, toPicture.x0, x, image.width);
        int lastRow = -1;
        for (int y = y0; y < y1; ++y) {
            int const row = nearestIndex(toPicture.yy, toPicture.y0, y, image.height);
            if (row == lastRow && replaces) {
                std::memcpy(rowAt(y), rowAt(y - 1), static_cast<std::size_t>(count) * 4);
                continue;
            }
            gatherRow(rowAt(y), source + (static_cast<std::ptrdiff_t>(row) * image.width), columns.data(), count, replaces);
            lastRow = row;
        }
    });
    cairo_surface_mark_dirty(target);
    return true;
}

void NodePainter::drawSprites(PaintPass const& pass, cairo_t* cr, Node const& node, std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm,
    double alpha, DeviceClip const& clip) const
{
    FrameRows const rows = FrameRows::of(cr);
    DeviceClip box = clip;
    if (rows.pixels) {
        box.x0 = std::max(box.x0, -rows.ox);
        box.y0 = std::max(box.y0, -rows.oy);
        box.x1 = std::min(box.x1, rows.width - rows.ox);
        box.y1 = std::min(box.y1, rows.height - rows.oy);
    }
    double const det = (ctm.xx * ctm.yy) - (ctm.xy * ctm.yx);
    // Laid out once a frame for the node's place; anywhere else (a mask) anew.
    std::vector<Placed> laidOut;
    std::vector<Placed> const& all = std::memcmp(&ctm, &node.toDevice, sizeof ctm) == 0 && node.placed.size() == sprites.size()
        ? node.placed
        : (laidOut = placeSprites(sprites, ctm));
    // Sprites wholly outside this band or clip are passed over before any
    // Cairo call.
    std::vector<Placed const*> placedHere;
    auto const keep = [&](Placed const& p) {
        if (!(p.x1 < box.x0 - 1 || p.x0 > box.x1 + 1 || p.y1 < box.y0 - 1 || p.y0 > box.y1 + 1))
            placedHere.push_back(&p);
    };
    if (&all == &node.placed && !node.placedInRows.empty() && box.y0 >= 0 && box.y1 <= pass.frameHeight) {
        // Only the particles in the clip's rows, still in drawing order.
        std::size_t const first = static_cast<std::size_t>(std::floor(box.y0)) / ParticleLayout::rowHeight;
        std::size_t const last = std::min(static_cast<std::size_t>(std::ceil(box.y1)) / ParticleLayout::rowHeight, node.placedInRows.size() - 1);
        if (first == last) {
            for (std::uint32_t i : node.placedInRows[first])
                keep(all[i]);
        } else {
            // A particle across rows is listed in each: a bit a particle
            // gives them once, in order, without sorting.
            std::vector<std::uint64_t> listed((all.size() + 63) / 64, 0);
            for (std::size_t row = first; row <= last; ++row)
                for (std::uint32_t i : node.placedInRows[row])
                    listed[i / 64] |= std::uint64_t { 1 } << (i % 64);
            for (std::size_t word = 0; word < listed.size(); ++word)
                for (std::uint64_t bits = listed[word]; bits != 0; bits &= bits - 1)
                    keep(all[(word * 64) + static_cast<std::size_t>(std::countr_zero(bits))]);
        }
    } else {
        placedHere.reserve(all.size());
        for (auto const& p : all)
            keep(p);
    }
    auto placed = [&](std::size_t i) -> Placed const& { return *placedHere[i]; };
    // A particle's sprite lies among thousands and is read first, as are
    // the frame's rows where they are not at hand already.
    auto prefetch = [&](Placed const& p) {
        auto const* sprite = reinterpret_cast<std::uint8_t const*>(p.sprite);
        fetchEarly(sprite);
        fetchEarly(sprite + sizeof(ParticleSprite) - 1);
        if (!clip.rowsAtHand)
            rows.fetch(p.x0, p.y0, p.x1, p.y1);
    };
    // What drawImage finds out for each picture, found once for them all:
    // the target's pixels, the matrix and the clip's boxes by rows.
    std::optional<DirectPixels> const direct = DirectPixels::of(cr, clip);
    cairo_surface_t* const target = cairo_get_group_target(cr);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    ClipIndex const clipIndex(clip);
    if (direct)
        cairo_surface_flush(target);
    bool dirty = false;
    Image const* lastPicture = nullptr;
    PixelSource lastSource;
    double const scale = std::sqrt(std::abs(det));
    std::size_t constexpr ahead = 8;
    for (std::size_t i = 0; i < std::min(ahead, placedHere.size()); ++i)
        prefetch(placed(i));
    for (std::size_t i = 0; i < placedHere.size(); ++i) {
        if (i + ahead < placedHere.size())
            prefetch(placed(i + ahead));
        auto const& sprite = *placed(i).sprite;
        Image const& image = *sprite.image;
        double pixelsPerPixel = scale * sprite.width / image.width;
        bool nearest = (pixelsPerPixel > 1.0001 ? sprite.magnification : sprite.minification) == ScalingFilter::nearest;
        BlitPaint paint { sprite.blue, sprite.green, sprite.red, static_cast<float>(sprite.alpha * alpha), nearest, node.additive };
        // Particles take our spans whatever the size of their picture, as
        // there are thousands a frame; one smaller than two pixels across is
        // left to Cairo, whose coverage keeps it from vanishing between
        // pixel centres.
        bool const spans = sprite.width * scale >= 2 && sprite.height * scale >= 2;
        cairo_matrix_t const& toUser = placed(i).toUser;
        if (direct && drawnBySpans(sprite, scale)) {
            double const squeeze = (toUser.xx * toUser.yy) - (toUser.xy * toUser.yx);
            if (!std::isfinite(squeeze) || std::abs(squeeze) < 1e-12)
                continue;
            cairo_matrix_t toDevice;
            cairo_matrix_multiply(&toDevice, &toUser, &user);
            PixelSource source { reinterpret_cast<std::uint32_t const*>(image.bytes.data()), image.width, image.height };
            if (spans) {
                if (&image != lastPicture) {
                    auto const* found = pictures_.particlePicture(&image);
                    lastSource = found ? *found : source;
                    lastPicture = &image;
                }
                source = lastSource;
            }
            direct->draw(source, toDevice, paint, clip, &clipIndex);
            dirty = true;
            continue;
        }
        if (dirty)
            cairo_surface_mark_dirty(target);
        dirty = false;
        drawImage(cr, image, toUser, nearest, paint, clip, false, nullptr, spans);
        if (direct)
            cairo_surface_flush(target);
    }
    if (dirty)
        cairo_surface_mark_dirty(target);
}

}
