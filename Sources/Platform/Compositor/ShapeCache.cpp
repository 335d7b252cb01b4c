/*
 * Draws opaque fills and strokes from kept coverage masks, so a shape that repeats skips scan
 * conversion. A first paint with a key only records it and returns false; the next measures the
 * shape, stores its colour and an A8 mask and blends them, and later ones go straight to the
 * blend, which writes the target's pixels directly. One lock guards the entries and their byte
 * count throughout. sweep belongs after a frame's last paint, since it removes what was not
 * painted since the sweep before.
 */
#include "Platform/Compositor/ShapeCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tavras::platform {

namespace {

// Beyond this many bytes of pictures, shapes are drawn each frame again.
constexpr std::size_t budgetInFrames = 4;

template <typename T>
void mix(std::uint64_t& h, T const& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ULL;
}

}

// Paths compare by address, so an equal outline in another object is a miss. The key's shared
// pointer keeps that address from being reused while the entry lasts.
bool ShapeCache::Key::operator==(Key const& other) const
{
    auto const& a = toDevice;
    auto const& b = other.toDevice;
    return path == other.path && stroke == other.stroke && red == other.red && green == other.green && blue == other.blue
        && alpha == other.alpha && lineWidth == other.lineWidth && cap == other.cap && join == other.join && rule == other.rule
        && a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0
        && frameWidth == other.frameWidth && frameHeight == other.frameHeight;
}

// Only picks the slot: paint still compares the whole key, so colliding keys replace each other.
// 0.0 and -0.0 hash apart though they compare equal, which costs only a miss.
std::uint64_t ShapeCache::Key::hash() const
{
    std::uint64_t h = 1469598103934665603ULL;
    mix(h, path.get());
    mix(h, stroke);
    for (double v : { red, green, blue, alpha, lineWidth, toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0, toDevice.y0 })
        mix(h, v);
    for (int v : { cap, join, rule, frameWidth, frameHeight })
        mix(h, v);
    return h;
}

// Cairo's own arithmetic for an opaque colour over coverage: the rounding
// differs from a picture composited with OVER, by one here and there.
static std::uint32_t mulPairs(std::uint32_t pairs, std::uint8_t by)
{
    // Two channels at once, each times by / 255, rounded: 255 by 128 gives 32640 + 127 = 32767,
    // adding its high byte 127 gives 32894, and the shift leaves 128.
    std::uint32_t t = ((pairs & 0x00ff00ffU) * by) + 0x007f007fU;
    return ((t + ((t >> 8) & 0x00ff00ffU)) >> 8) & 0x00ff00ffU;
}

static std::uint32_t addPairs(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t t = a + b;
    // Caps each channel at 255: a sum of 0x102 carries 1, 0x100 - 1 is 0xff, and the OR fills the
    // channel. Without a carry the OR sets only bit 8, which the mask drops.
    t |= 0x01000100U - ((t >> 8) & 0x00ff00ffU);
    return t & 0x00ff00ffU;
}

// Weighs the colour by coverage and what lies under by 255 minus it, which holds for an opaque
// colour alone. A channel of 200 over 100 at coverage 128 gives 100 + 50 = 150.
static std::uint32_t blend(std::uint32_t colour, std::uint8_t coverage, std::uint32_t under)
{
    auto const rest = static_cast<std::uint8_t>(~coverage);
    return addPairs(mulPairs(colour, coverage), mulPairs(under, rest))
        | (addPairs(mulPairs(colour >> 8, coverage), mulPairs(under >> 8, rest)) << 8);
}

std::optional<std::vector<ShapeCache::Box>> ShapeCache::wholePixelClip(cairo_t* cr)
{
    cairo_save(cr);
    // Cairo reports the clip in user space, so the identity matrix turns it into device pixels. A
    // clip that is no set of rectangles comes back with an error status and yields no value; an
    // empty clip yields an empty list.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    std::optional<std::vector<Box>> boxes;
    if (list->status == CAIRO_STATUS_SUCCESS) {
        boxes.emplace();
        for (int i = 0; boxes && i < list->num_rectangles; ++i) {
            auto const& r = list->rectangles[i];
            bool whole = true;
            for (double v : { r.x, r.y, r.width, r.height })
                whole = whole && v == std::round(v);
            if (whole)
                boxes->push_back({ static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height) });
            else
                boxes.reset();
        }
    }
    cairo_rectangle_list_destroy(list);
    return boxes;
}

bool ShapeCache::paint(cairo_t* cr, Key const& key, std::function<void(cairo_t*)> const& rasterise)
{
    // A translucent paint, or one inside a group, takes other paths through
    // Cairo that round differently by one here and there; an opaque paint is
    // a blend by coverage either way.
    cairo_surface_t* target = cairo_get_target(cr);
    if (key.alpha < 1 || cairo_get_group_target(cr) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE
        || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    auto const clip = wholePixelClip(cr);
    if (!clip)
        return false;
    // Held to the end, so bands take turns here, and rasterise must not call back into this cache:
    // the mutex is not recursive.
    std::lock_guard guard(m_lock);
    auto& slot = m_entries[key.hash()];
    // An unseen hash gives a null slot; a slot held by another key is replaced, its bytes
    // uncounted first. The next call with this key builds the picture, even within the same frame.
    if (!slot || !(slot->key == key)) {
        if (slot)
            m_bytes -= slot->coverage.size();
        // Seen once: kept only if the next frame draws it unchanged.
        slot = std::make_unique<Entry>();
        slot->key = key;
        return false;
    }
    slot->used = true;
    if (!slot->ready) {
        // Where the part lands in the frame, in whole pixels.
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* measure = cairo_create(scratch);
        cairo_set_matrix(measure, &key.toDevice);
        rasterise(measure);
        double ux0 = 0, uy0 = 0, ux1 = 0, uy1 = 0;
        if (key.stroke)
            cairo_stroke_extents(measure, &ux0, &uy0, &ux1, &uy1);
        else
            cairo_fill_extents(measure, &ux0, &uy0, &ux1, &uy1);
        double xs[4] = { ux0, ux1, ux0, ux1 }, ys[4] = { uy0, uy0, uy1, uy1 };
        for (int i = 0; i < 4; ++i)
            cairo_matrix_transform_point(&key.toDevice, &xs[i], &ys[i]);
        cairo_destroy(measure);
        cairo_surface_destroy(scratch);
        // All four corners were transformed, as a rotation can make any of them outermost. One
        // pixel of margin is added, then cut to the frame: 10.3 to 20.6 gives left 9, right 22,
        // width 13 and a stride of 16.
        double const left = std::max(0.0, std::floor(*std::min_element(xs, xs + 4)) - 1);
        double const top = std::max(0.0, std::floor(*std::min_element(ys, ys + 4)) - 1);
        double const right = std::min<double>(key.frameWidth, std::ceil(*std::max_element(xs, xs + 4)) + 1);
        double const bottom = std::min<double>(key.frameHeight, std::ceil(*std::max_element(ys, ys + 4)) + 1);
        if (!(right > left && bottom > top))
            return true;  // Nothing of it lies in the frame.
        int const width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
        int const stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
        std::size_t const bytes = static_cast<std::size_t>(stride) * height;
        std::size_t const budget = budgetInFrames * static_cast<std::size_t>(key.frameWidth) * key.frameHeight * 4;
        // A 1920 by 1080 frame allows 33177600 bytes. Over budget the entry stays unready, so
        // later calls try again and succeed once enough has been swept.
        if (m_bytes + bytes > budget)
            return false;
        // The colour as Cairo writes it.
        cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* paintDot = cairo_create(dot);
        // Only the source colour rasterise sets counts here: the path is dropped, and the paint
        // replaces the dot's one pixel, in the same word format as the target's.
        rasterise(paintDot);
        cairo_new_path(paintDot);
        cairo_set_operator(paintDot, CAIRO_OPERATOR_SOURCE);
        cairo_paint(paintDot);
        cairo_destroy(paintDot);
        cairo_surface_flush(dot);
        std::memcpy(&slot->colour, cairo_image_surface_get_data(dot), 4);
        cairo_surface_destroy(dot);
        // The coverage, through the same scan conversion as in the frame. An
        // offset rather than a shifted matrix: Cairo adds it after the matrix,
        // exactly, so every point lands on the same fixed-point spot.
        slot->coverage.assign(bytes, 0);
        cairo_surface_t* picture = cairo_image_surface_create_for_data(slot->coverage.data(), CAIRO_FORMAT_A8, width, height, stride);
        cairo_surface_set_device_offset(picture, -left, -top);
        cairo_t* into = cairo_create(picture);
        cairo_set_matrix(into, &key.toDevice);
        rasterise(into);
        cairo_set_source_rgba(into, 0, 0, 0, 1);
        if (key.stroke)
            cairo_stroke(into);
        else
            cairo_fill(into);
        cairo_destroy(into);
        cairo_surface_finish(picture);
        cairo_surface_destroy(picture);
        // Where each row's coverage starts and ends: a needle layer's box is
        // mostly empty.
        slot->rows.assign(static_cast<std::size_t>(height), { 0, 0 });
        for (int y = 0; y < height; ++y) {
            auto const* row = slot->coverage.data() + (static_cast<std::size_t>(y) * stride);
            // A row of 0 0 5 9 0 gives 2 and 4; an empty row gives width twice, so the blend loop
            // skips it.
            int first = 0, last = width;
            while (first < last && row[first] == 0)
                ++first;
            while (last > first && row[last - 1] == 0)
                --last;
            slot->rows[static_cast<std::size_t>(y)] = { first, last };
        }
        slot->left = static_cast<int>(left);
        slot->top = static_cast<int>(top);
        slot->width = width;
        slot->height = height;
        slot->stride = stride;
        slot->ready = true;
        m_bytes += bytes;
    }
    // Cairo's pending drawing must reach the memory before it is read and written directly;
    // marking each box dirty afterwards tells Cairo of the change.
    cairo_surface_flush(target);
    auto* pixels = cairo_image_surface_get_data(target);
    int const targetStride = cairo_image_surface_get_stride(target);
    int const targetWidth = cairo_image_surface_get_width(target), targetHeight = cairo_image_surface_get_height(target);
    Entry const& entry = *slot;
    for (Box box : *clip) {
        int const x0 = std::max({ box.x0, entry.left, 0 }), x1 = std::min({ box.x1, entry.left + entry.width, targetWidth });
        int const y0 = std::max({ box.y0, entry.top, 0 }), y1 = std::min({ box.y1, entry.top + entry.height, targetHeight });
        for (int y = y0; y < y1; ++y) {
            auto const* coverage = entry.coverage.data() + (static_cast<std::size_t>(y - entry.top) * entry.stride) - entry.left;
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + (static_cast<std::size_t>(y) * targetStride));
            auto const [first, last] = entry.rows[static_cast<std::size_t>(y - entry.top)];
            int const end = std::min(x1, entry.left + last);
            for (int x = std::max(x0, entry.left + first); x < end; ++x) {
                // Eight empty pixels at a step.
                std::uint64_t eight = 1;
                // With fewer than eight bytes left in the run, the value keeps its nonzero start
                // and the pixels go one by one.
                if (x + 8 <= end)
                    std::memcpy(&eight, coverage + x, 8);
                if (eight == 0) {
                    x += 7;
                    continue;
                }
                std::uint8_t const a = coverage[x];
                if (a == 0xff)
                    row[x] = entry.colour;
                else if (a != 0)
                    row[x] = blend(entry.colour, a, row[x]);
            }
        }
        if (x1 > x0 && y1 > y0)
            cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
    }
    return true;
}

// A new entry starts as used, so it outlives its first sweep and goes at the next unless painted
// in between. Run halfway through a frame, this could drop shapes still to be drawn.
void ShapeCache::sweep()
{
    std::lock_guard guard(m_lock);
    std::erase_if(m_entries, [this](auto& entry) {
        if (std::exchange(entry.second->used, false))
            return false;
        m_bytes -= entry.second->coverage.size();
        return true;
    });
}

}
