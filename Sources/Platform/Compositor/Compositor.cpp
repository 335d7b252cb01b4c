#include "Platform/Compositor/Compositor.hpp"

#include "Platform/Compositor/CompactPicture.hpp"
#include "Platform/Compositor/DamageGrid.hpp"
#include "Platform/Compositor/EmitterQuiet.hpp"
#include "Platform/Compositor/EmitterSimulation.hpp"
#include "Platform/Compositor/MaskCache.hpp"
#include "Platform/Compositor/ShadowCache.hpp"
#include "Platform/Compositor/ShapeCache.hpp"
#include "Platform/Compositor/SpanBlit.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace tavras::platform {

namespace {

enum class Kind { plain, shape, gradient, emitter };

// Whole pixels of the frame, y down; empty when either side is not positive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool meets(Box const& other) const { return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    Box joined(Box const& other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return { std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1) };
    }
    Box cut(Box const& other) const { return { std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1) }; }
    std::int64_t area() const { return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    bool operator==(Box const&) const = default;
};

struct DeviceClip {
    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;
    bool complex = false;
    // Only these boxes of the rectangle, in rows top down, when set.
    std::vector<Box> const* boxes = nullptr;
    // The boxes were copied or cleared just before: their rows are at hand.
    bool rowsAtHand = false;
};

// Calls part(x0, y0, x1, y1) with the part of the clip's rectangle in a box.
template<class Part>
void clipPart(DeviceClip const& clip, Box const& box, Part& part)
{
    double const px0 = std::max(clip.x0, double(box.x0)), py0 = std::max(clip.y0, double(box.y0));
    double const px1 = std::min(clip.x1, double(box.x1)), py1 = std::min(clip.y1, double(box.y1));
    if (px0 < px1 && py0 < py1)
        part(px0, py0, px1, py1);
}

// Calls part(x0, y0, x1, y1) for each part of the clip's rectangle that a
// device box of doubles reaches, with a pixel to spare.
template<class Part>
void forEachPart(DeviceClip const& clip, double x0, double y0, double x1, double y1, Part part)
{
    if (!clip.boxes) {
        part(clip.x0, clip.y0, clip.x1, clip.y1);
        return;
    }
    for (auto const& box : *clip.boxes) {
        if (box.y0 > y1 + 1)
            break;
        if (box.y1 < y0 - 1 || box.x1 < x0 - 1 || box.x0 > x1 + 1)
            continue;
        clipPart(clip, box, part);
    }
}

// A clip's boxes in rows of one top each, for the thousands of pictures
// drawn through the same clip: each finds the few boxes it reaches, in the
// order forEachPart takes them, without reading the rest.
class ClipIndex {
public:
    explicit ClipIndex(DeviceClip const& clip)
        : clip_(clip)
    {
        if (!clip.boxes)
            return;
        auto const& boxes = *clip.boxes;
        int reached = std::numeric_limits<int>::min();
        for (std::size_t first = 0; first < boxes.size();) {
            std::size_t end = first;
            for (; end < boxes.size() && boxes[end].y0 == boxes[first].y0; ++end) {
                // A row's boxes must run left to right without overlapping.
                if (end > first && boxes[end].x0 < boxes[end - 1].x1)
                    ordered_ = false;
                reached = std::max(reached, boxes[end].y1);
            }
            if (!rows_.empty() && boxes[rows_.back().first].y0 > boxes[first].y0)
                ordered_ = false;
            rows_.push_back({ first, end, reached });
            first = end;
        }
    }

    template<class Part>
    void forEachPart(double x0, double y0, double x1, double y1, Part part) const
    {
        if (!clip_.boxes || !ordered_) {
            platform::forEachPart(clip_, x0, y0, x1, y1, part);
            return;
        }
        auto const& boxes = *clip_.boxes;
        // Rows that end, with all before them, above the picture are passed over.
        auto row = std::partition_point(rows_.begin(), rows_.end(), [&](Row const& r) { return r.reached < y0 - 1; });
        for (; row != rows_.end() && !(boxes[row->first].y0 > y1 + 1); ++row) {
            auto const end = boxes.begin() + static_cast<std::ptrdiff_t>(row->end);
            auto box = std::partition_point(boxes.begin() + static_cast<std::ptrdiff_t>(row->first), end, [&](Box const& b) { return b.x1 < x0 - 1; });
            for (; box != end && !(box->x0 > x1 + 1); ++box)
                if (!(box->y1 < y0 - 1))
                    clipPart(clip_, *box, part);
        }
    }

private:
    struct Row {
        std::size_t first, end;
        // The lowest row reached by this row's boxes or any before.
        int reached;
    };
    DeviceClip const& clip_;
    std::vector<Row> rows_;
    bool ordered_ = true;
};

// The whole pixels at or below and at or above a device position, held
// within ten million pixels of the frame.
double heldNearFrame(double v) { return std::isfinite(v) ? std::clamp(v, -1e7, 1e7) : (v > 0 ? 1e7 : -1e7); }
int pixelBelow(double v)
{
    double const held = heldNearFrame(v);
    int const i = static_cast<int>(held);
    return static_cast<double>(i) > held ? i - 1 : i;
}
int pixelAbove(double v)
{
    double const held = heldNearFrame(v);
    int const i = static_cast<int>(held);
    return static_cast<double>(i) < held ? i + 1 : i;
}

// Every pixel a device-space extent can touch: antialiased edges and
// filtering reach a pixel past what is covered, so two are added each side
// unless told otherwise.
Box touched(double x0, double y0, double x1, double y1, int margin = 2)
{
    return { pixelBelow(x0) - margin, pixelBelow(y0) - margin, pixelAbove(x1) + margin, pixelAbove(y1) + margin };
}

Box touched(cairo_matrix_t const& toDevice, Rect r)
{
    double xs[4] = { r.minX(), r.maxX(), r.minX(), r.maxX() }, ys[4] = { r.minY(), r.minY(), r.maxY(), r.maxY() };
    for (int i = 0; i < 4; ++i)
        cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    return touched(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4));
}

// The pixels whose centres a rectangle placed on the frame covers, as rows
// `rows` pixels high on multiples of `rows`, each cut to where the
// rectangle reaches in it with a pixel to spare each side, within the
// frame's rows.
void rowsReached(cairo_matrix_t const& toDevice, Rect r, int rows, int frameHeight, std::vector<Box>& into)
{
    double xs[4], ys[4];
    double const us[4] = { r.minX(), r.maxX(), r.maxX(), r.minX() }, vs[4] = { r.minY(), r.minY(), r.maxY(), r.maxY() };
    for (int i = 0; i < 4; ++i) {
        xs[i] = (toDevice.xx * us[i]) + (toDevice.xy * vs[i]) + toDevice.x0;
        ys[i] = (toDevice.yx * us[i]) + (toDevice.yy * vs[i]) + toDevice.y0;
    }
    double const top = std::max(*std::min_element(ys, ys + 4), 0.0), bottom = std::min(*std::max_element(ys, ys + 4), double(frameHeight));
    if (!(top < bottom) || !std::isfinite(xs[0] + xs[1] + xs[2] + xs[3]))
        return;
    // Where the sides cross a row's edge; a row's lower edge is the next one's upper.
    struct Across {
        double lo = INFINITY, hi = -INFINITY;
    };
    auto across = [&](double edge) {
        Across at;
        for (int i = 0; i < 4; ++i) {
            int const j = (i + 1) % 4;
            if ((ys[i] - edge) * (ys[j] - edge) < 0) {
                double const x = xs[i] + ((xs[j] - xs[i]) * (edge - ys[i]) / (ys[j] - ys[i]));
                at.lo = std::min(at.lo, x);
                at.hi = std::max(at.hi, x);
            }
        }
        return at;
    };
    int const first = static_cast<int>(top) / rows * rows;
    Across upper = across(first);
    for (int y = first; y < bottom; y += rows) {
        double const a = y, b = y + rows;
        Across const lower = across(b);
        double lo = std::min(upper.lo, lower.lo), hi = std::max(upper.hi, lower.hi);
        for (int i = 0; i < 4; ++i)
            if (ys[i] >= a && ys[i] <= b) {
                lo = std::min(lo, xs[i]);
                hi = std::max(hi, xs[i]);
            }
        // Well within an int, truncating and stepping gives floor and ceil
        // in a few instructions; the library's handle any double.
        if (lo <= hi && lo > -2e9 && hi < 2e9) {
            int const left = static_cast<int>(lo), right = static_cast<int>(hi);
            into.push_back({ left - (static_cast<double>(left) > lo ? 1 : 0) - 1, y, right + (static_cast<double>(right) < hi ? 1 : 0) + 1, y + rows });
        } else if (lo <= hi)
            into.push_back({ static_cast<int>(std::floor(lo)) - 1, y, static_cast<int>(std::ceil(hi)) + 1, y + rows });
        upper = lower;
    }
}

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

// A particle's picture placed in its emitter's space, and where it lands.
struct Placed {
    ParticleSprite const* sprite;
    cairo_matrix_t toUser;
    double x0, y0, x1, y1;
};

struct Node {
    Layer const* layer = nullptr;
    Kind kind = Kind::plain;
    cairo_matrix_t toParent {};
    Rect bounds;
    ImageHandle contents;
    ContentsGravity gravity = ContentsGravity::resize;
    double contentsScale = 1;
    ScalingFilter magnification = ScalingFilter::linear;
    ScalingFilter minification = ScalingFilter::linear;
    std::optional<GraphicsColor> background;
    double opacity = 1;
    bool masksToBounds = false;
    int mask = -1;
    // What the mask's layers draw, for keeping it between frames.
    std::uint64_t maskContent = 0;
    std::vector<int> children;
    std::optional<Path> shadowPath;
    GraphicsColor shadowColor;
    double shadowOpacity = 0;
    double shadowRadius = 0;
    Size shadowOffset;
    std::shared_ptr<Path const> path;
    std::optional<GraphicsColor> fill, stroke;
    double lineWidth = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    FillRule rule = FillRule::nonZero;
    GradientType gradientType = GradientType::axial;
    std::vector<GraphicsColor> colors;
    std::vector<double> locations;
    Point start, end;
    EmitterSimulation* simulation = nullptr;
    double emitterTime = 0;
    std::vector<ParticleSprite> const* sprites = nullptr;
    bool additive = false;

    // Where the node sits: its parent (for a mask, the layer it masks), its
    // place among the parent's sublayers, and whether it is part of a mask.
    int parent = -1;
    int sibling = 0;
    bool inMask = false;
    // One past the last node of its subtree, its mask's included: nodes are
    // in drawing order, each before what it holds.
    int subtreeEnd = 0;
    // Hashes of what the node draws itself, and of that with everything
    // above it that shapes its pixels (places, clips, groups, order).
    std::uint64_t fields = 0, place = 0, signature = 0;
    cairo_matrix_t toDevice {};
    // The pixels its own parts can touch, and those with its sublayers'.
    Box own, subtree;
    // This frame's particles where they land, in drawing order, and for
    // each band of rows of the frame the ones that reach into it.
    std::vector<Placed> placed;
    std::vector<std::vector<std::uint32_t>> placedInRows;
    // The pixels all its particles can touch.
    Box particlesReach;
    // All it draws itself lies in this frame's damage, so what our own
    // spans draw of it needs no cutting to the damaged boxes.
    bool ownInDamage = false;
};

struct Hasher {
    std::uint64_t h = 1469598103934665603ULL;
    // Eight bytes a step: thousands of layers are hashed every frame.
    void bytes(void const* p, std::size_t n)
    {
        auto const* b = static_cast<unsigned char const*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, b, 8);
            h = (h ^ word) * 1099511628211ULL;
            h ^= h >> 32;
        }
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
    }
    template<class T>
    void add(T const& v) { bytes(&v, sizeof v); }
    void color(std::optional<GraphicsColor> const& c)
    {
        add(c.has_value());
        if (c)
            add(*c);
    }
    void path(std::optional<Path> const& p)
    {
        add(p.has_value());
        if (p)
            for (auto const& e : p->elements())
                add(e);
    }
};

template<class T>
void take(AnimationValue const& value, T& into)
{
    if (auto const* v = std::get_if<T>(&value))
        into = *v;
}

void appendPath(cairo_t* cr, Path const& path)
{
    cairo_new_path(cr);
    Point current {};
    for (auto const& e : path.elements()) {
        switch (e.kind) {
        case Path::Kind::move:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Path::Kind::line:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Path::Kind::quad: {
            Point c = e.points[0], to = e.points[1];
            cairo_curve_to(cr, current.x + (2.0 / 3 * (c.x - current.x)), current.y + (2.0 / 3 * (c.y - current.y)), to.x + (2.0 / 3 * (c.x - to.x)),
                to.y + (2.0 / 3 * (c.y - to.y)), to.x, to.y);
            break;
        }
        case Path::Kind::cubic:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
            break;
        case Path::Kind::close:
            cairo_close_path(cr);
            break;
        }
        if (cairo_has_current_point(cr))
            cairo_get_current_point(cr, &current.x, &current.y);
    }
}

// Red and blue trade places in everything Cairo sees (see drawImage).
void setColor(cairo_t* cr, GraphicsColor c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.blue, c.green, c.red, c.alpha * alpha);
}

// Three box passes come close to a Gaussian of the given radius.
void blurAlpha(std::vector<std::uint8_t>& a, int w, int h, int radius)
{
    if (radius <= 0)
        return;
    std::vector<std::uint8_t> tmp(a.size());
    auto pass = [&](std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, bool horizontal) {
        int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> std::size_t { return horizontal ? (static_cast<std::size_t>(o) * w) + i : (static_cast<std::size_t>(i) * w) + o; };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? src[at(i)] : 0;
            for (int i = 0; i < inner; ++i) {
                dst[at(i)] = static_cast<std::uint8_t>(sum / ((2 * radius) + 1));
                int out = i - radius, in = i + radius + 1;
                sum += (in < inner ? src[at(in)] : 0) - (out >= 0 ? src[at(out)] : 0);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(a, tmp, true);
        pass(tmp, a, false);
    }
}

// Small pictures drawn by the thousand pay more per Cairo call than per
// pixel, so they take our spans; large ones take pixman's vector paths.
bool isSmall(Image const& image)
{
    return static_cast<std::int64_t>(image.width) * image.height <= 64 * 64;
}

// Whether a particle at this many pixels a point is drawn by our spans
// rather than left to Cairo.
bool drawnBySpans(ParticleSprite const& sprite, double scale)
{
    return isSmall(*sprite.image) || (sprite.width * scale >= 2 && sprite.height * scale >= 2);
}

// Where the layer's picture goes in its own space, after gravity.
cairo_matrix_t contentsToUser(Node const& node, Image const& image)
{
    Rect const b = node.bounds;
    double scale = node.contentsScale > 0 ? node.contentsScale : 1;
    double iw = image.width / scale, ih = image.height / scale;
    Rect r = b;
    switch (node.gravity) {
    case ContentsGravity::resize:
        break;
    case ContentsGravity::resizeAspect:
    case ContentsGravity::resizeAspectFill: {
        double s = node.gravity == ContentsGravity::resizeAspect ? std::min(b.width / iw, b.height / ih) : std::max(b.width / iw, b.height / ih);
        r = { b.midX() - (iw * s / 2), b.midY() - (ih * s / 2), iw * s, ih * s };
        break;
    }
    case ContentsGravity::center:
        r = { b.midX() - (iw / 2), b.midY() - (ih / 2), iw, ih };
        break;
    }
    // Picture rows run top down; the layer's y runs up.
    cairo_matrix_t toUser;
    cairo_matrix_init(&toUser, r.width / image.width, 0, 0, -r.height / image.height, r.x, r.maxY());
    return toUser;
}

int partCount(Node const& node)
{
    return (node.background ? 1 : 0) + (node.contents ? 1 : 0) + (node.kind != Kind::plain ? 1 : 0) + (node.shadowOpacity > 0 ? 1 : 0)
        + static_cast<int>(node.children.size());
}

bool drawnInGroup(Node const& node)
{
    // Sublayers take their parent's opacity only through a group.
    return node.mask >= 0 || (node.opacity < 1 && (partCount(node) > 1 || !node.children.empty() || node.kind == Kind::emitter));
}

// Whether an axis-aligned map takes the rectangle over the whole of [0, width] × [0, height].
bool covers(cairo_matrix_t const& m, Rect r, int width, int height)
{
    if (std::abs(m.xy) > 1e-9 || std::abs(m.yx) > 1e-9 || std::abs((m.xx * m.yy) - (m.xy * m.yx)) < 1e-12)
        return false;
    double x1 = r.minX(), y1 = r.minY(), x2 = r.maxX(), y2 = r.maxY();
    cairo_matrix_transform_point(&m, &x1, &y1);
    cairo_matrix_transform_point(&m, &x2, &y2);
    return std::min(x1, x2) <= 0 && std::max(x1, x2) >= width && std::min(y1, y2) <= 0 && std::max(y1, y2) >= height;
}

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

// g++ drops __builtin_prefetch in loops that do nothing else.
inline void fetchEarly(std::uint8_t const* p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*p));
#else
    __builtin_prefetch(p);
#endif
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

// Workers wait for a batch of bands; the calling thread draws bands too.
// Each worker waits on its own condition, so a batch that needs fewer
// threads than the pool holds wakes no more of them.
class BandPool {
public:
    explicit BandPool(int threads)
        : wakes_(static_cast<std::size_t>(std::max(0, threads - 1)))
    {
        for (int i = 1; i < threads; ++i)
            workers_.emplace_back([this, i] { serve(i - 1); });
    }
    ~BandPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        for (auto& wake : wakes_)
            wake.notify_one();
        for (auto& worker : workers_)
            worker.join();
    }
    BandPool(BandPool const&) = delete;
    BandPool& operator=(BandPool const&) = delete;

    // Draws bands 0..<count on at most `threads` threads, this one among them.
    void run(int count, std::function<void(int)> job, int threads)
    {
        int const helpers = std::clamp(threads - 1, 0, static_cast<int>(workers_.size()));
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            next_ = 0;
            count_ = count;
            remaining_ = count;
            helpers_ = helpers;
            ++generation_;
        }
        for (int i = 0; i < helpers; ++i)
            wakes_[static_cast<std::size_t>(i)].notify_one();
        work();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return remaining_ == 0; });
    }

private:
    void serve(int index)
    {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wakes_[static_cast<std::size_t>(index)].wait(lock, [&] { return stopping_ || (generation_ != seen && index < helpers_); });
                if (stopping_)
                    return;
                seen = generation_;
            }
            work();
        }
    }

    void work()
    {
        for (;;) {
            int band;
            std::function<void(int)> const* job;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= count_)
                    return;
                band = next_++;
                job = &job_;
            }
            (*job)(band);
            std::lock_guard lock(mutex_);
            if (--remaining_ == 0)
                done_.notify_all();
        }
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::vector<std::condition_variable> wakes_;
    std::condition_variable done_;
    std::function<void(int)> job_;
    int next_ = 0, count_ = 0, remaining_ = 0, helpers_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

}

struct Compositor::State {
    std::vector<Node> nodes;
    std::unordered_map<Layer const*, std::pair<std::weak_ptr<Layer const>, std::unique_ptr<EmitterSimulation>>> simulations;
    std::uint64_t hash = 0, lastHash = 0;
    ImageHandle lastFrame;
    std::size_t particles = 0;
    std::unique_ptr<BandPool> pool;
    int threads = 1;
    // The threads this frame draws on. A frame drawn where it changed is
    // small and bound by memory: a third thread cost it more CPU than the
    // wall time it saved.
    int drawing = 1;
    static constexpr int changedFrameThreads = 2;
    int frameWidth = 0, frameHeight = 0;

    // Large pictures resampled once to their size on screen, kept while they
    // are drawn every frame at the same scale.
    struct Resampled {
        ImageHandle image;
        // The matrix from the box's pixels to the picture's.
        double xx = 0, yy = 0, x0 = 0, y0 = 0;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        bool used = true;
    };
    mutable std::mutex resampledLock;
    mutable std::vector<std::unique_ptr<Resampled>> resampled;
    mutable std::unordered_map<Image const*, std::pair<std::weak_ptr<Image const>, bool>> opaqueImages;
    // The pictures this frame's particles can draw, with their clear
    // borders found, kept from frame to frame while a picture is drawn:
    // each is held while it is kept, so no other picture can take its
    // address, and whether the last frame used it.
    std::unordered_map<Image const*, PixelSource> particlePictures;
    std::unordered_map<Image const*, std::pair<ImageHandle, bool>> heldPictures;
    bool isOpaque(ImageHandle const& image) const;
    Resampled const* resampledPicture(ImageHandle const& image, cairo_matrix_t const& toPicture, int left, int top, int width, int height) const;
    bool drawLarge(cairo_t* cr, Image const& image, ImageHandle const* handle, cairo_matrix_t const& toDevice, BlitPaint const& paint,
        DeviceClip const& clip, bool replace) const;

    // Reads the tree into nodes and their hash; the top node's index.
    int prepare(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale);
    // Lays the frame out before any band draws: particles, each node's
    // place and pixels, what covers the frame.
    void layOut(int top, int pixelWidth, int pixelHeight, double backingScale);
    void measure();
    Box ownBox(Node const& node) const;
    void drawFrame(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight);
    // Draws only what changed, over the frame drawn last, into `drawn`;
    // false when every band had to be drawn whole.
    bool drawBoxes(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight, std::vector<Box>& drawn);
    // What changed since the frame of the last call (damageWhole and
    // damageFine); false when the whole frame changed. Keeps this frame's record.
    bool findDamage(int pixelWidth, int pixelHeight);
    // The first node a frame drawn in boxes draws: those before it are
    // copied from the kept still scene.
    std::size_t partialDrawFrom(int pixelWidth, int pixelHeight) const;
    // Where the nodes from `from` on draw through Cairo.
    std::vector<Box> cairoReach(std::size_t from) const;
    // Whether the kept nodes hold this frame, and how many lead unchanged
    // since the last frame, up to a group that would be cut.
    bool stillHolds(int pixelWidth, int pixelHeight) const;
    std::size_t unchangedLeadingNodes() const;
    // Draws the leading nodes into stillPixels, in bands.
    void keepStill(int top, int pixelWidth, int pixelHeight, std::size_t count);
    // Compacts the kept still scene the first time it is used again: one
    // made anew every frame is not worth the reading.
    void compactStill(int pixelWidth, int pixelHeight);
    // The kept still scene's pixels of a box into the frame.
    void copyStill(std::uint8_t* into, int pixelWidth, Box const& box) const;
    // `overStill`: each band starts as a copy of the kept still scene instead of cleared.
    void drawBands(int top, std::uint8_t* into, bool overStill, int pixelWidth, int pixelHeight);
    void runBands(int bands, std::function<void(int)> const& drawBand);
    void drawClipped(int top, std::uint8_t* into, int pixelWidth, int pixelHeight, std::span<Box const> boxes, DeviceClip const& clip) const;
    void finishFrame(bool whole);
    cairo_matrix_t frameBase {};
    // Rows of the frame in each band that particles are sorted into.
    static constexpr int spriteRows = 32;
    // A run of one node's particles placed by one band job, the pixels they
    // can touch and, for a frame that finds its damage, the boxes and rows
    // of pixels each one damages (as in a Record), and whether all of them
    // are drawn by our spans.
    struct Placing {
        std::size_t node = 0, from = 0, to = 0;
        Box reach;
        std::vector<Box> boxes, strips;
        std::vector<std::uint32_t> stripsFrom;
        bool bySpans = true;
    };
    // Whether this frame finds its damage: the particles' damaged rows are
    // found while they are placed.
    bool findsDamage = false;
    void findRows(Placing& part) const;
    static constexpr std::size_t placedPerJob = 128;
    std::vector<Placing> placing;
    // The last frame's particle vectors, their memory kept for this one's.
    std::vector<std::vector<Placed>> sparePlaced;
    std::vector<std::vector<std::vector<std::uint32_t>>> spareRows;
    template<class T>
    static T takeSpare(std::vector<T>& spares)
    {
        if (spares.empty())
            return {};
        T spare = std::move(spares.back());
        spares.pop_back();
        return spare;
    }

    // What each layer drew in the last frame, to find what changed.
    struct Record {
        std::uint64_t signature = 0;
        std::vector<Box> boxes;
        // The rows of pixels each box's drawing reaches, boxes[i]'s from
        // stripsFrom[i] to stripsFrom[i + 1].
        std::vector<Box> strips;
        std::vector<std::uint32_t> stripsFrom;
        // Held so that a new picture or path never takes an old one's address.
        ImageHandle contents;
        std::shared_ptr<Path const> path;
        // The frame that wrote it.
        std::uint64_t frame = 0;
    };
    std::unordered_map<Layer const*, Record> records, retiredRecords;
    std::uint64_t recordsFrame = 0;
    // This frame's damage: boxes that hold all of some layer Cairo draws,
    // and runs of rows of pixels only our spans draw (in the records,
    // this frame's and the last one's), drawn in cells of damageCell pixels.
    static constexpr int damageCell = 4;
    std::vector<Box> damageWhole;
    std::vector<std::span<Box const>> damageFine;
    // The tiles Cairo draws in and each band's damaged cells, kept to spare
    // their memory each frame.
    DamageGrid cairoTiles;
    std::vector<DamageGrid> bandCells;
    std::vector<std::vector<Box>> bandStrips;
    // Each band's boxes, and the first band whose cells reach each row: their
    // memory kept from frame to frame.
    std::vector<std::vector<Box>> bandPieces;
    std::vector<std::vector<PixelBox>> bandFound;
    std::vector<int> firstBandOfRow;
    // The boxes the last frame drew.
    std::vector<Box> drawnBoxes;
    struct CoverRecord {
        Layer const* node = nullptr;
        bool contents = false;
        std::vector<Layer const*> hidden;
        bool operator==(CoverRecord const&) const = default;
    };
    CoverRecord lastCover, stillCover;
    CoverRecord coverRecord() const;
    // The memory, size and scale of the frame drawn last by the caller's-memory render.
    std::uint8_t const* lastInto = nullptr;
    int lastWidth = 0, lastHeight = 0;
    double lastScale = 0;
    // `timeParent` is the layer whose local time parentTime is (null for the media time).
    int collect(Layer const& layer, double mediaTime, Layer const* timeParent, double parentTime, Hasher& hash, int parent, bool inMask);
    // Reads the nodes only, so bands may draw at once.
    void draw(cairo_t* cr, int index, DeviceClip clip) const;
    void drawImage(cairo_t* cr, Image const& image, cairo_matrix_t const& imageToUser, bool nearest, BlitPaint paint,
        DeviceClip const& clip, bool replace = false, ImageHandle const* handle = nullptr, bool particle = false) const;
    void drawSprites(cairo_t* cr, Node const& node, std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm, double alpha,
        DeviceClip const& clip) const;
    void findCover(int top, cairo_matrix_t const& base, int width, int height);

    // The hash of the nodes in drawing order before each node (and after
    // the last), this frame and the last.
    std::vector<std::uint64_t> drawnBefore, lastDrawnBefore;
    // The nodes drawn first, unchanged from frame to frame (a scene behind
    // moving particles), drawn once and kept; a frame or a box starts as a
    // copy of them and draws the rest.
    std::vector<std::uint8_t> stillPixels;
    CompactPicture stillCompact;
    bool stillCompactTried = false;
    std::uint64_t stillHash = 0;
    std::size_t stillNodes = 0;
    // The nodes this pass draws, in drawing order.
    std::size_t drawFrom = 0, drawTo = SIZE_MAX;

    // What the frame starts with: a background or picture over the whole
    // frame replaces the pixels, so the frame needs no clearing first; when
    // it is opaque, the backgrounds and pictures of the layers it lies in
    // are hidden and not drawn at all.
    struct Cover {
        int node = -1;
        bool contents = false;
        std::vector<int> hidden;
    };
    Cover cover;
    void drawShadow(cairo_t* cr, Node const& node, Path const& path) const;
    mutable ShadowCache shadows;
    mutable MaskCache masks;
    mutable ShapeCache shapes;
};

int Compositor::State::collect(Layer const& layer, double mediaTime, Layer const* timeParent, double parentTime, Hasher& hash, int parent, bool inMask)
{
    if (layer.isHidden())
        return -1;
    // Looping of the layer's own time shapes what its sublayers see.
    double const childTime = layer.superlayer().get() == timeParent ? layer.localTimeFromSuperlayer(parentTime) : layer.localTime(mediaTime);
    Node node;
    node.layer = &layer;
    node.parent = parent;
    node.inMask = inMask;
    Hasher own;
    node.bounds = layer.bounds();
    Point position = layer.position();
    Point anchor = layer.anchorPoint();
    Transform3D transform = layer.transform();
    double opacity = layer.opacity();
    node.contents = layer.contents();
    node.background = layer.backgroundColor();
    double shadowOpacity = layer.shadowOpacity();
    auto* gradient = dynamic_cast<GradientLayer const*>(&layer);
    if (gradient) {
        node.kind = Kind::gradient;
        node.gradientType = gradient->type();
        node.colors = gradient->colors();
        node.locations = gradient->locations();
        node.start = gradient->startPoint();
        node.end = gradient->endPoint();
    }
    if (layer.hasAnimationKeys()) {
        // One pass over the few animated values, each key once.
        for (auto const& [key, value] : layer.animatedValuesAtLocalTime(childTime)) {
            if (key == "bounds")
                take(value, node.bounds);
            else if (key == "position")
                take(value, position);
            else if (key == "anchorPoint")
                take(value, anchor);
            else if (key == "transform")
                take(value, transform);
            else if (key == "opacity")
                take(value, opacity);
            else if (key == "contents")
                take(value, node.contents);
            else if (key == "shadowOpacity")
                take(value, shadowOpacity);
            else if (key == "backgroundColor") {
                if (auto const* c = std::get_if<GraphicsColor>(&value))
                    node.background = *c;
            } else if (gradient && key == "colors")
                take(value, node.colors);
            else if (gradient && key == "startPoint")
                take(value, node.start);
            else if (gradient && key == "endPoint")
                take(value, node.end);
        }
    }
    node.opacity = std::clamp(opacity, 0.0, 1.0);
    if (node.opacity <= 0)
        return -1;
    // Anchor in the bounds, transformed about it, placed at the position.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -(anchor.x * node.bounds.width) - node.bounds.x, -(anchor.y * node.bounds.height) - node.bounds.y);
    cairo_matrix_t t;
    cairo_matrix_init(&t, transform.m11, transform.m12, transform.m21, transform.m22, transform.m41, transform.m42);
    cairo_matrix_multiply(&m, &m, &t);
    cairo_matrix_init_translate(&t, position.x, position.y);
    cairo_matrix_multiply(&m, &m, &t);
    node.toParent = m;
    node.gravity = layer.contentsGravity();
    node.contentsScale = layer.contentsScale();
    node.magnification = layer.magnificationFilter();
    node.minification = layer.minificationFilter();
    node.masksToBounds = layer.masksToBounds();
    node.shadowOpacity = shadowOpacity;
    if (shadowOpacity > 0) {
        node.shadowPath = layer.shadowPath();
        node.shadowColor = layer.shadowColor().value_or(GraphicsColor { 0, 0, 0, 0 });
        node.shadowRadius = layer.shadowRadius();
        node.shadowOffset = layer.shadowOffset();
    }
    if (auto const* shape = dynamic_cast<ShapeLayer const*>(&layer)) {
        node.kind = Kind::shape;
        node.path = shape->pathHandle();
        node.fill = shape->fillColor();
        node.stroke = shape->strokeColor();
        node.lineWidth = shape->lineWidth();
        node.cap = shape->lineCap();
        node.join = shape->lineJoin();
        node.rule = shape->fillRule();
    }
    double ownTime = layer.timing().localTime(parentTime);
    if (auto const* emitter = dynamic_cast<EmitterLayer const*>(&layer)) {
        node.kind = Kind::emitter;
        auto& slot = simulations[&layer];
        if (slot.first.expired() || !slot.second) {
            slot.first = std::static_pointer_cast<Layer const>(layer.shared_from_this());
            slot.second = std::make_unique<EmitterSimulation>();
        }
        node.simulation = slot.second.get();
        node.emitterTime = ownTime;
        node.additive = emitter->renderMode() == EmitterRenderMode::additive;
        // A quiet emitter draws nothing at any time, so it leaves the frame alone.
        if (!isQuiet(*emitter, node.simulation->changesOf(*emitter), ownTime))
            own.add(ownTime);
    }

    own.add(node.kind);
    own.add(node.toParent);
    own.add(node.bounds);
    own.add(node.contents.get());
    own.add(node.gravity);
    own.add(node.contentsScale);
    own.add(node.magnification);
    own.add(node.minification);
    own.color(node.background);
    own.add(node.opacity);
    own.add(node.masksToBounds);
    own.add(node.shadowOpacity);
    if (node.shadowOpacity > 0) {
        own.add(node.shadowColor);
        own.add(node.shadowRadius);
        own.add(node.shadowOffset);
    }
    own.path(node.shadowPath);
    // A shape's path is shared and never changed, so the object stands for its points.
    own.add(node.path.get());
    own.color(node.fill);
    own.color(node.stroke);
    own.add(node.lineWidth);
    own.add(node.cap);
    own.add(node.join);
    own.add(node.rule);
    own.add(node.gradientType);
    for (auto const& c : node.colors)
        own.add(c);
    for (double at : node.locations)
        own.add(at);
    own.add(node.start);
    own.add(node.end);

    node.fields = own.h;
    hash.add(own.h);

    int index = static_cast<int>(nodes.size());
    nodes.push_back(std::move(node));
    if (auto mask = layer.mask()) {
        hash.add(1);
        Hasher maskHash;
        int m = collect(*mask, mediaTime, &layer, childTime, maskHash, index, true);
        hash.add(maskHash.h);
        nodes[static_cast<std::size_t>(index)].mask = m;
        nodes[static_cast<std::size_t>(index)].maskContent = maskHash.h;
    }
    for (auto const& sub : layer.sublayers()) {
        int child = collect(*sub, mediaTime, &layer, childTime, hash, index, inMask);
        if (child >= 0) {
            auto& children = nodes[static_cast<std::size_t>(index)].children;
            nodes[static_cast<std::size_t>(child)].sibling = static_cast<int>(children.size());
            children.push_back(child);
        }
    }
    nodes[static_cast<std::size_t>(index)].subtreeEnd = static_cast<int>(nodes.size());
    hash.add(2);
    return index;
}

void Compositor::State::drawImage(cairo_t* cr, Image const& image, cairo_matrix_t const& imageToUser, bool nearest,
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
                if (auto found = particlePictures.find(&image); found != particlePictures.end())
                    source = found->second;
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

bool Compositor::State::isOpaque(ImageHandle const& image) const
{
    std::lock_guard lock(resampledLock);
    auto& slot = opaqueImages[image.get()];
    if (slot.first.owner_before(image) || image.owner_before(slot.first) || slot.first.expired()) {
        bool opaque = true;
        for (std::size_t i = 3; i < image->bytes.size() && opaque; i += 4)
            opaque = image->bytes[i] == 255;
        slot = { image, opaque };
    }
    return slot.second;
}

Compositor::State::Resampled const* Compositor::State::resampledPicture(ImageHandle const& image, cairo_matrix_t const& toPicture, int left,
    int top, int width, int height) const
{
    std::lock_guard lock(resampledLock);
    // Pixman samples the picture where it would in the frame: the box's
    // corner is a whole pixel and the matrix on a 1/32768 grid, so moving it
    // there is exact.
    cairo_matrix_t shifted = toPicture;
    shifted.x0 += (toPicture.xx * left);
    shifted.y0 += (toPicture.yy * top);
    for (auto const& entry : resampled) {
        if (entry->image == image && entry->xx == shifted.xx && entry->yy == shifted.yy && entry->x0 == shifted.x0 && entry->y0 == shifted.y0
            && entry->width == width && entry->height == height) {
            entry->used = true;
            return entry.get();
        }
    }
    // Kept within a few frames' worth of memory.
    std::size_t held = 0;
    for (auto const& entry : resampled)
        held += entry->pixels.size();
    std::size_t const size = static_cast<std::size_t>(width) * height;
    if (held + size > std::size_t { 6 } * frameWidth * frameHeight)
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
    resampled.push_back(std::move(entry));
    return resampled.back().get();
}

// An axis-aligned picture on whole pixels, drawn as Cairo would draw it but
// without pixman's per-pixel transform: nearest pictures are sampled from a
// table of columns, a row repeated by copying; others are resampled once and
// then only blended. Anything else is left to Cairo.
bool Compositor::State::drawLarge(cairo_t* cr, Image const& image, ImageHandle const* handle, cairo_matrix_t const& toDevice,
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
    Resampled const* cached = nullptr;
    if (!nearest) {
        if (!handle || !*handle)
            return false;
        cached = resampledPicture(*handle, toPicture, left, top, right - left, bottom - top);
        if (!cached)
            return false;
    }
    cairo_surface_flush(target);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    int const stride = cairo_image_surface_get_stride(target) / 4;
    // Over an opaque picture each row is the picture's own.
    bool const replaces = !cached && (replace || (handle && *handle && isOpaque(*handle)));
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

void Compositor::State::drawShadow(cairo_t* cr, Node const& node, Path const& path) const
{
    double x1, y1, x2, y2;
    cairo_save(cr);
    cairo_translate(cr, node.shadowOffset.width, node.shadowOffset.height);
    appendPath(cr, path);
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    // The path is only measured: left in the context, the next fill there
    // (a layer's background after a shape drawn from the kept pictures)
    // would fill it too.
    cairo_new_path(cr);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    double scale = std::sqrt(std::abs((ctm.xx * ctm.yy) - (ctm.xy * ctm.yx)));
    int radius = static_cast<int>(std::ceil(node.shadowRadius * scale / 2));
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    int left = static_cast<int>(std::floor(std::min(x1, x2))) - (3 * radius), top = static_cast<int>(std::floor(std::min(y1, y2))) - (3 * radius);
    int w = static_cast<int>(std::ceil(std::abs(x2 - x1))) + (6 * radius) + 2, h = static_cast<int>(std::ceil(std::abs(y2 - y1))) + (6 * radius) + 2;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        cairo_restore(cr);
        return;
    }
    ShadowCache::Key key { path, ctm, node.shadowRadius };
    if (cairo_surface_t* kept = shadows.find(key, left, top)) {
        cairo_identity_matrix(cr);
        setColor(cr, node.shadowColor, node.shadowOpacity);
        cairo_mask_surface(cr, kept, left, top);
        cairo_surface_destroy(kept);
        cairo_restore(cr);
        return;
    }
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* a = cairo_create(alpha);
    cairo_translate(a, -left, -top);
    cairo_transform(a, &ctm);
    appendPath(a, path);
    cairo_fill(a);
    cairo_destroy(a);
    cairo_surface_flush(alpha);
    int stride = cairo_image_surface_get_stride(alpha);
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(w) * h);
    unsigned char* data = cairo_image_surface_get_data(alpha);
    for (int y = 0; y < h; ++y)
        std::memcpy(plane.data() + (static_cast<std::size_t>(y) * w), data + (static_cast<std::ptrdiff_t>(y) * stride), static_cast<std::size_t>(w));
    blurAlpha(plane, w, h, radius);
    for (int y = 0; y < h; ++y)
        std::memcpy(data + (static_cast<std::ptrdiff_t>(y) * stride), plane.data() + (static_cast<std::size_t>(y) * w), static_cast<std::size_t>(w));
    cairo_surface_mark_dirty(alpha);
    shadows.store(std::move(key), alpha, left, top);
    cairo_identity_matrix(cr);
    setColor(cr, node.shadowColor, node.shadowOpacity);
    cairo_mask_surface(cr, alpha, left, top);
    cairo_surface_destroy(alpha);
    cairo_restore(cr);
}

// Nothing shows outside a plain shape mask, so a masked group needs no
// pixels beyond it: a small masked layer then costs a small group, not one
// the size of the frame.
static void clipToMask(cairo_t* cr, cairo_matrix_t const& ctm, Node const& mask)
{
    if (mask.kind != Kind::shape || !mask.path || !mask.children.empty() || mask.mask >= 0 || mask.background || mask.contents)
        return;
    cairo_matrix_t toDevice;
    cairo_matrix_multiply(&toDevice, &mask.toParent, &ctm);
    double det = (toDevice.xx * toDevice.yy) - (toDevice.xy * toDevice.yx);
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &toDevice);
    appendPath(cr, *mask.path);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    double grow = (mask.stroke ? mask.lineWidth : 0) + 1;
    if (mask.shadowOpacity > 0)
        grow += (2 * mask.shadowRadius) + std::abs(mask.shadowOffset.width) + std::abs(mask.shadowOffset.height);
    x1 -= grow, y1 -= grow, x2 += grow, y2 += grow;
    double xs[4] = { x1, x2, x1, x2 }, ys[4] = { y1, y1, y2, y2 };
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double const left = std::floor(*std::min_element(xs, xs + 4)), top = std::floor(*std::min_element(ys, ys + 4));
    cairo_rectangle(cr, left, top, std::ceil(*std::max_element(xs, xs + 4)) - left, std::ceil(*std::max_element(ys, ys + 4)) - top);
    cairo_restore(cr);
    cairo_clip(cr);
}

void Compositor::State::draw(cairo_t* cr, int index, DeviceClip clip) const
{
    Node const& node = nodes[static_cast<std::size_t>(index)];
    // Nothing of a layer outside the clip or this pass would be drawn.
    if (static_cast<std::size_t>(node.subtreeEnd) <= drawFrom || static_cast<std::size_t>(index) >= drawTo)
        return;
    if (node.subtree.x1 <= clip.x0 || node.subtree.x0 >= clip.x1 || node.subtree.y1 <= clip.y0 || node.subtree.y0 >= clip.y1)
        return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_multiply(&ctm, &node.toParent, &ctm);
    double det = (ctm.xx * ctm.yy) - (ctm.xy * ctm.yx);
    // A zero scale draws nothing. It is checked before Cairo sees the matrix:
    // a matrix that cannot be inverted puts the context in an error state
    // and nothing after it would draw.
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &ctm);
    Rect b = node.bounds;
    if (node.masksToBounds) {
        cairo_rectangle(cr, b.x, b.y, b.width, b.height);
        cairo_clip(cr);
        bool axisAligned = std::abs(ctm.xy) < 1e-9 && std::abs(ctm.yx) < 1e-9;
        if (axisAligned) {
            double x1 = b.minX(), y1 = b.minY(), x2 = b.maxX(), y2 = b.maxY();
            cairo_user_to_device(cr, &x1, &y1);
            cairo_user_to_device(cr, &x2, &y2);
            clip.x0 = std::max(clip.x0, std::min(x1, x2));
            clip.x1 = std::min(clip.x1, std::max(x1, x2));
            clip.y0 = std::max(clip.y0, std::min(y1, y2));
            clip.y1 = std::min(clip.y1, std::max(y1, y2));
        } else {
            clip.complex = true;
        }
    }
    bool group = drawnInGroup(node);
    double alpha = group ? 1 : node.opacity;
    if (group && node.mask >= 0)
        clipToMask(cr, ctm, nodes[static_cast<std::size_t>(node.mask)]);
    if (group)
        cairo_push_group(cr);

    if (node.shadowOpacity > 0) {
        if (Path const* p = node.shadowPath ? &*node.shadowPath : node.path.get())
            eachBox(cr, clip, node.own, [&] { drawShadow(cr, node, *p); });
    }
    bool const ownHidden = static_cast<std::size_t>(index) < drawFrom || static_cast<std::size_t>(index) >= drawTo
        || std::find(cover.hidden.begin(), cover.hidden.end(), index) != cover.hidden.end();
    bool const covering = index == cover.node;
    if (node.background && !ownHidden && !(covering && cover.contents)) {
        eachBox(cr, clip, node.own, [&] {
            setColor(cr, *node.background, alpha);
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            if (covering)
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        });
    }
    // What our spans draw of a layer that lies wholly in the damage is drawn
    // in one piece rather than box by box.
    DeviceClip spanClip = clip;
    if (node.ownInDamage && !clip.complex)
        spanClip.boxes = nullptr;
    if (node.contents && node.contents->width > 0 && node.contents->height > 0 && !ownHidden) {
        auto const& image = *node.contents;
        cairo_matrix_t const toUser = contentsToUser(node, image);
        double pixelsPerPixel = std::sqrt(std::abs(det)) * std::sqrt(std::abs(toUser.xx * toUser.yy));
        bool nearest = (pixelsPerPixel > 1.0001 ? node.magnification : node.minification) == ScalingFilter::nearest;
        BlitPaint paint;
        paint.alpha = static_cast<float>(alpha);
        drawImage(cr, image, toUser, nearest, paint, isSmall(image) ? spanClip : clip, covering && cover.contents, &node.contents);
    }
    if (node.kind == Kind::shape && node.path) {
        cairo_fill_rule_t const rule = node.rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
        cairo_line_cap_t const cap = node.cap == LineCap::round ? CAIRO_LINE_CAP_ROUND : node.cap == LineCap::square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT;
        cairo_line_join_t const join = node.join == LineJoin::round ? CAIRO_LINE_JOIN_ROUND : node.join == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER;
        auto part = [&](GraphicsColor color, bool stroke) {
            auto prepare = [&](cairo_t* into) {
                appendPath(into, *node.path);
                if (stroke) {
                    cairo_set_line_width(into, node.lineWidth);
                    cairo_set_line_cap(into, cap);
                    cairo_set_line_join(into, join);
                } else {
                    cairo_set_fill_rule(into, rule);
                }
                setColor(into, color, alpha);
            };
            ShapeCache::Key key { node.path, stroke, color.red, color.green, color.blue, color.alpha * alpha, stroke ? node.lineWidth : 0,
                stroke ? static_cast<int>(cap) : 0, stroke ? static_cast<int>(join) : 0, stroke ? 0 : static_cast<int>(rule), ctm,
                frameWidth, frameHeight };
            eachBox(cr, clip, node.own, [&] {
                if (shapes.paint(cr, key, prepare))
                    return;
                prepare(cr);
                if (stroke)
                    cairo_stroke(cr);
                else
                    cairo_fill(cr);
            });
        };
        if (node.fill)
            part(*node.fill, false);
        if (node.stroke && node.lineWidth > 0)
            part(*node.stroke, true);
    }
    if (node.kind == Kind::gradient && !node.colors.empty()) {
        Point s { b.x + (node.start.x * b.width), b.y + (node.start.y * b.height) };
        Point e { b.x + (node.end.x * b.width), b.y + (node.end.y * b.height) };
        cairo_pattern_t* pattern = nullptr;
        if (node.gradientType == GradientType::axial) {
            pattern = cairo_pattern_create_linear(s.x, s.y, e.x, e.y);
        } else {
            double rx = std::max(std::abs(e.x - s.x), 1e-6), ry = std::max(std::abs(e.y - s.y), 1e-6);
            pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_matrix_t pm;
            cairo_matrix_init(&pm, 1 / rx, 0, 0, 1 / ry, -s.x / rx, -s.y / ry);
            cairo_pattern_set_matrix(pattern, &pm);
        }
        std::size_t n = node.colors.size();
        for (std::size_t i = 0; i < n; ++i) {
            double at = node.locations.size() == n ? node.locations[i] : (n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1));
            auto c = node.colors[i];
            cairo_pattern_add_color_stop_rgba(pattern, at, c.blue, c.green, c.red, c.alpha * alpha);
        }
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        eachBox(cr, clip, node.own, [&] {
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            cairo_fill(cr);
        });
        cairo_pattern_destroy(pattern);
    }
    if (node.kind == Kind::emitter && node.sprites)
        drawSprites(cr, node, *node.sprites, ctm, alpha, spanClip);
    // Only the sublayers this pass draws that reach the clip: a box of a
    // few snowflakes passes over the hundreds elsewhere.
    std::vector<int> reaching;
    reaching.reserve(node.children.size());
    for (int child : node.children) {
        Node const& c = nodes[static_cast<std::size_t>(child)];
        Box const& b = c.subtree;
        if (static_cast<std::size_t>(c.subtreeEnd) > drawFrom && static_cast<std::size_t>(child) < drawTo
            && !(b.x1 <= clip.x0 || b.x0 >= clip.x1 || b.y1 <= clip.y0 || b.y0 >= clip.y1))
            reaching.push_back(child);
    }
    if (reaching.size() > 1) {
        FrameRows const rows = FrameRows::of(cr);
        auto prefetch = [&](int child) {
            Box const& b = nodes[static_cast<std::size_t>(child)].subtree;
            rows.fetch(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2);
        };
        std::size_t constexpr ahead = 4;
        for (std::size_t i = 0; i < std::min(ahead, reaching.size()); ++i)
            prefetch(reaching[i]);
        for (std::size_t i = 0; i < reaching.size(); ++i) {
            if (i + ahead < reaching.size())
                prefetch(reaching[i + ahead]);
            draw(cr, reaching[i], clip);
        }
    } else {
        for (int child : reaching)
            draw(cr, child, clip);
    }

    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        if (node.mask >= 0) {
            MaskCache::Key key { node.maskContent, {}, 0, 0, 0, 0 };
            cairo_get_matrix(cr, &key.toDevice);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_clip_extents(cr, &key.x0, &key.y0, &key.x1, &key.y1);
            cairo_restore(cr);
            // A mask drawn through some boxes only is not kept: the next
            // boxes may lie elsewhere in the same extents.
            cairo_pattern_t* mask = clip.boxes ? nullptr : masks.find(key);
            if (!mask) {
                cairo_push_group(cr);
                draw(cr, node.mask, clip);
                mask = cairo_pop_group(cr);
                if (!clip.boxes)
                    masks.store(key, mask);
            }
            eachBox(cr, clip, node.subtree, [&] {
                if (node.opacity < 1)
                    cairo_push_group(cr);
                cairo_set_source(cr, content);
                cairo_mask(cr, mask);
                if (node.opacity < 1) {
                    cairo_pop_group_to_source(cr);
                    cairo_paint_with_alpha(cr, node.opacity);
                }
            });
            cairo_pattern_destroy(mask);
        } else {
            eachBox(cr, clip, node.subtree, [&] {
                cairo_set_source(cr, content);
                cairo_paint_with_alpha(cr, node.opacity);
            });
        }
        cairo_pattern_destroy(content);
    }
    cairo_restore(cr);
}

// A particle's picture centred on it, scaled, turned and placed, with the
// device box it lands in.
static Placed placeSprite(ParticleSprite const& sprite, cairo_matrix_t const& ctm)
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

static std::vector<Placed> placeSprites(std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm)
{
    std::vector<Placed> placed;
    placed.reserve(sprites.size());
    for (auto const& sprite : sprites)
        placed.push_back(placeSprite(sprite, ctm));
    return placed;
}

void Compositor::State::drawSprites(cairo_t* cr, Node const& node, std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm,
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
    if (&all == &node.placed && !node.placedInRows.empty() && box.y0 >= 0 && box.y1 <= frameHeight) {
        // Only the particles in the clip's rows, still in drawing order.
        std::size_t const first = static_cast<std::size_t>(std::floor(box.y0)) / spriteRows;
        std::size_t const last = std::min(static_cast<std::size_t>(std::ceil(box.y1)) / spriteRows, node.placedInRows.size() - 1);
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
    auto prefetch = [&](Placed const& p) {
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
                    auto const found = particlePictures.find(&image);
                    lastSource = found != particlePictures.end() ? found->second : source;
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

void Compositor::State::findCover(int top, cairo_matrix_t const& base, int width, int height)
{
    // Walks the parts drawn first, down the first sublayers, while each
    // covers the frame.
    cover = {};
    Cover first;
    std::vector<int> chain;
    cairo_matrix_t toDevice = base;
    bool drawnBefore = false;
    for (int index = top; index >= 0;) {
        Node const& node = nodes[static_cast<std::size_t>(index)];
        cairo_matrix_multiply(&toDevice, &node.toParent, &toDevice);
        // Cairo paints an alpha this close to one as opaque.
        if (node.shadowOpacity > 0 || drawnInGroup(node) || node.opacity < 65280.0 / 65535.0)
            break;
        if (std::abs((toDevice.xx * toDevice.yy) - (toDevice.xy * toDevice.yx)) < 1e-12)
            break;
        if (node.masksToBounds && !covers(toDevice, node.bounds, width, height))
            break;
        auto candidate = [&](bool contents, bool opaque) {
            Cover found { index, contents, chain };
            if (!drawnBefore)
                first = found;
            if (opaque)
                cover = std::move(found);
            drawnBefore = true;
        };
        if (node.background) {
            if (!covers(toDevice, node.bounds, width, height))
                break;
            candidate(false, node.background->alpha * node.opacity >= 65280.0 / 65535.0);
        }
        if (node.contents && node.contents->width > 0 && node.contents->height > 0) {
            if (isSmall(*node.contents))
                break;
            cairo_matrix_t imageToDevice;
            cairo_matrix_t const toUser = contentsToUser(node, *node.contents);
            cairo_matrix_multiply(&imageToDevice, &toUser, &toDevice);
            Rect const picture { 0, 0, static_cast<double>(node.contents->width), static_cast<double>(node.contents->height) };
            if (!covers(imageToDevice, picture, width, height))
                break;
            candidate(true, isOpaque(node.contents));
        }
        if (node.kind != Kind::plain || node.children.empty())
            break;
        chain.push_back(index);
        index = node.children.front();
    }
    if (cover.node < 0)
        cover = std::move(first);
}

Compositor::Compositor(int threads)
    : state_(std::make_unique<State>())
{
    state_->threads = std::max(1, threads);
    if (state_->threads > 1)
        state_->pool = std::make_unique<BandPool>(state_->threads);
}

Compositor::~Compositor() = default;

std::size_t Compositor::particleCount() const { return state_->particles; }

ImageHandle Compositor::render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(backingScale > 0))
        return nullptr;
    auto& s = *state_;
    std::lock_guard guard(Layer::treeLock());
    int const top = s.prepare(root, mediaTime, pixelWidth, pixelHeight, backingScale);
    if (s.lastFrame && s.hash == s.lastHash)
        return s.lastFrame;
    std::size_t const size = static_cast<std::size_t>(pixelWidth) * pixelHeight * 4;
    std::vector<std::uint8_t> bytes;
    // A frame nobody else holds lends its memory to the next one: fresh pages
    // cost more than drawing a frame.
    if (s.lastFrame && s.lastFrame.use_count() == 1 && s.lastFrame->bytes.size() == size)
        bytes = std::move(const_cast<Image&>(*s.lastFrame).bytes);
    else
        bytes.resize(size);
    s.lastFrame = nullptr;
    s.lastInto = nullptr;
    s.findsDamage = false;
    s.drawing = s.threads;
    s.layOut(top, pixelWidth, pixelHeight, backingScale);
    s.drawFrame(top, bytes.data(), pixelWidth, pixelHeight);
    s.finishFrame(true);
    s.lastHash = s.hash;
    s.lastFrame = Image::make(pixelWidth, pixelHeight, std::move(bytes), backingScale);
    return s.lastFrame;
}

bool Compositor::render(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale, std::uint8_t* into,
    bool holdsLastFrame, std::vector<PixelBox>* drawn)
{
    if (drawn)
        drawn->clear();
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(backingScale > 0) || !into)
        return false;
    auto& s = *state_;
    std::lock_guard guard(Layer::treeLock());
    int const top = s.prepare(root, mediaTime, pixelWidth, pixelHeight, backingScale);
    s.lastFrame = nullptr;
    s.findsDamage = true;
    bool const sameFrame = holdsLastFrame && into == s.lastInto && pixelWidth == s.lastWidth && pixelHeight == s.lastHeight && backingScale == s.lastScale;
    s.drawing = sameFrame ? std::min(s.threads, State::changedFrameThreads) : s.threads;
    s.layOut(top, pixelWidth, pixelHeight, backingScale);
    std::vector<Box>& boxes = s.drawnBoxes;
    boxes.clear();
    bool partial = s.findDamage(pixelWidth, pixelHeight) && sameFrame;
    if (partial) {
        partial = s.drawBoxes(top, into, pixelWidth, pixelHeight, boxes);
    } else {
        s.drawing = s.threads;
        s.drawFrame(top, into, pixelWidth, pixelHeight);
    }
    if (!partial)
        boxes.assign(1, Box { 0, 0, pixelWidth, pixelHeight });
    s.finishFrame(!partial);
    s.lastInto = into;
    s.lastWidth = pixelWidth;
    s.lastHeight = pixelHeight;
    s.lastScale = backingScale;
    if (drawn)
        for (auto const& box : boxes)
            drawn->push_back({ box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0 });
    return true;
}

int Compositor::State::prepare(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale)
{
    for (auto& node : nodes) {
        if (node.placed.capacity() > 0)
            sparePlaced.push_back(std::move(node.placed));
        if (node.placedInRows.capacity() > 0)
            spareRows.push_back(std::move(node.placedInRows));
    }
    nodes.clear();
    Hasher hasher;
    hasher.add(pixelWidth);
    hasher.add(pixelHeight);
    hasher.add(backingScale);
    auto superlayer = root.superlayer();
    double parentTime = superlayer ? superlayer->localTime(mediaTime) : mediaTime;
    int const top = collect(root, mediaTime, superlayer.get(), parentTime, hasher, -1, false);
    hash = hasher.h;
    return top;
}

void Compositor::State::layOut(int top, int pixelWidth, int pixelHeight, double backingScale)
{
    // Particles are laid out once, before any band draws them.
    particles = 0;
    for (auto& node : nodes) {
        if (node.kind != Kind::emitter || !node.simulation)
            continue;
        node.sprites = &node.simulation->particlesAt(static_cast<EmitterLayer const&>(*node.layer), node.emitterTime);
        particles += node.simulation->liveCount();
        for (auto const& picture : node.simulation->pictures()) {
            auto [held, added] = heldPictures.try_emplace(picture.get(), picture, true);
            held->second.second = true;
            if (!added)
                continue;
            PixelSource& source = particlePictures[picture.get()];
            source = { reinterpret_cast<std::uint32_t const*>(picture->bytes.data()), picture->width, picture->height };
            // Particle pictures are small; a large one is not searched.
            if (static_cast<std::int64_t>(picture->width) * picture->height <= 256 * 256)
                clearBorders(source);
        }
    }
    for (auto held = heldPictures.begin(); held != heldPictures.end();) {
        if (std::exchange(held->second.second, false)) {
            ++held;
            continue;
        }
        particlePictures.erase(held->first);
        held = heldPictures.erase(held);
    }
    if (top >= 0) {
        // The root sits with its bounds at the frame's origin, whatever its position.
        auto& node = nodes[static_cast<std::size_t>(top)];
        cairo_matrix_init_translate(&node.toParent, -node.bounds.x, -node.bounds.y);
    }

    cairo_matrix_init(&frameBase, backingScale, 0, 0, -backingScale, 0, pixelHeight);
    frameWidth = pixelWidth;
    frameHeight = pixelHeight;
    measure();
    findCover(top, frameBase, pixelWidth, pixelHeight);
}

void Compositor::State::drawBands(int top, std::uint8_t* into, bool overStill, int pixelWidth, int pixelHeight)
{
    int const bands = pool ? std::min(pixelHeight, drawing * 2) : 1;
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    auto drawBand = [&](int band) {
        int const y0 = static_cast<int>(static_cast<std::int64_t>(pixelHeight) * band / bands);
        int const y1 = static_cast<int>(static_cast<std::int64_t>(pixelHeight) * (band + 1) / bands);
        std::size_t const offset = static_cast<std::size_t>(y0) * rowBytes, length = static_cast<std::size_t>(y1 - y0) * rowBytes;
        if (overStill)
            copyStill(into, pixelWidth, Box { 0, y0, pixelWidth, y1 });
        else if (cover.node < 0)
            std::fill(into + offset, into + offset + length, std::uint8_t { 0 });
        if (top < 0 || y1 <= y0)
            return;
        Box const rows { 0, y0, pixelWidth, y1 };
        drawClipped(top, into, pixelWidth, pixelHeight, { &rows, 1 }, DeviceClip { 0, static_cast<double>(y0), static_cast<double>(pixelWidth), static_cast<double>(y1), false });
    };
    runBands(bands, drawBand);
}

void Compositor::State::runBands(int bands, std::function<void(int)> const& drawBand)
{
    if (pool)
        pool->run(bands, drawBand, drawing);
    else
        for (int band = 0; band < bands; ++band)
            drawBand(band);
}

// Every band draws over the whole frame, clipped to its rows or boxes: a
// band of its own would move where scaled pictures are sampled, and the
// frame would depend on the number of threads.
void Compositor::State::drawClipped(int top, std::uint8_t* into, int pixelWidth, int pixelHeight, std::span<Box const> boxes, DeviceClip const& clip) const
{
    cairo_surface_t* surface = cairo_image_surface_create_for_data(into, CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight, pixelWidth * 4);
    cairo_t* cr = cairo_create(surface);
    // One rectangle around the boxes: through a clip of many, Cairo draws
    // some edges a level off. Each draw is cut to the boxes on its own.
    Box extents;
    for (auto const& box : boxes)
        extents = extents.joined(box);
    cairo_rectangle(cr, extents.x0, extents.y0, extents.x1 - extents.x0, extents.y1 - extents.y0);
    cairo_clip(cr);
    // Points, y up, to pixels, y down; the root's bounds origin at the lower left.
    cairo_set_matrix(cr, &frameBase);
    draw(cr, top, clip);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

Compositor::State::CoverRecord Compositor::State::coverRecord() const
{
    CoverRecord record;
    if (cover.node >= 0) {
        record.node = nodes[static_cast<std::size_t>(cover.node)].layer;
        record.contents = cover.contents;
        for (int hidden : cover.hidden)
            record.hidden.push_back(nodes[static_cast<std::size_t>(hidden)].layer);
    }
    return record;
}

void Compositor::State::keepStill(int top, int pixelWidth, int pixelHeight, std::size_t count)
{
    // What covers the frame decides what the kept nodes draw, wherever it lies.
    stillCover = coverRecord();
    stillNodes = count;
    stillHash = drawnBefore[count];
    stillPixels.resize(static_cast<std::size_t>(pixelWidth) * pixelHeight * 4);
    stillCompact.clear();
    stillCompactTried = false;
    drawFrom = 0;
    drawTo = count;
    // A whole frame's worth, on every thread.
    int const changed = std::exchange(drawing, threads);
    drawBands(top, stillPixels.data(), false, pixelWidth, pixelHeight);
    drawing = changed;
    drawTo = SIZE_MAX;
}

void Compositor::State::compactStill(int pixelWidth, int pixelHeight)
{
    if (stillCompactTried)
        return;
    stillCompactTried = true;
    stillCompact.take(reinterpret_cast<std::uint32_t const*>(stillPixels.data()), pixelWidth, pixelHeight);
}

void Compositor::State::copyStill(std::uint8_t* into, int pixelWidth, Box const& box) const
{
    if (!stillCompact.empty()) {
        stillCompact.copy(reinterpret_cast<std::uint32_t*>(into), static_cast<std::size_t>(pixelWidth), box.x0, box.y0, box.x1, box.y1);
        return;
    }
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    std::size_t const offset = static_cast<std::size_t>(box.x0) * 4, length = static_cast<std::size_t>(box.x1 - box.x0) * 4;
    for (int y = box.y0; y < box.y1; ++y) {
        std::size_t const at = (static_cast<std::size_t>(y) * rowBytes) + offset;
        std::memcpy(into + at, stillPixels.data() + at, length);
    }
}

void Compositor::State::drawFrame(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight)
{
    drawFrom = 0;
    drawTo = SIZE_MAX;
    bool const heldBefore = stillHolds(pixelWidth, pixelHeight);
    if (!heldBefore)
        if (std::size_t const count = unchangedLeadingNodes(); count > 0)
            keepStill(top, pixelWidth, pixelHeight, count);
    if (stillHolds(pixelWidth, pixelHeight)) {
        if (heldBefore)
            compactStill(pixelWidth, pixelHeight);
        drawFrom = stillNodes;
        drawBands(top, pixels, true, pixelWidth, pixelHeight);
    } else {
        stillPixels = {};
        stillCompact.clear();
        stillNodes = 0;
        stillHash = 0;
        drawBands(top, pixels, false, pixelWidth, pixelHeight);
    }
    drawFrom = 0;
}

bool Compositor::State::stillHolds(int pixelWidth, int pixelHeight) const
{
    return stillNodes > 0 && stillNodes < drawnBefore.size() && drawnBefore[stillNodes] == stillHash
        && stillPixels.size() == static_cast<std::size_t>(pixelWidth) * pixelHeight * 4 && coverRecord() == stillCover;
}

std::size_t Compositor::State::unchangedLeadingNodes() const
{
    std::size_t count = 0;
    while (count + 1 < drawnBefore.size() && count + 1 < lastDrawnBefore.size() && drawnBefore[count + 1] == lastDrawnBefore[count + 1])
        ++count;
    // Kept pixels end between nodes drawn straight into the frame: a group
    // is drawn whole on one side.
    if (count < nodes.size())
        for (int at = static_cast<int>(count); at >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
            Node const& node = nodes[static_cast<std::size_t>(at)];
            if (node.inMask || drawnInGroup(node))
                count = std::min(count, static_cast<std::size_t>(at));
        }
    return count;
}

void Compositor::State::finishFrame(bool whole)
{
    lastDrawnBefore = drawnBefore;
    std::erase_if(simulations, [](auto const& entry) { return entry.second.first.expired(); });
    std::erase_if(opaqueImages, [](auto const& entry) { return entry.second.first.expired(); });
    // Pictures and shapes a partial frame did not reach are still on screen.
    if (!whole)
        return;
    std::erase_if(resampled, [](auto const& entry) { return !std::exchange(entry->used, false); });
    shapes.sweep();
}


Box Compositor::State::ownBox(Node const& node) const
{
    cairo_matrix_t const& m = node.toDevice;
    double const det = (m.xx * m.yy) - (m.xy * m.yx);
    // A layer squeezed to nothing draws nothing, nor do its sublayers.
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return {};
    Box box;
    if (node.background || node.kind == Kind::gradient)
        box = box.joined(touched(m, node.bounds));
    if (node.contents && node.contents->width > 0 && node.contents->height > 0) {
        cairo_matrix_t const toUser = contentsToUser(node, *node.contents);
        cairo_matrix_t imageToDevice;
        cairo_matrix_multiply(&imageToDevice, &toUser, &m);
        box = box.joined(touched(imageToDevice, { 0, 0, static_cast<double>(node.contents->width), static_cast<double>(node.contents->height) }));
    }
    if (node.kind == Kind::shape && node.path) {
        // A miter reaches at most five line widths from its corner (Cairo's limit of ten).
        double const reach = node.stroke && node.lineWidth > 0 ? (node.lineWidth * (node.join == LineJoin::miter ? 5 : 1)) + 1 : 1;
        box = box.joined(touched(m, node.path->boundingBox().insetBy(-reach, -reach)));
    }
    if (node.shadowOpacity > 0) {
        if (Path const* p = node.shadowPath ? &*node.shadowPath : node.path.get()) {
            Rect r = p->boundingBox();
            r.x += node.shadowOffset.width;
            r.y += node.shadowOffset.height;
            // The blur's three passes spread the shadow by three radii.
            int const spread = (3 * static_cast<int>(std::ceil(node.shadowRadius * std::sqrt(std::abs(det)) / 2))) + 2;
            Box shadow = touched(m, r);
            box = box.joined({ shadow.x0 - spread, shadow.y0 - spread, shadow.x1 + spread, shadow.y1 + spread });
        }
    }
    return box;
}

void Compositor::State::measure()
{
    // The runs keep their vectors' memory from frame to frame.
    std::size_t runs = 0;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        Node& node = nodes[index];
        Node const* parent = node.parent >= 0 ? &nodes[static_cast<std::size_t>(node.parent)] : nullptr;
        cairo_matrix_multiply(&node.toDevice, &node.toParent, parent ? &parent->toDevice : &frameBase);
        Hasher place;
        place.add(parent ? parent->place : 0);
        place.add(parent ? parent->layer : nullptr);
        place.add(node.sibling);
        place.add(node.inMask);
        place.add(node.toDevice);
        place.add(node.bounds);
        place.add(node.masksToBounds);
        place.add(node.opacity);
        place.add(drawnInGroup(node));
        place.add(node.mask >= 0);
        place.add(node.maskContent);
        node.place = place.h;
        place.add(node.fields);
        node.signature = place.h;
        node.own = ownBox(node);
        if (node.kind == Kind::emitter && node.sprites) {
            node.placed = takeSpare(sparePlaced);
            node.placed.resize(node.sprites->size());
            node.placedInRows = takeSpare(spareRows);
            node.placedInRows.resize(static_cast<std::size_t>((frameHeight / spriteRows) + 1));
            for (auto& row : node.placedInRows)
                row.clear();
            for (std::size_t from = 0; from < node.placed.size(); from += placedPerJob) {
                if (runs == placing.size())
                    placing.emplace_back();
                Placing& part = placing[runs++];
                part.node = index;
                part.from = from;
                part.to = std::min(from + placedPerJob, node.placed.size());
                part.reach = {};
                part.boxes.clear();
                part.strips.clear();
                part.stripsFrom.clear();
                part.bySpans = true;
            }
        }
    }
    placing.resize(runs);
    sparePlaced.clear();
    spareRows.clear();
    auto const placeRun = [this](int job) {
        auto& part = placing[static_cast<std::size_t>(job)];
        Node& node = nodes[part.node];
        for (std::size_t i = part.from; i < part.to; ++i) {
            Placed const& p = node.placed[i] = placeSprite((*node.sprites)[i], node.toDevice);
            part.reach = part.reach.joined(touched(p.x0, p.y0, p.x1, p.y1));
        }
        if (findsDamage)
            findRows(part);
    };
    // Particles are placed on the band threads, idle until the frame is drawn.
    if (placing.size() > 1)
        runBands(static_cast<int>(placing.size()), placeRun);
    else if (!placing.empty())
        placeRun(0);
    for (auto const& part : placing) {
        Node& node = nodes[part.node];
        // Joined in the particles' order, as one pass over them would.
        node.particlesReach = part.from == 0 ? part.reach : node.particlesReach.joined(part.reach);
        for (std::size_t i = part.from; i < part.to; ++i) {
            auto const& p = node.placed[i];
            if (!(p.y1 >= -1 && p.y0 <= frameHeight + 1))
                continue;
            int const first = std::clamp(static_cast<int>(std::floor(p.y0 - 1)) / spriteRows, 0, frameHeight / spriteRows);
            int const last = std::clamp(static_cast<int>(std::floor(p.y1 + 1)) / spriteRows, 0, frameHeight / spriteRows);
            for (int row = first; row <= last; ++row)
                node.placedInRows[static_cast<std::size_t>(row)].push_back(static_cast<std::uint32_t>(i));
        }
    }
    drawnBefore.assign(1, Hasher {}.h);
    for (auto const& node : nodes) {
        Hasher before;
        before.add(drawnBefore.back());
        before.add(node.signature);
        drawnBefore.push_back(before.h);
    }
    for (std::size_t i = nodes.size(); i-- > 0;) {
        Node& node = nodes[i];
        Box box = node.own;
        if (!node.placed.empty())
            box = box.joined(node.particlesReach);
        for (int child : node.children)
            box = box.joined(nodes[static_cast<std::size_t>(child)].subtree);
        node.subtree = box;
    }
}

void Compositor::State::findRows(Placing& part) const
{
    // Rows as high as the damage cells.
    int constexpr stripRows = damageCell;
    Node const& node = nodes[part.node];
    double const scale = std::sqrt(std::abs((node.toDevice.xx * node.toDevice.yy) - (node.toDevice.xy * node.toDevice.yx)));
    part.boxes.clear();
    part.strips.clear();
    part.stripsFrom.assign(1, 0);
    part.bySpans = true;
    Image const* lastPicture = nullptr;
    PixelSource lastSource;
    for (std::size_t i = part.from; i < part.to; ++i) {
        Placed const& p = node.placed[i];
        if (!drawnBySpans(*p.sprite, scale)) {
            part.bySpans = false;
            part.strips.push_back(touched(p.x0, p.y0, p.x1, p.y1));
            part.boxes.push_back(part.strips.back());
        } else {
            // Our spans touch only pixels whose centres the picture's part
            // that is not clear covers: a turned flake leaves most of its box.
            if (p.sprite->image != lastPicture) {
                lastPicture = p.sprite->image;
                lastSource = { nullptr, lastPicture->width, lastPicture->height };
                if (auto picture = particlePictures.find(lastPicture); picture != particlePictures.end())
                    lastSource = picture->second;
            }
            PixelSource const& source = lastSource;
            cairo_matrix_t toDevice;
            cairo_matrix_multiply(&toDevice, &p.toUser, &node.toDevice);
            Rect const drawn { static_cast<double>(std::max(source.boxX0, 0)), static_cast<double>(std::max(source.boxY0, 0)),
                static_cast<double>(std::min(source.boxX1, source.width) - std::max(source.boxX0, 0)),
                static_cast<double>(std::min(source.boxY1, source.height) - std::max(source.boxY0, 0)) };
            rowsReached(toDevice, drawn, stripRows, frameHeight, part.strips);
            part.boxes.push_back(touched(p.x0, p.y0, p.x1, p.y1, 1));
        }
        part.stripsFrom.push_back(static_cast<std::uint32_t>(part.strips.size()));
    }
}

bool Compositor::State::findDamage(int pixelWidth, int pixelHeight)
{
    int constexpr cell = damageCell;
    damageWhole.clear();
    damageFine.clear();
    // The records whose boxes changed: this frame's and the last one's,
    // which stay in their maps until the end.
    std::vector<Record const*> changed;
    // The records of two frames back are read no more: their memory, kept
    // for mostly the same layers, takes this frame's.
    std::unordered_map<Layer const*, Record> now = std::move(retiredRecords);
    retiredRecords.clear();
    ++recordsFrame;
    for (auto& node : nodes) {
        node.ownInDamage = false;
        if (node.inMask)
            continue;
        Record& kept = now.try_emplace(node.layer).first->second;
        // A layer met twice keeps what it drew first.
        bool const writes = kept.frame != recordsFrame;
        if (writes) {
            kept.frame = recordsFrame;
            kept.signature = node.signature;
            kept.contents = node.contents;
            kept.path = node.path;
            kept.boxes.clear();
            kept.strips.clear();
            kept.stripsFrom.assign(1, 0);
            if (!node.own.empty()) {
                kept.strips.push_back(node.own);
                kept.boxes.push_back(node.own);
                kept.stripsFrom.push_back(1);
            }
        }
        // The particles' rows were found where they were placed, in runs.
        bool allBySpans = true;
        for (auto const& part : placing) {
            if (&nodes[part.node] != &node)
                continue;
            allBySpans = allBySpans && part.bySpans;
            if (!writes)
                continue;
            auto const base = static_cast<std::uint32_t>(kept.strips.size());
            kept.boxes.insert(kept.boxes.end(), part.boxes.begin(), part.boxes.end());
            kept.strips.insert(kept.strips.end(), part.strips.begin(), part.strips.end());
            for (std::size_t i = 1; i < part.stripsFrom.size(); ++i)
                kept.stripsFrom.push_back(base + part.stripsFrom[i]);
        }
        if (auto found = records.find(node.layer); found == records.end()) {
            changed.push_back(&kept);
            node.ownInDamage = allBySpans;
        } else if (found->second.signature != kept.signature) {
            changed.push_back(&found->second);
            changed.push_back(&kept);
            node.ownInDamage = allBySpans;
        }
    }
    std::erase_if(now, [&](auto const& entry) { return entry.second.frame != recordsFrame; });
    // Layers gone since.
    for (auto const& entry : records)
        if (!now.contains(entry.first))
            changed.push_back(&entry.second);
    // The last frame's records stay until this frame is drawn: the damage
    // reads their rows where they lie.
    struct Kept {
        std::unordered_map<Layer const*, Record>& records;
        std::unordered_map<Layer const*, Record>& retired;
        std::unordered_map<Layer const*, Record>& now;
        ~Kept()
        {
            retired = std::move(records);
            records = std::move(now);
        }
    } const keep { records, retiredRecords, now };

    CoverRecord coverNow = coverRecord();
    bool const coverHolds = coverNow == lastCover;
    lastCover = std::move(coverNow);
    if (!coverHolds)
        return false;

    Box const frame { 0, 0, pixelWidth, pixelHeight };
    // Cairo draws a layer's pixels along the edge of a box cut through it a
    // level off here and there, so a layer Cairo draws is drawn through one
    // box that holds all of it, grown over every such layer it reaches.
    // Elsewhere only our own spans draw, whose pixels are the same through
    // any box: there cells of 4 pixels keep the boxes close.
    static_assert(std::has_single_bit(unsigned { cell }));
    auto const inCells = [&](Box const& box) {
        int constexpr down = -cell;
        return Box { box.x0 & down, box.y0 & down, (box.x1 + cell - 1) & down, (box.y1 + cell - 1) & down }.cut(frame);
    };
    auto const pixelBox = [](Box const& box) { return PixelBox { box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0 }; };
    std::vector<Box> cairo = cairoReach(partialDrawFrom(pixelWidth, pixelHeight));
    std::erase_if(cairo, [&](Box& reach) { return (reach = reach.cut(frame)).empty(); });
    // Most boxes lie nowhere near what Cairo draws.
    cairoTiles.reset(pixelWidth, pixelHeight, 16);
    for (auto const& reach : cairo)
        cairoTiles.mark(pixelBox(reach));
    auto const reachIn = [&](Box box) {
        if (cairoTiles.marks(pixelBox(box)))
            for (auto const& reach : cairo)
                if (reach.meets(box))
                    box = box.joined(reach);
        return inCells(box);
    };
    std::vector<Box> whole;
    // The rows of the boxes drawn in cells, as runs of each record's strips.
    std::vector<std::span<Box const>> fine;
    for (Record const* record : changed)
        for (std::size_t i = 0; i < record->boxes.size(); ++i) {
            Box const box = inCells(record->boxes[i]);
            if (box.empty())
                continue;
            if (Box const grown = reachIn(box); grown != box)
                whole.push_back(grown);
            else if (!fine.empty() && fine.back().data() + fine.back().size() == record->strips.data() + record->stripsFrom[i])
                fine.back() = { fine.back().data(), fine.back().size() + (record->stripsFrom[i + 1] - record->stripsFrom[i]) };
            else
                fine.push_back({ record->strips.data() + record->stripsFrom[i], record->stripsFrom[i + 1] - record->stripsFrom[i] });
        }
    // Boxes that meet are joined, and grown again over what they now reach.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            Box const grown = reachIn(whole[i]);
            joined = joined || grown != whole[i];
            whole[i] = grown;
            for (std::size_t j = i + 1; j < whole.size();) {
                if (whole[i].meets(whole[j])) {
                    whole[i] = whole[i].joined(whole[j]);
                    whole.erase(whole.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    damageWhole = std::move(whole);
    damageFine = std::move(fine);
    return true;
}

std::size_t Compositor::State::partialDrawFrom(int pixelWidth, int pixelHeight) const
{
    return stillHolds(pixelWidth, pixelHeight) ? stillNodes : unchangedLeadingNodes();
}

std::vector<Box> Compositor::State::cairoReach(std::size_t from) const
{
    std::vector<Box> reach;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node const& node = nodes[i];
        if (static_cast<std::size_t>(node.subtreeEnd) <= from)
            continue;
        // Cairo composites a group, and clips a turned layer's sublayers.
        bool const turnedClip = node.masksToBounds && (std::abs(node.toDevice.xy) >= 1e-9 || std::abs(node.toDevice.yx) >= 1e-9);
        if (turnedClip || drawnInGroup(node)) {
            reach.push_back(node.subtree);
            i = static_cast<std::size_t>(node.subtreeEnd) - 1;
            continue;
        }
        if (i < from || node.inMask)
            continue;
        bool const hidden = std::find(cover.hidden.begin(), cover.hidden.end(), static_cast<int>(i)) != cover.hidden.end();
        bool const covering = static_cast<int>(i) == cover.node;
        bool const largePicture = node.contents && !isSmall(*node.contents);
        if ((node.background && !hidden && !(covering && cover.contents)) || (largePicture && !hidden) || node.kind == Kind::shape
            || node.kind == Kind::gradient || node.shadowOpacity > 0)
            reach.push_back(node.own);
        double const scale = std::sqrt(std::abs((node.toDevice.xx * node.toDevice.yy) - (node.toDevice.xy * node.toDevice.yx)));
        for (auto const& p : node.placed)
            if (!drawnBySpans(*p.sprite, scale))
                reach.push_back(touched(p.x0, p.y0, p.x1, p.y1));
    }
    return reach;
}

bool Compositor::State::drawBoxes(int top, std::uint8_t* pixels, int pixelWidth, int pixelHeight, std::vector<Box>& drawn)
{
    drawn.clear();
    if (damageWhole.empty() && damageFine.empty())
        return true;
    drawFrom = 0;
    drawTo = SIZE_MAX;
    // The nodes that stay the same (a scene under the snow) are copied
    // rather than drawn again.
    bool const heldBefore = stillHolds(pixelWidth, pixelHeight);
    if (!heldBefore)
        if (std::size_t const count = unchangedLeadingNodes(); count > 0)
            keepStill(top, pixelWidth, pixelHeight, count);
    bool const overStill = stillHolds(pixelWidth, pixelHeight);
    if (overStill)
        drawFrom = stillNodes;
    if (overStill && heldBefore)
        compactStill(pixelWidth, pixelHeight);
    // Each band finds its own boxes in the damage, in cells of its own rows,
    // then walks the tree once, clipped to them.
    int const bands = pool ? std::min(pixelHeight, drawing * 2) : 1;
    int constexpr cell = damageCell;
    bandCells.resize(static_cast<std::size_t>(bands));
    bandPieces.resize(static_cast<std::size_t>(bands));
    bandFound.resize(static_cast<std::size_t>(bands));
    for (auto& band : bandPieces)
        band.clear();
    auto& pieces = bandPieces;
    std::vector<char> whole(static_cast<std::size_t>(bands), 0);
    std::size_t const rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    auto const bandRows = [&](int band) {
        return std::pair { static_cast<int>(static_cast<std::int64_t>(pixelHeight) * band / bands),
            static_cast<int>(static_cast<std::int64_t>(pixelHeight) * (band + 1) / bands) };
    };
    // The rows of cells a band marks: its own, out to the frame's cells.
    std::vector<std::pair<int, int>> cellRows(static_cast<std::size_t>(bands));
    for (int band = 0; band < bands; ++band) {
        auto const [y0, y1] = bandRows(band);
        cellRows[static_cast<std::size_t>(band)] = { y0 / cell * cell, std::min(pixelHeight, ((y1 + cell - 1) / cell) * cell) };
    }
    // The strips each band marks, sorted out once rather than read by every band.
    bandStrips.resize(static_cast<std::size_t>(bands));
    for (auto& strips : bandStrips)
        strips.clear();
    // The first band whose cells reach each row, rather than a division for
    // each of thousands of strips.
    auto& firstBand = firstBandOfRow;
    firstBand.resize(static_cast<std::size_t>(pixelHeight));
    for (int band = bands - 1; band >= 0; --band)
        std::fill(firstBand.begin() + cellRows[static_cast<std::size_t>(band)].first, firstBand.begin() + cellRows[static_cast<std::size_t>(band)].second, band);
    for (auto const& strips : damageFine)
        for (auto const& strip : strips) {
            if (strip.y1 <= 0 || strip.y0 >= pixelHeight)
                continue;
            for (int band = firstBand[static_cast<std::size_t>(std::max(strip.y0, 0))]; band < bands && cellRows[static_cast<std::size_t>(band)].first < strip.y1; ++band)
                if (strip.y0 < cellRows[static_cast<std::size_t>(band)].second)
                    bandStrips[static_cast<std::size_t>(band)].push_back(strip);
        }
    auto drawBand = [&](int band) {
        int const y0 = bandRows(band).first, y1 = bandRows(band).second;
        if (y0 >= y1)
            return;
        // The band's cells start on a row of the frame's cells.
        int const first = cellRows[static_cast<std::size_t>(band)].first, last = cellRows[static_cast<std::size_t>(band)].second;
        DamageGrid& cells = bandCells[static_cast<std::size_t>(band)];
        cells.reset(pixelWidth, last - first, cell);
        auto const shifted = [&](Box const& box) { return PixelBox { box.x0, box.y0 - first, box.x1 - box.x0, box.y1 - box.y0 }; };
        for (auto const& strip : bandStrips[static_cast<std::size_t>(band)])
            cells.mark(shifted(strip));
        auto& parts = pieces[static_cast<std::size_t>(band)];
        Box const rows { 0, y0, pixelWidth, y1 };
        for (auto const& box : damageWhole) {
            cells.clear(shifted(box));
            if (Box const piece = box.cut(rows); !piece.empty())
                parts.push_back(piece);
        }
        auto const wholePieces = static_cast<std::ptrdiff_t>(parts.size());
        std::vector<PixelBox>& found = bandFound[static_cast<std::size_t>(band)];
        found.clear();
        cells.boxes(found);
        std::int64_t area = 0;
        for (auto const& box : found)
            if (Box const piece = Box { box.x, box.y + first, box.x + box.width, box.y + first + box.height }.cut(rows); !piece.empty())
                parts.push_back(piece);
        for (auto const& piece : parts)
            area += piece.area();
        if (parts.empty())
            return;
        // Over most of the band the whole band costs less than its boxes.
        if (area * 2 > rows.area()) {
            whole[static_cast<std::size_t>(band)] = 1;
            parts.assign(1, rows);
            std::size_t const offset = static_cast<std::size_t>(y0) * rowBytes, length = static_cast<std::size_t>(y1 - y0) * rowBytes;
            if (overStill)
                copyStill(pixels, pixelWidth, rows);
            else if (cover.node < 0)
                std::fill(pixels + offset, pixels + offset + length, std::uint8_t { 0 });
            if (top >= 0)
                drawClipped(top, pixels, pixelWidth, pixelHeight, parts,
                    DeviceClip { 0, static_cast<double>(y0), static_cast<double>(pixelWidth), static_cast<double>(y1), false });
            return;
        }
        // Rows top down, as the parts of a picture are looked up; the grid
        // gives its boxes so already, and the few whole ones go in among them.
        auto const above = [](Box const& a, Box const& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; };
        std::sort(parts.begin(), parts.begin() + wholePieces, above);
        std::inplace_merge(parts.begin(), parts.begin() + wholePieces, parts.end(), above);
        // Rows a frame's width apart are not fetched ahead by the machine:
        // the rows of the boxes a little further on are asked for while
        // one box is copied. A compacted still scene is in cache.
        bool const fetchesStill = stillCompact.empty();
        auto fetchLines = [&](std::uint8_t const* from, std::size_t at, std::size_t length, int rows) {
            for (int y = 0; y < rows; ++y, at += rowBytes) {
                auto const start = reinterpret_cast<std::uintptr_t>(from + at), end = start + length;
                for (std::uintptr_t line = start & ~std::uintptr_t { 63 }; line < end; line += 64)
                    fetchEarly(reinterpret_cast<std::uint8_t const*>(line));
            }
        };
        auto fetchRows = [&](Box const& piece) {
            std::size_t const at = (static_cast<std::size_t>(piece.y0) * rowBytes) + (static_cast<std::size_t>(piece.x0) * 4);
            std::size_t const length = static_cast<std::size_t>(piece.x1 - piece.x0) * 4;
            if (fetchesStill)
                fetchLines(stillPixels.data(), at, length, piece.y1 - piece.y0);
            fetchLines(pixels, at, length, piece.y1 - piece.y0);
        };
        std::size_t constexpr ahead = 2;
        if (overStill)
            for (std::size_t i = 0; i < std::min(ahead, parts.size()); ++i)
                fetchRows(parts[i]);
        Box extents;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Box const& piece = parts[i];
            extents = extents.joined(piece);
            if (overStill && i + ahead < parts.size())
                fetchRows(parts[i + ahead]);
            if (overStill) {
                copyStill(pixels, pixelWidth, piece);
                continue;
            }
            if (cover.node >= 0)
                continue;
            std::size_t const offset = static_cast<std::size_t>(piece.x0) * 4, length = static_cast<std::size_t>(piece.x1 - piece.x0) * 4;
            for (int y = piece.y0; y < piece.y1; ++y)
                std::fill_n(pixels + (static_cast<std::size_t>(y) * rowBytes) + offset, length, std::uint8_t { 0 });
        }
        if (top < 0)
            return;
        drawClipped(top, pixels, pixelWidth, pixelHeight, parts,
            DeviceClip { static_cast<double>(extents.x0), static_cast<double>(extents.y0), static_cast<double>(extents.x1), static_cast<double>(extents.y1),
                false, &parts, true });
    };
    runBands(bands, drawBand);
    drawFrom = 0;
    if (std::all_of(whole.begin(), whole.end(), [](char w) { return w != 0; }))
        return false;
    for (auto const& band : pieces)
        drawn.insert(drawn.end(), band.begin(), band.end());
    return true;
}

}
