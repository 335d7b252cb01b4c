#pragma once

// What the painter's files share: drawing through Cairo box by box, paths
// and colours handed to Cairo, and the frame's rows fetched early.

#include "Platform/Compositor/FrameBox.hpp"
#include "Platform/GraphicsColor.hpp"
#include "Platform/Path.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavras::platform::compositing {

// Cairo takes other paths through a clip of many boxes than through one,
// which round differently here and there: what Cairo draws goes box by box.
template<class Draw>
void eachBox(cairo_t* cr, DeviceClip const& clip, Box const& reach, Draw drawIt)
{
    if (!clip.boxes) {
        drawIt();
        return;
    }
    forEachPart(clip, reach.x0, reach.y0, reach.x1, reach.y1, [&](double x0, double y0, double x1, double y1) {
        cairo_save(cr);
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        cairo_set_matrix(cr, &user);
        drawIt();
        cairo_restore(cr);
    });
}

void appendPath(cairo_t* cr, Path const& path);

// Red and blue trade places in everything Cairo sees (see drawImage).
inline void setColor(cairo_t* cr, GraphicsColor c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.blue, c.green, c.red, c.alpha * alpha);
}

// Reading the frame under a small picture costs more than blending it, so
// the rows of the pictures a little ahead are fetched while one draws.
struct FrameRows {
    std::uint8_t* pixels = nullptr;
    int stride = 0, width = 0, height = 0;
    double ox = 0, oy = 0;

    static FrameRows of(cairo_t* cr)
    {
        FrameRows rows;
        cairo_surface_t* target = cairo_get_group_target(cr);
        cairo_surface_get_device_offset(target, &rows.ox, &rows.oy);
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
            rows.pixels = cairo_image_surface_get_data(target);
            rows.stride = cairo_image_surface_get_stride(target);
            rows.width = cairo_image_surface_get_width(target);
            rows.height = cairo_image_surface_get_height(target);
        }
        return rows;
    }

    // A device-space box.
    void fetch(double x0, double y0, double x1, double y1) const
    {
        if (!pixels || !((x1 - x0) * (y1 - y0) <= 128 * 128))
            return;
        int const left = static_cast<int>(std::clamp(std::floor(x0 + ox), 0.0, static_cast<double>(width)));
        int const right = static_cast<int>(std::clamp(std::ceil(x1 + ox), 0.0, static_cast<double>(width)));
        int const top = static_cast<int>(std::clamp(std::floor(y0 + oy), 0.0, static_cast<double>(height)));
        int const bottom = static_cast<int>(std::clamp(std::ceil(y1 + oy), 0.0, static_cast<double>(height)));
        if (left >= right)
            return;
        for (int y = top; y < bottom; ++y) {
            std::uint8_t const* row = pixels + (static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = left * 4; x < right * 4; x += 64)
                fetchEarly(row + x);
            fetchEarly(row + (right * 4) - 1);
        }
    }
};

}
