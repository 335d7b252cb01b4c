/*
 * Draws paths, text, gradients and pictures into an in-memory Cairo surface and copies the pixels
 * out as an image. The graphics state is split: Cairo holds the matrix, clip, line settings and
 * operator, while Settings holds what Cairo has no place for, and save() and restore() move both
 * stacks together. Fills, strokes, gradients, text and pictures pass through State::render, which
 * skips them, draws them directly, or collects them in a group so that shadow and alpha apply to
 * the finished result. The base matrix flips Cairo's y-down device into a y-up space.
 */
#include "Platform/DrawingContext.hpp"

#include "Platform/TextLayoutCairo.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace tavras::platform {

namespace {

    // The offset and blur are in device pixels and are not touched by the user matrix. The `on`
    // flag is worked out in setShadow(), and render() also wants a colour with some alpha before
    // it paints a shadow.
    struct Shadow {
        Size offset;
        double blur = 0;
        GraphicsColor color { 0, 0, 0, 1.0 / 3.0 };
        bool on = false;
    };

    // Copied whole by save() and put back by restore(). The two colours live here because a Cairo
    // context has a single current source; the fill or stroke colour becomes that source only at
    // the moment of drawing.
    struct Settings {
        GraphicsColor fill { 0, 0, 0, 1 };
        GraphicsColor stroke { 0, 0, 0, 1 };
        BlendMode blend = BlendMode::normal;
        double alpha = 1;
        bool smooth = true;
        // A zero scale: nothing drawn shows until restored.
        bool collapsed = false;
        Shadow shadow;
    };

    cairo_line_cap_t cairoCap(LineCap cap)
    {
        return cap == LineCap::round ? CAIRO_LINE_CAP_ROUND : cap == LineCap::square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT;
    }

    cairo_line_join_t cairoJoin(LineJoin join)
    {
        return join == LineJoin::round ? CAIRO_LINE_JOIN_ROUND : join == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER;
    }

    cairo_operator_t cairoOperator(BlendMode mode)
    {
        switch (mode) {
        case BlendMode::multiply:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::destinationIn:
            return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::normal:
            break;
        }
        return CAIRO_OPERATOR_OVER;
    }

    // Replaces whatever path the context held. Points pass through the matrix in force as they are
    // added, so the caller must have its transform set before this runs.
    void appendPath(cairo_t* cr, Path const& path)
    {
        cairo_new_path(cr);
        // Cairo has no quadratic curve, so the end of the last element is tracked here for the
        // conversion below, which needs the curve's starting point.
        Point current {};
        for (auto const& element : path.elements()) {
            auto const& p = element.points;
            switch (element.kind) {
            case Path::Kind::move:
                cairo_move_to(cr, p[0].x, p[0].y);
                current = p[0];
                break;
            case Path::Kind::line:
                cairo_line_to(cr, p[0].x, p[0].y);
                current = p[0];
                break;
            case Path::Kind::quad: {
                // The cubic with the same curve.
                Point const c1 { current.x + (2.0 / 3.0 * (p[0].x - current.x)), current.y + (2.0 / 3.0 * (p[0].y - current.y)) };
                // From (0, 0) with control (3, 3) to (6, 0), the cubic's controls are (2, 2) and
                // (4, 2): each lies two thirds of the way from its end towards the single control
                // point.
                Point const c2 { p[1].x + (2.0 / 3.0 * (p[0].x - p[1].x)), p[1].y + (2.0 / 3.0 * (p[0].y - p[1].y)) };
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
                current = p[1];
                break;
            }
            case Path::Kind::cubic:
                cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                current = p[2];
                break;
            case Path::Kind::close: {
                cairo_close_path(cr);
                // Closing moves the current point back to the start of the subpath. It is read
                // back from Cairo so that a quad following the close bends from the right place.
                double x = 0, y = 0;
                cairo_get_current_point(cr, &x, &y);
                current = { x, y };
                break;
            }
            }
        }
    }

    // A separable Gaussian on one alpha plane, sigma in pixels.
    void blurPlane(std::vector<float>& plane, int width, int height, double sigma)
    {
        // Three sigmas on each side hold nearly all of the curve's weight: sigma 2 gives radius 6
        // and 13 weights. Sigma must be above zero, since the weights divide by its square.
        int const radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
        std::vector<float> kernel(static_cast<std::size_t>((2 * radius) + 1));
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            float const w = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
            kernel[static_cast<std::size_t>(i + radius)] = w;
            sum += w;
        }
        // The weights are cut off at the radius and sampled at whole pixels, so they are scaled to
        // sum to one; otherwise the blur would change the overall strength of the plane.
        for (auto& w : kernel)
            w /= sum;
        std::vector<float> scratch(plane.size());
        // The horizontal pass writes to scratch, because blurring in place would feed already
        // blurred neighbours into later pixels. Samples beyond the edge count as zero, so coverage
        // fades there unless the caller has padded the plane.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float v = 0;
                for (int i = -radius; i <= radius; ++i) {
                    int const sx = x + i;
                    if (sx >= 0 && sx < width)
                        v += kernel[static_cast<std::size_t>(i + radius)] * plane[(static_cast<std::size_t>(y) * width) + sx];
                }
                scratch[(static_cast<std::size_t>(y) * width) + x] = v;
            }
        // The vertical pass reads the rows blurred above. Two passes cost two kernel lengths per
        // pixel instead of the kernel's square.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float v = 0;
                for (int i = -radius; i <= radius; ++i) {
                    int const sy = y + i;
                    if (sy >= 0 && sy < height)
                        v += kernel[static_cast<std::size_t>(i + radius)] * scratch[(static_cast<std::size_t>(sy) * width) + x];
                }
                plane[(static_cast<std::size_t>(y) * width) + x] = v;
            }
    }

    // Turns R, G, B, A bytes into Cairo's ARGB32 word: the bytes 10 20 30 40 in hexadecimal become
    // 0x40102030. Nothing is multiplied here, so the colours must already be premultiplied, as
    // Cairo expects.
    std::uint32_t cairoPixel(std::uint8_t const* p) { return (std::uint32_t { p[3] } << 24) | (std::uint32_t { p[0] } << 16) | (std::uint32_t { p[1] } << 8) | p[2]; }

    // Makes a converted copy and leaves the image as it was. The caller owns the surface, even one
    // in an error state, which drawPicture() checks for and releases.
    cairo_surface_t* surfaceFromImage(Image const& image)
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            return surface;
        unsigned char* data = cairo_image_surface_get_data(surface);
        int const stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < image.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + (static_cast<std::ptrdiff_t>(y) * stride));
            for (int x = 0; x < image.width; ++x)
                row[x] = cairoPixel(image.pixel(x, y));
        }
        // Cairo has to be told that the pixels were written behind its back, or it may go on using
        // what it knew of the surface before.
        cairo_surface_mark_dirty(surface);
        return surface;
    }

    // The picture's pixels turned into Cairo's layout where they lie; its
    // rows are as long as Cairo's for the width.
    cairo_surface_t* surfaceInPlace(Image& image)
    {
        // After this loop the bytes are no longer RGBA, so the image is of no further use as a
        // picture. The byte count must be a multiple of four; the caller's size check sees to
        // that.
        for (std::size_t i = 0; i < image.bytes.size(); i += 4) {
            std::uint32_t const pixel = cairoPixel(image.bytes.data() + i);
            std::memcpy(image.bytes.data() + i, &pixel, 4);
        }
        // The surface borrows this memory and does not free it, so the image has to outlive the
        // surface.
        return cairo_image_surface_create_for_data(image.bytes.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, static_cast<int>(image.bytesPerRow()));
    }

}

// Owns the surface and the context drawing on it, with the settings in force and the stack of
// saved ones. The helpers here do the drawing shared by the public methods.
struct DrawingContext::State {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    Settings settings;
    std::vector<Settings> saved;

    // Also cleans up when bitmap() gives up halfway, which is why either pointer may still be
    // null.
    ~State()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    // Draws a picture's surface into the rectangle, and lets go of the surface.
    void drawPicture(cairo_surface_t* surface, int width, int height, Rect rect)
    {
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
            cairo_matrix_t m;
            // A pattern matrix maps user space to picture pixels, the reverse of placing the
            // picture. A 100 by 50 picture in the rectangle (10, 20, 200, 100) gets sx = sy = 0.5,
            // so y = 120 maps to row 0 and y = 20 to row 50. A zero width or height would divide
            // by zero; both draw() forms reject it first.
            double const sx = width / rect.width, sy = height / rect.height;
            // The picture's top row lies at the rectangle's top, which is its largest y.
            cairo_matrix_init(&m, sx, 0, 0, -sy, -rect.x * sx, rect.maxY() * sy);
            cairo_pattern_set_matrix(pattern, &m);
            cairo_pattern_set_filter(pattern, settings.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            // Smoothing samples a little beyond the picture's border. Repeating the edge pixels
            // there keeps the edges from blending with transparency.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            render([&] {
                cairo_set_source(cr, pattern);
                cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
                cairo_fill(cr);
            });
            // The context lets go of the picture too: its memory may be the
            // caller's, freed next.
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
            cairo_pattern_destroy(pattern);
        }
        // Runs for a failed surface too, so callers hand the surface over and never destroy it
        // themselves.
        cairo_surface_destroy(surface);
    }

    // Runs one drawing operation, through a group when a shadow or a global
    // alpha has to be applied to its result as a whole.
    void render(std::function<void()> const& draw)
    {
        auto const& s = settings;
        if (s.collapsed)
            return;
        bool const shadow = s.shadow.on && s.shadow.color.alpha > 0;
        // With no shadow and full alpha the operation draws straight onto the bitmap, using the
        // blend operator already set on the context, and saves the cost of a group.
        if (!shadow && s.alpha >= 1) {
            draw();
            return;
        }
        // The blend mode belongs to the finished group, not to the drawing inside it. With
        // destinationIn, for instance, drawing into the empty group would leave it empty. So the
        // group is built with plain OVER and the caller's operator is used when it is painted
        // back.
        cairo_operator_t const op = cairo_get_operator(cr);
        cairo_push_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        draw();
        cairo_pattern_t* group = cairo_pop_group(cr);
        cairo_set_operator(cr, op);
        // The shadow goes down first so that the drawing lands on top of it.
        if (shadow)
            paintShadow(group);
        // The source is set before the matrix is reset, because Cairo ties a pattern to the user
        // space in force when it is set. Setting it after the identity would put the group in the
        // wrong place.
        cairo_set_source(cr, group);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_paint_with_alpha(cr, std::clamp(s.alpha, 0.0, 1.0));
        cairo_restore(cr);
        cairo_pattern_destroy(group);
    }

    // Builds the shadow from the group's alpha alone: the coverage is copied into a padded plane,
    // blurred, turned into an 8-bit mask, and the shadow colour is painted through it. The group
    // itself stays unchanged for render() to paint afterwards.
    void paintShadow(cairo_pattern_t* group)
    {
        cairo_surface_t* source = nullptr;
        // The surface obtained here still belongs to the group pattern, so it is not destroyed in
        // this method.
        if (cairo_pattern_get_surface(group, &source) != CAIRO_STATUS_SUCCESS)
            return;
        cairo_surface_flush(source);
        cairo_surface_t* image = cairo_surface_map_to_image(source, nullptr);
        int const w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // The group's surface may cover only the clipped part of the bitmap, and its device offset
        // is the negative of where that part begins. It is needed to put the mask back in the
        // right place.
        double offsetX = 0, offsetY = 0;
        cairo_surface_get_device_offset(source, &offsetX, &offsetY);
        double const sigma = settings.shadow.blur / 2;
        // Room for the blur to spread past the group's edges: a blur of 4 gives sigma 2 and a pad
        // of 7 pixels on each side. Without blur no room is needed.
        int const pad = sigma > 0 ? static_cast<int>(std::ceil(3 * sigma)) + 1 : 0;
        int const pw = w + (2 * pad), ph = h + (2 * pad);
        std::vector<float> plane(static_cast<std::size_t>(pw) * ph, 0.0f);
        unsigned char const* data = cairo_image_surface_get_data(image);
        int const stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < h; ++y) {
            auto const* row = reinterpret_cast<std::uint32_t const*>(data + (static_cast<std::ptrdiff_t>(y) * stride));
            for (int x = 0; x < w; ++x)
                plane[(static_cast<std::size_t>(y + pad) * pw) + x + pad] = static_cast<float>(row[x] >> 24) / 255.0f;
        }
        // The mapped pixels are gone after this call, so the plane must be filled before it.
        cairo_surface_unmap_image(source, image);
        if (sigma > 0)
            blurPlane(plane, pw, ph, sigma);
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
        unsigned char* maskData = cairo_image_surface_get_data(mask);
        int const maskStride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                maskData[(static_cast<std::ptrdiff_t>(y) * maskStride) + x]
                    = static_cast<unsigned char>(std::lround(std::clamp(plane[(static_cast<std::size_t>(y) * pw) + x], 0.0f, 1.0f) * 255));
        cairo_surface_mark_dirty(mask);
        auto const& c = settings.shadow.color;
        // The identity matrix keeps the user's scale and rotation from changing the shadow. For a
        // group beginning at device (40, 30), a pad of 7 and an offset of (5, -3), the mask lands
        // at x = 40 - 7 + 5 = 38 and y = 30 - 7 + 3 = 26.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        // The offset is y-up; the device is y-down.
        cairo_mask_surface(cr, mask, -offsetX - pad + settings.shadow.offset.width, -offsetY - pad - settings.shadow.offset.height);
        cairo_restore(cr);
        cairo_surface_destroy(mask);
    }

    // Tells how many lengths of the given user-space vector cross the bitmap under the current
    // matrix. Width plus height is at least the diagonal: on a 300 by 100 bitmap, a vector 40
    // pixels long gives 400 / 40 = 10. A vector of no length gives a large fixed count instead of
    // a division by zero.
    double reach(double dx, double dy) const
    {
        cairo_user_to_device_distance(cr, &dx, &dy);
        double const length = std::hypot(dx, dy);
        return length > 0 ? (width + height) / length : 1e4;
    }

    void setSource(GraphicsColor c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

    // Takes ownership of the pattern and destroys it whether or not it could be used. The source
    // is set before render(), and a group opened there inherits it. Without a path the gradient
    // covers the whole clip, as far as its extension lets it.
    void paintGradient(cairo_pattern_t* pattern, Path const* throughStroke = nullptr)
    {
        if (cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS) {
            cairo_set_source(cr, pattern);
            render([&] {
                if (!throughStroke) {
                    cairo_paint(cr);
                    return;
                }
                appendPath(cr, *throughStroke);
                cairo_stroke(cr);
            });
            cairo_new_path(cr);
        }
        cairo_pattern_destroy(pattern);
    }
};

DrawingContext::DrawingContext(std::unique_ptr<State> state)
    : state_(std::move(state))
{
}

// The moves and the destructor are defaulted here because unique_ptr needs the complete State to
// delete it. A context that was moved from holds no state and may only be assigned to or
// destroyed.
DrawingContext::DrawingContext(DrawingContext&&) noexcept = default;
DrawingContext& DrawingContext::operator=(DrawingContext&&) noexcept = default;
DrawingContext::~DrawingContext() = default;

std::optional<DrawingContext> DrawingContext::bitmap(int width, int height, bool opaque)
{
    // Cairo's own limit on a side; beyond it nothing is allocated.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return std::nullopt;
    // From here on each early return frees what was already made, through State's destructor.
    auto state = std::make_unique<State>();
    state->surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(state->surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    state->cr = cairo_create(state->surface);
    if (cairo_status(state->cr) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    state->width = width;
    state->height = height;
    state->opaque = opaque;
    if (opaque) {
        cairo_set_source_rgb(state->cr, 0, 0, 0);
        cairo_paint(state->cr);
    }
    // The order matters: the translation has to come before the flip. On a bitmap 100 high, user y
    // = 30 becomes -30 and then 70 rows from the top, and y = 0 is the bottom edge.
    cairo_translate(state->cr, 0, height);
    cairo_scale(state->cr, 1, -1);
    cairo_set_fill_rule(state->cr, CAIRO_FILL_RULE_WINDING);
    // This limit and the width below equal StrokeStyle's defaults; Cairo's own default width is 2.
    cairo_set_miter_limit(state->cr, 10);
    cairo_set_line_width(state->cr, 1);
    return DrawingContext(std::move(state));
}

int DrawingContext::width() const { return state_->width; }
int DrawingContext::height() const { return state_->height; }

// The two stacks must grow and shrink together, so cairo_save is paired with a push here and
// cairo_restore with a pop in restore().
void DrawingContext::save()
{
    cairo_save(state_->cr);
    state_->saved.push_back(state_->settings);
}

void DrawingContext::restore()
{
    // An unmatched restore is ignored. Passing it on would put the Cairo context into an error
    // state that lasts, and later drawing would do nothing.
    if (state_->saved.empty())
        return;
    cairo_restore(state_->cr);
    state_->settings = state_->saved.back();
    state_->saved.pop_back();
    cairo_set_operator(state_->cr, cairoOperator(state_->settings.blend));
}

void DrawingContext::translate(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        state_->settings.collapsed = true;
    else
        cairo_translate(state_->cr, x, y);
}
void DrawingContext::scale(double x, double y)
{
    // A matrix that cannot be inverted would put the Cairo context into a lasting error state. The
    // matrix is left alone and the flag set instead; only restore() to settings saved before the
    // collapse clears it.
    if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y))
        state_->settings.collapsed = true;
    else
        cairo_scale(state_->cr, x, y);
}
// The angle is in radians. With y pointing up, a positive angle turns counterclockwise.
void DrawingContext::rotate(double angle)
{
    if (!std::isfinite(angle))
        state_->settings.collapsed = true;
    else
        cairo_rotate(state_->cr, angle);
}

// The new transform applies to points first and the existing matrix after it, as with translate()
// and scale().
void DrawingContext::concat(AffineTransform const& t)
{
    // A zero determinant means the plane is flattened to a line or a point: a = 2, b = 1, c = 4, d
    // = 2 gives 4 - 4 = 0. An infinite or NaN coefficient makes the determinant non-finite, so a,
    // b, c and d need no checks of their own.
    double const determinant = (t.a * t.d) - (t.b * t.c);
    if (determinant == 0 || !std::isfinite(determinant) || !std::isfinite(t.tx) || !std::isfinite(t.ty)) {
        state_->settings.collapsed = true;
        return;
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(state_->cr, &m);
}

AffineTransform DrawingContext::currentTransform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(state_->cr, &m);
    // Cairo's matrix leads to y-down device pixels, and the second flip turns that into y-up
    // pixels. On a fresh bitmap 100 high, y goes to 100 - y and back to y, so the result is the
    // identity. A collapsed scale does not show here, since it never reached the matrix.
    AffineTransform const toDevice { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
    return toDevice.concatenating({ 1, 0, 0, -1, 0, static_cast<double>(state_->height) });
}

void DrawingContext::setFillColor(GraphicsColor color) { state_->settings.fill = color; }
void DrawingContext::setStrokeColor(GraphicsColor color) { state_->settings.stroke = color; }
// Line settings go straight to Cairo, whose own save and restore cover them. The width is in user
// units and is scaled by the matrix in force when the stroke is drawn.
void DrawingContext::setLineWidth(double width) { cairo_set_line_width(state_->cr, width); }

void DrawingContext::setLineCap(LineCap cap)
{
    cairo_set_line_cap(state_->cr, cairoCap(cap));
}

void DrawingContext::setLineJoin(LineJoin join)
{
    cairo_set_line_join(state_->cr, cairoJoin(join));
}

void DrawingContext::setMiterLimit(double limit) { cairo_set_miter_limit(state_->cr, limit); }

void DrawingContext::setStrokeStyle(StrokeStyle const& style)
{
    setLineWidth(style.width);
    setLineCap(style.cap);
    setLineJoin(style.join);
    setMiterLimit(style.miterLimit);
}
// Stored as given: render() treats 1 and above as fully opaque and limits the value to the range 0
// to 1 when it paints a group.
void DrawingContext::setAlpha(double alpha) { state_->settings.alpha = alpha; }

void DrawingContext::setBlendMode(BlendMode mode)
{
    state_->settings.blend = mode;
    cairo_set_operator(state_->cr, cairoOperator(mode));
}

void DrawingContext::setInterpolation(bool smooth) { state_->settings.smooth = smooth; }

void DrawingContext::setShadow(Size offset, double blur, GraphicsColor color)
{
    // A negative blur counts as none, so a blur of -3 with no offset leaves the shadow off, while
    // any offset alone switches on a hard-edged one.
    state_->settings.shadow = { offset, std::max(0.0, blur), color, blur > 0 || offset.width != 0 || offset.height != 0 };
}

void DrawingContext::setShadow(Size offset, double blur) { setShadow(offset, blur, { 0, 0, 0, 1.0 / 3.0 }); }

void DrawingContext::fill(Path const& path)
{
    auto* s = state_.get();
    // The lambda runs before render() returns, if it runs at all, so capturing the path by
    // reference holds. When the scale is collapsed it is skipped.
    s->render([&] {
        appendPath(s->cr, path);
        s->setSource(s->settings.fill);
        cairo_fill(s->cr);
    });
    cairo_new_path(s->cr);
}

void DrawingContext::fill(Rect rect)
{
    Path path;
    path.addRect(rect);
    fill(path);
}

void DrawingContext::stroke(Path const& path)
{
    auto* s = state_.get();
    s->render([&] {
        appendPath(s->cr, path);
        s->setSource(s->settings.stroke);
        cairo_stroke(s->cr);
    });
    cairo_new_path(s->cr);
}

void DrawingContext::clip(Path const& path)
{
    // Leaving the clip alone loses nothing: no drawing through render() shows until restore(),
    // which also brings back the clip saved with those settings.
    if (state_->settings.collapsed)
        return;
    appendPath(state_->cr, path);
    // Cairo intersects the new clip with the old one, so clips only get smaller until a restore.
    // The call also consumes the path.
    cairo_clip(state_->cr);
}

void DrawingContext::clip(Rect rect)
{
    Path path;
    path.addRect(rect);
    clip(path);
}

// Goes around render(), so alpha, shadow and blend mode play no part, though the clip and the
// matrix still do. The saved Cairo state brings back the caller's operator afterwards.
void DrawingContext::clear(Rect rect)
{
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

    // Cairo extends a gradient on both sides or on none; a one-sided
    // extension stretches the gradient far past the extended end instead.
    struct GradientSpan {
        // Both ends are counted in gradient lengths: 0 is the gradient's start point and 1 its end
        // point.
        double from = 0;
        double to = 1;
        cairo_extend_t extend = CAIRO_EXTEND_NONE;
    };

    // `reach` is how many gradient lengths it takes to cross the bitmap.
    GradientSpan span(GradientExtension extension, double reach)
    {
        // One length more than the reach, kept between 2 and 10000 so the stretched gradient stays
        // finite. A reach of 10 extended only past the end gives far = 11 and a span from 0 to 12.
        double const far = std::clamp(std::ceil(reach) + 1, 2.0, 1e4);
        if (extension.beforeStart && extension.afterEnd)
            return { 0, 1, CAIRO_EXTEND_PAD };
        return { extension.beforeStart ? -far : 0, extension.afterEnd ? 1 + far : 1, CAIRO_EXTEND_NONE };
    }

    // Places the stops on the stretched span so that they stay where they were on the original
    // gradient. The front and back stops are taken as the outermost ones, so the list has to be in
    // order of location.
    void addStops(cairo_pattern_t* pattern, std::vector<GradientStop> const& stops, GradientSpan span)
    {
        double const length = span.to - span.from;
        // Before the first stop and after the last, their colours hold.
        if (!stops.empty() && (span.from < 0 || stops.front().location > 0)) {
            auto const& c = stops.front().color;
            cairo_pattern_add_color_stop_rgba(pattern, 0, c.red, c.green, c.blue, c.alpha);
        }
        for (auto const& stop : stops) {
            auto const& c = stop.color;
            // On a span from 0 to 12 a stop at 0.5 moves to 0.5 / 12, about 0.042; on one from -11
            // to 1 it moves to 11.5 / 12, about 0.958.
            double const location = (std::clamp(stop.location, 0.0, 1.0) - span.from) / length;
            cairo_pattern_add_color_stop_rgba(pattern, location, c.red, c.green, c.blue, c.alpha);
        }
        if (!stops.empty() && (span.to > 1 || stops.back().location < 1)) {
            auto const& c = stops.back().color;
            cairo_pattern_add_color_stop_rgba(pattern, 1, c.red, c.green, c.blue, c.alpha);
        }
        cairo_pattern_set_extend(pattern, span.extend);
    }

}

namespace {

    cairo_pattern_t* linearPattern(std::vector<GradientStop> const& stops, Point start, Point end, GradientSpan s)
    {
        // Walks the line through both points, also beyond them: from (10, 0) to (50, 0), t = 12
        // lies at (490, 0).
        auto at = [&](double t) { return Point { start.x + ((end.x - start.x) * t), start.y + ((end.y - start.y) * t) }; };
        Point const a = at(s.from), b = at(s.to);
        cairo_pattern_t* pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
        addStops(pattern, stops, s);
        return pattern;
    }

}

void DrawingContext::drawLinearGradient(std::vector<GradientStop> const& stops, Point start, Point end, GradientExtension extension)
{
    if (stops.empty())
        return;
    // The reach is measured with the current matrix, so the extension is long enough for the scale
    // in force at this call.
    auto const s = span(extension, state_->reach(end.x - start.x, end.y - start.y));
    state_->paintGradient(linearPattern(stops, start, end, s));
}

void DrawingContext::strokeWithLinearGradient(Path const& path, std::vector<GradientStop> const& stops, Point start, Point end,
    GradientExtension extension)
{
    if (stops.empty() || path.isEmpty())
        return;
    auto const s = span(extension, state_->reach(end.x - start.x, end.y - start.y));
    state_->paintGradient(linearPattern(stops, start, end, s), &path);
}

void DrawingContext::drawText(std::string_view text, TextStyle const& style, Point origin)
{
    auto* s = state_.get();
    // The whole line of text is one operation, so overlapping glyphs share a single shadow and a
    // single alpha.
    s->render([&] {
        s->setSource(s->settings.fill);
        textlayer::show(s->cr, text, style, origin);
    });
}

Rect strokeBounds(Path const& path, StrokeStyle const& style)
{
    if (path.isEmpty())
        return {};
    // The surface only gives the context something to stand on; stroke extents do not depend on
    // its size. No flip or scale is set, so the result is in the path's own units.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    // Much finer than Cairo's default of 0.1, because curves are measured through the line
    // segments that approximate them.
    cairo_set_tolerance(cr, 1e-4);
    cairo_set_line_width(cr, style.width);
    cairo_set_line_cap(cr, cairoCap(style.cap));
    cairo_set_line_join(cr, cairoJoin(style.join));
    cairo_set_miter_limit(cr, style.miterLimit);
    appendPath(cr, path);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return { x1, y1, x2 - x1, y2 - y1 };
}

void DrawingContext::drawRadialGradient(std::vector<GradientStop> const& stops, Point startCenter, double startRadius, Point endCenter,
    double endRadius, GradientExtension extension)
{
    if (stops.empty())
        return;
    // Takes the larger of the distance between centres and the change in radius as one gradient
    // length, so that concentric circles still have a length to measure.
    double const along = std::max(std::hypot(endCenter.x - startCenter.x, endCenter.y - startCenter.y), std::abs(endRadius - startRadius));
    // With radii 10 and 30 the radius reaches zero at -10 / 20 = -0.5, so the start of the span is
    // pulled in to there at most.
    auto s = span(extension, state_->reach(along, 0));
    // Circles before the start shrink; they end where the radius reaches zero.
    if (s.from < 0 && endRadius > startRadius)
        s.from = std::max(s.from, -startRadius / (endRadius - startRadius));
    // When both circles are the same, stepping backwards gives that circle again, so there is
    // nothing to extend.
    if (s.from < 0 && endRadius == startRadius && startCenter == endCenter)
        s.from = 0;
    auto center = [&](double t) { return Point { startCenter.x + ((endCenter.x - startCenter.x) * t), startCenter.y + ((endCenter.y - startCenter.y) * t) }; };
    auto radius = [&](double t) { return std::max(0.0, startRadius + ((endRadius - startRadius) * t)); };
    Point const a = center(s.from), b = center(s.to);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(a.x, a.y, radius(s.from), b.x, b.y, radius(s.to));
    addStops(pattern, stops, s);
    state_->paintGradient(pattern);
}

void DrawingContext::draw(Image const& image, Rect rect)
{
    // The byte count must match the size exactly, because the conversion reads every pixel without
    // further checks. A rectangle without width or height would make drawPicture() divide by zero.
    if (image.width <= 0 || image.height <= 0 || rect.width == 0 || rect.height == 0
        || image.bytes.size() != image.bytesPerRow() * static_cast<std::size_t>(image.height))
        return;
    state_->drawPicture(surfaceFromImage(image), image.width, image.height, rect);
}

void DrawingContext::draw(Image&& image, Rect rect)
{
    // The picture is taken even when the checks below reject it. The local keeps its memory alive
    // until drawPicture() has let go of the surface borrowing it.
    Image taken = std::move(image);
    if (taken.width <= 0 || taken.height <= 0 || rect.width == 0 || rect.height == 0
        || taken.bytes.size() != taken.bytesPerRow() * static_cast<std::size_t>(taken.height))
        return;
    state_->drawPicture(surfaceInPlace(taken), taken.width, taken.height, rect);
}

ImageHandle DrawingContext::makeImage(double scale) const
{
    // Finishes any drawing Cairo still has pending before the pixels are read directly.
    cairo_surface_flush(state_->surface);
    auto image = std::make_shared<Image>();
    image->width = state_->width;
    image->height = state_->height;
    image->scale = scale;
    image->bytes.resize(image->bytesPerRow() * static_cast<std::size_t>(image->height));
    unsigned char const* data = cairo_image_surface_get_data(state_->surface);
    int const stride = cairo_image_surface_get_stride(state_->surface);
    std::uint8_t* out = image->bytes.data();
    for (int y = 0; y < image->height; ++y) {
        auto const* row = reinterpret_cast<std::uint32_t const*>(data + (static_cast<std::ptrdiff_t>(y) * stride));
        for (int x = 0; x < image->width; ++x) {
            // Undoes cairoPixel: 0x40102030 becomes the bytes 10 20 30 40. In an opaque bitmap the
            // top byte of the word is undefined, so 255 is written as alpha. Source rows advance
            // by the stride, while the output is packed without gaps, top row first.
            std::uint32_t const v = row[x];
            *out++ = static_cast<std::uint8_t>(v >> 16);
            *out++ = static_cast<std::uint8_t>(v >> 8);
            *out++ = static_cast<std::uint8_t>(v);
            *out++ = state_->opaque ? 255 : static_cast<std::uint8_t>(v >> 24);
        }
    }
    return image;
}

ImageHandle imageFromPremultipliedRGBA(int width, int height, std::vector<std::uint8_t> bytes, double scale)
{
    // The sizes are widened before multiplying, since 40000 by 40000 by 4 would overflow an int.
    // The signs are checked first because a negative int would turn into a huge size. The bytes
    // are taken over as they are, and whether they are premultiplied is up to the caller.
    if (width <= 0 || height <= 0 || bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->bytes = std::move(bytes);
    image->scale = scale;
    return image;
}

}
