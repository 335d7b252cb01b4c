/*
 * Works out where a node's picture goes and which device pixels the node's own parts can touch.
 * contentsToUser maps image pixels into the layer's space, and ownBox uses it along with the
 * bounds, path and shadow, joining a box for each part present. ownBox reads toDevice, so that
 * must be set first; particles and sublayers are not counted here.
 */
#include "Platform/Compositor/LayerNode.hpp"

namespace tavras::platform::compositing {

// Both image sides must be above zero, since they are divided by; ownBox checks this before it
// calls.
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
        // An image of 200 by 100 at scale 2 is 100 by 50 points. In bounds of 200 by 200 the
        // ratios are 2 and 4: resizeAspect gives 200 by 100, resizeAspectFill 400 by 200.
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

Box ownBox(Node const& node)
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
        // With neither a shadow path nor a shape's path there is no outline, and the shadow adds
        // no box.
        if (Path const* p = node.shadowPath ? &*node.shadowPath : node.path.get()) {
            Rect r = p->boundingBox();
            r.x += node.shadowOffset.width;
            r.y += node.shadowOffset.height;
            // The blur's three passes spread the shadow by three radii.
            int const spread = (3 * static_cast<int>(std::ceil(node.shadowRadius * std::sqrt(std::abs(det)) / 2))) + 2;
            // With radius 6 and a map that doubles lengths, det is 4 and spread is 3 * 6 + 2 = 20
            // pixels.
            Box shadow = touched(m, r);
            box = box.joined({ shadow.x0 - spread, shadow.y0 - spread, shadow.x1 + spread, shadow.y1 + spread });
        }
    }
    return box;
}

}
