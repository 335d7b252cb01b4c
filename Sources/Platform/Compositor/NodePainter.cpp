/*
 * Walks a frame's node tree and paints it through Cairo into memory the caller supplies. The entry
 * point sets up the surface, an outer clip and the base matrix, then starts a recursion that
 * multiplies in each node's matrix, narrows its own copy of the clip and descends into sublayers
 * and masks. Nodes that need a group are collected apart first, then composited with their opacity
 * and mask. Shadows, shapes and masks may come from caches instead of being drawn anew. The Cairo
 * context is shared down the recursion, so saves and restores must stay paired.
 */
#include "Platform/Compositor/NodePainter.hpp"

#include "Platform/Compositor/PainterParts.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tavras::platform::compositing {

// Replaces the context's path with this one, in the units of the current matrix. Whatever path was
// there before is dropped.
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
        // Cairo has no quadratic curves, so each is raised to the cubic of the same shape, its
        // control points two thirds of the way from either end to the quadratic's one. From (0, 0)
        // by (3, 3) to (6, 0), they are (2, 2) and (4, 2).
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
        // The next quadratic needs its starting point. Asking Cairo for it also covers a close,
        // which moves the point back to the start of the subpath.
        if (cairo_has_current_point(cr))
            cairo_get_current_point(cr, &current.x, &current.y);
    }
}

namespace {

// Three box passes come close to a Gaussian of the given radius.
void blurAlpha(std::vector<std::uint8_t>& a, int w, int h, int radius)
{
    if (radius <= 0)
        return;
    // Each round goes across into tmp and down back into a, so the result ends in a without a last
    // copy.
    std::vector<std::uint8_t> tmp(a.size());
    auto pass = [&](std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, bool horizontal) {
        int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> std::size_t { return horizontal ? (static_cast<std::size_t>(o) * w) + i : (static_cast<std::size_t>(i) * w) + o; };
            // The sum of the 2 × radius + 1 samples around the current one, with those past the
            // edge counted as zero. At radius 1, a lone 255 becomes 85, 85, 85 after one pass.
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? src[at(i)] : 0;
            for (int i = 0; i < inner; ++i) {
                dst[at(i)] = static_cast<std::uint8_t>(sum / ((2 * radius) + 1));
                // Slides the window one step instead of summing it again, so the cost per pixel
                // does not grow with the radius. At radius 2 and i = 5, sample 3 leaves and sample
                // 8 enters.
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

// Nothing shows outside a plain shape mask, so a masked group needs no
// pixels beyond it: a small masked layer then costs a small group, not one
// the size of the frame.
void clipToMask(cairo_t* cr, cairo_matrix_t const& ctm, Node const& mask)
{
    // Sublayers, a background, a picture or a mask of its own could make the path a wrong measure
    // of what the mask shows, so such masks get no clip here.
    if (mask.kind != Kind::shape || !mask.path || !mask.children.empty() || mask.mask >= 0 || mask.background || mask.contents)
        return;
    cairo_matrix_t toDevice;
    cairo_matrix_multiply(&toDevice, &mask.toParent, &ctm);
    double det = (toDevice.xx * toDevice.yy) - (toDevice.xy * toDevice.yx);
    // A matrix that cannot be inverted would put the context in an error state, so this returns
    // before Cairo is given it.
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &toDevice);
    appendPath(cr, *mask.path);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    // Margin in the mask's own units, added before the corners are transformed: a stroke 4 wide
    // without a shadow grows the box by 5 on each side.
    double grow = (mask.stroke ? mask.lineWidth : 0) + 1;
    if (mask.shadowOpacity > 0)
        grow += (2 * mask.shadowRadius) + std::abs(mask.shadowOffset.width) + std::abs(mask.shadowOffset.height);
    x1 -= grow, y1 -= grow, x2 += grow, y2 += grow;
    // Four corners are needed because a rotated or skewed box can have its device extremes at any
    // of them.
    double xs[4] = { x1, x2, x1, x2 }, ys[4] = { y1, y1, y2, y2 };
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    cairo_restore(cr);
    cairo_save(cr);
    // The rectangle is built in whole device pixels, rounded outwards. Cairo's save and restore
    // leave the path alone, so it outlives the restore, while a clip set before the restore would
    // be undone by it. The clip therefore comes last.
    cairo_identity_matrix(cr);
    double const left = std::floor(*std::min_element(xs, xs + 4)), top = std::floor(*std::min_element(ys, ys + 4));
    cairo_rectangle(cr, left, top, std::ceil(*std::max_element(xs, xs + 4)) - left, std::ceil(*std::max_element(ys, ys + 4)) - top);
    cairo_restore(cr);
    cairo_clip(cr);
}

}

// Fills the path into an alpha plane in device pixels, blurs it and paints the shadow's colour
// through it. The caller's matrix, clip and source come back on every return.
void NodePainter::drawShadow(cairo_t* cr, Node const& node, Path const& path) const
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
    // Half the shadow's radius in device pixels, rounded up: a radius of 8 at scale 2 gives 8.
    int radius = static_cast<int>(std::ceil(node.shadowRadius * scale / 2));
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    // Three passes each spread the shape by one radius, so every side gets three radii of room,
    // and the size six. For a radius of 8 that is 24 pixels a side, plus 2 in all for rounding.
    int left = static_cast<int>(std::floor(std::min(x1, x2))) - (3 * radius), top = static_cast<int>(std::floor(std::min(y1, y2))) - (3 * radius);
    int w = static_cast<int>(std::ceil(std::abs(x2 - x1))) + (6 * radius) + 2, h = static_cast<int>(std::ceil(std::abs(y2 - y1))) + (6 * radius) + 2;
    // A shadow with an empty plane or one over 16384 pixels on a side is left out.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        cairo_restore(cr);
        return;
    }
    // Colour and opacity are not in the key: the kept plane holds coverage alone, and the colour
    // is put in when it is painted, so a change of colour can use the same plane.
    ShadowCache::Key key { path, ctm, node.shadowRadius };
    if (cairo_surface_t* kept = shadows_.find(key, left, top)) {
        cairo_identity_matrix(cr);
        setColor(cr, node.shadowColor, node.shadowOpacity);
        cairo_mask_surface(cr, kept, left, top);
        cairo_surface_destroy(kept);
        cairo_restore(cr);
        return;
    }
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* a = cairo_create(alpha);
    // The path goes through the device matrix first and is then shifted, so that device pixel
    // (left, top) lands on the plane's first pixel.
    cairo_translate(a, -left, -top);
    cairo_transform(a, &ctm);
    appendPath(a, path);
    cairo_fill(a);
    cairo_destroy(a);
    cairo_surface_flush(alpha);
    // Cairo may pad its rows, so they are copied one by one into a plane without gaps, which is
    // what the blur indexes.
    int stride = cairo_image_surface_get_stride(alpha);
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(w) * h);
    unsigned char* data = cairo_image_surface_get_data(alpha);
    for (int y = 0; y < h; ++y)
        std::memcpy(plane.data() + (static_cast<std::size_t>(y) * w), data + (static_cast<std::ptrdiff_t>(y) * stride), static_cast<std::size_t>(w));
    blurAlpha(plane, w, h, radius);
    for (int y = 0; y < h; ++y)
        std::memcpy(data + (static_cast<std::ptrdiff_t>(y) * stride), plane.data() + (static_cast<std::size_t>(y) * w), static_cast<std::size_t>(w));
    // Cairo must be told that the pixels were changed behind its back, as it had to be flushed
    // before they were read.
    cairo_surface_mark_dirty(alpha);
    shadows_.store(std::move(key), alpha, left, top);
    cairo_identity_matrix(cr);
    setColor(cr, node.shadowColor, node.shadowOpacity);
    cairo_mask_surface(cr, alpha, left, top);
    cairo_surface_destroy(alpha);
    cairo_restore(cr);
}

// Draws one node and what lies beneath it. The clip comes by value, so narrowing it here reaches
// the sublayers and the mask but not the siblings.
void NodePainter::draw(PaintPass const& pass, cairo_t* cr, int index, DeviceClip clip) const
{
    Node const& node = pass.nodes[static_cast<std::size_t>(index)];
    // Nothing of a layer outside the clip or this pass would be drawn.
    if (static_cast<std::size_t>(node.subtreeEnd) <= pass.from || static_cast<std::size_t>(index) >= pass.to)
        return;
    if (node.subtree.x1 <= clip.x0 || node.subtree.x0 >= clip.x1 || node.subtree.y1 <= clip.y0 || node.subtree.y0 >= clip.y1)
        return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The node's own matrix applies first, then the parent's.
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
        // The box in clip can follow the bounds exactly when the axes stay straight. Minimum and
        // maximum are taken since the flipped y axis swaps the corners. Otherwise the box stays as
        // an outer limit and complex says that Cairo's clip is tighter.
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
    // In a group the parts are drawn at full strength and the opacity is applied once, to the
    // whole. Two overlapping parts at 0.5 each would otherwise reach 0.75 where they meet.
    double alpha = group ? 1 : node.opacity;
    // This must come before the group is pushed, because Cairo sizes a group by the clip in force
    // at that moment.
    if (group && node.mask >= 0)
        clipToMask(cr, ctm, pass.nodes[static_cast<std::size_t>(node.mask)]);
    if (group)
        cairo_push_group(cr);

    if (node.shadowOpacity > 0) {
        // A shadow path of its own wins over the node's shape. With neither, no shadow is drawn.
        if (Path const* p = node.shadowPath ? &*node.shadowPath : node.path.get())
            eachBox(cr, clip, node.own, [&] { drawShadow(cr, node, *p); });
    }
    // A node outside [from, to) can still be entered for its sublayers. Its background and picture
    // are then left out, as they are when the cover hides them.
    bool const ownHidden = static_cast<std::size_t>(index) < pass.from || static_cast<std::size_t>(index) >= pass.to
        || pass.cover.hides(index);
    bool const covering = index == pass.cover.node;
    if (node.background && !ownHidden && !(covering && pass.cover.contents)) {
        eachBox(cr, clip, node.own, [&] {
            setColor(cr, *node.background, alpha);
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            // The covering node replaces the pixels beneath instead of blending with them. The
            // operator is set back at once, because without boxes eachBox does no save and restore
            // around this.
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
        // Frame pixels per picture pixel, which chooses the filter. A picture scaled by 0.5 into a
        // layer on a frame scaled by 2 gives 1, and the small slack keeps such a one to one
        // picture on the minification filter.
        double pixelsPerPixel = std::sqrt(std::abs(det)) * std::sqrt(std::abs(toUser.xx * toUser.yy));
        bool nearest = (pixelsPerPixel > 1.0001 ? node.magnification : node.minification) == ScalingFilter::nearest;
        BlitPaint paint;
        paint.alpha = static_cast<float>(alpha);
        drawImage(cr, image, toUser, nearest, paint, isSmall(image) ? spanClip : clip, covering && pass.cover.contents, &node.contents);
    }
    if (node.kind == Kind::shape && node.path) {
        cairo_fill_rule_t const rule = node.rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
        cairo_line_cap_t const cap = node.cap == LineCap::round ? CAIRO_LINE_CAP_ROUND : node.cap == LineCap::square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT;
        cairo_line_join_t const join = node.join == LineJoin::round ? CAIRO_LINE_JOIN_ROUND : node.join == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER;
        auto part = [&](GraphicsColor color, bool stroke) {
            // Sets up path, style and colour on whichever context it is given, so the cache and
            // the direct drawing below work from the same setup.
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
            // Settings that do not affect this part are zeroed, the line style for a fill and the
            // fill rule for a stroke, so that they cannot keep equal shapes apart.
            ShapeCache::Key key { node.path, stroke, color.red, color.green, color.blue, color.alpha * alpha, stroke ? node.lineWidth : 0,
                stroke ? static_cast<int>(cap) : 0, stroke ? static_cast<int>(join) : 0, stroke ? 0 : static_cast<int>(rule), ctm,
                pass.frameWidth, pass.frameHeight };
            eachBox(cr, clip, node.own, [&] {
                if (shapes_.paint(cr, key, prepare))
                    return;
                prepare(cr);
                if (stroke)
                    cairo_stroke(cr);
                else
                    cairo_fill(cr);
            });
        };
        // The fill goes first so that the stroke lies over it.
        if (node.fill)
            part(*node.fill, false);
        if (node.stroke && node.lineWidth > 0)
            part(*node.stroke, true);
    }
    if (node.kind == Kind::gradient && !node.colors.empty()) {
        // Start and end are fractions of the bounds: with x = 10 and width 200, a start of 0.25
        // lies at 60.
        Point s { b.x + (node.start.x * b.width), b.y + (node.start.y * b.height) };
        Point e { b.x + (node.end.x * b.width), b.y + (node.end.y * b.height) };
        cairo_pattern_t* pattern = nullptr;
        if (node.gradientType == GradientType::axial) {
            pattern = cairo_pattern_create_linear(s.x, s.y, e.x, e.y);
        } else {
            // A unit circle stretched by the pattern matrix, which maps user space to the pattern,
            // so the two axes can have different radii. With the centre at 50 and the end at 150,
            // rx is 100 and x = 150 maps to 1, the last stop. The lower limit avoids dividing by
            // zero.
            double rx = std::max(std::abs(e.x - s.x), 1e-6), ry = std::max(std::abs(e.y - s.y), 1e-6);
            pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_matrix_t pm;
            cairo_matrix_init(&pm, 1 / rx, 0, 0, 1 / ry, -s.x / rx, -s.y / ry);
            cairo_pattern_set_matrix(pattern, &pm);
        }
        std::size_t n = node.colors.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Locations count only when there is one for each colour. Otherwise the stops are
            // spread evenly, three colours at 0, 0.5 and 1, and a single colour sits at 0, which
            // avoids dividing by zero.
            double at = node.locations.size() == n ? node.locations[i] : (n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1));
            auto c = node.colors[i];
            // Red and blue are swapped here by hand, as setColor does for plain colours.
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
        drawSprites(pass, cr, node, *node.sprites, ctm, alpha, spanClip);
    // Only the sublayers this pass draws that reach the clip: a box of a
    // few snowflakes passes over the hundreds elsewhere.
    std::vector<int> reaching;
    reaching.reserve(node.children.size());
    for (int child : node.children) {
        Node const& c = pass.nodes[static_cast<std::size_t>(child)];
        Box const& b = c.subtree;
        if (static_cast<std::size_t>(c.subtreeEnd) > pass.from && static_cast<std::size_t>(child) < pass.to
            && !(b.x1 <= clip.x0 || b.x0 >= clip.x1 || b.y1 <= clip.y0 || b.y0 >= clip.y1))
            reaching.push_back(child);
    }
    if (reaching.size() > 1) {
        FrameRows const rows = FrameRows::of(cr);
        auto prefetch = [&](int child) {
            Box const& b = pass.nodes[static_cast<std::size_t>(child)].subtree;
            rows.fetch(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2);
        };
        std::size_t constexpr ahead = 4;
        // The first four are fetched up front, then each step fetches the one four places on:
        // while the first sublayer draws, the fifth is on its way.
        for (std::size_t i = 0; i < std::min(ahead, reaching.size()); ++i)
            prefetch(reaching[i]);
        for (std::size_t i = 0; i < reaching.size(); ++i) {
            if (i + ahead < reaching.size())
                prefetch(reaching[i + ahead]);
            draw(pass, cr, reaching[i], clip);
        }
    } else {
        for (int child : reaching)
            draw(pass, cr, child, clip);
    }

    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        if (node.mask >= 0) {
            MaskCache::Key key { node.maskContent, {}, 0, 0, 0, 0 };
            // The mask group depends on the matrix and on the clip's extents as well as on its
            // content, so all of them go into the key. The extents are read under the identity
            // matrix to get them in device pixels.
            cairo_get_matrix(cr, &key.toDevice);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_clip_extents(cr, &key.x0, &key.y0, &key.x1, &key.y1);
            cairo_restore(cr);
            // A mask drawn through some boxes only is not kept: the next
            // boxes may lie elsewhere in the same extents.
            cairo_pattern_t* mask = clip.boxes ? nullptr : masks_.find(key);
            // Found or freshly drawn, the mask is one reference held here, released once after
            // use.
            if (!mask) {
                cairo_push_group(cr);
                draw(pass, cr, node.mask, clip);
                mask = cairo_pop_group(cr);
                if (!clip.boxes)
                    masks_.store(key, mask);
            }
            eachBox(cr, clip, node.subtree, [&] {
                // Masking takes no opacity of its own, so a translucent node is masked into a
                // second group, which is then painted with the opacity. An opaque one is masked
                // straight onto the target.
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
    // Brings back the parent's matrix and clip for the next sibling.
    cairo_restore(cr);
}

void NodePainter::paint(PaintPass const& pass, std::uint8_t* into, int pixelWidth, int pixelHeight, std::span<Box const> boxes, DeviceClip const& clip) const
{
    // Cairo draws straight into the caller's memory, which must hold pixelHeight rows of
    // pixelWidth × 4 bytes without padding and outlive the surface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(into, CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight, pixelWidth * 4);
    cairo_t* cr = cairo_create(surface);
    // One rectangle around the boxes: through a clip of many, Cairo draws
    // some edges a level off. Each draw is cut to the boxes on its own.
    Box extents;
    for (auto const& box : boxes)
        extents = extents.joined(box);
    // The boxes are in pixels, so the clip is set while the matrix is still the identity, before
    // the base matrix goes in.
    cairo_rectangle(cr, extents.x0, extents.y0, extents.x1 - extents.x0, extents.y1 - extents.y0);
    cairo_clip(cr);
    // Points, y up, to pixels, y down; the root's bounds origin at the lower left.
    cairo_set_matrix(cr, &pass.base);
    // The top index must name a node, as draw uses it without a check.
    draw(pass, cr, pass.top, clip);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

}
