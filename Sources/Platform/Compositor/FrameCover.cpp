/*
 * Finds what a frame can start from by walking from the top node down the first sublayers,
 * carrying the matrix to the device along. Cover::find tests the backgrounds and pictures it meets
 * against the frame: the deepest opaque one wins, and the first one met stands in when none is
 * opaque. Cover::record then turns node indices, which hold for one frame, into layers that can be
 * compared between frames.
 */
#include "Platform/Compositor/FrameCover.hpp"

namespace tavras::platform::compositing {

namespace {

// Whether an axis-aligned map takes the rectangle over the whole of [0, width] × [0, height].
bool covers(cairo_matrix_t const& m, Rect r, int width, int height)
{
    // Quarter turns fail here as well, since they put their scale in xy and yx; flips pass,
    // because the mapped corners are sorted below.
    if (std::abs(m.xy) > 1e-9 || std::abs(m.yx) > 1e-9 || std::abs((m.xx * m.yy) - (m.xy * m.yx)) < 1e-12)
        return false;
    double x1 = r.minX(), y1 = r.minY(), x2 = r.maxX(), y2 = r.maxY();
    cairo_matrix_transform_point(&m, &x1, &y1);
    cairo_matrix_transform_point(&m, &x2, &y2);
    return std::min(x1, x2) <= 0 && std::max(x1, x2) >= width && std::min(y1, y2) <= 0 && std::max(y1, y2) >= height;
}

}

Cover Cover::find(std::vector<Node> const& nodes, int top, cairo_matrix_t const& base, int width, int height, PictureCaches const& pictures)
{
    Cover cover;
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
            // Until something is drawn, the chain holds only layers with nothing of their own to
            // draw, so hiding them for the first candidate loses no pixels.
            if (!drawnBefore)
                first = found;
            if (opaque)
                cover = std::move(found);
            drawnBefore = true;
        };
        if (node.background) {
            if (!covers(toDevice, node.bounds, width, height))
                break;
            // The limit is about 0.9961: alpha 0.998 at opacity 0.999 gives 0.997 and passes,
            // while 0.997 at 0.998 gives 0.995 and does not.
            candidate(false, node.background->alpha * node.opacity >= 65280.0 / 65535.0);
        }
        if (node.contents && node.contents->width > 0 && node.contents->height > 0) {
            // Pictures of up to 4096 pixels, 64 by 64 for example, end the walk; candidates found
            // before still count.
            if (isSmall(*node.contents))
                break;
            cairo_matrix_t imageToDevice;
            cairo_matrix_t const toUser = contentsToUser(node, *node.contents);
            cairo_matrix_multiply(&imageToDevice, &toUser, &toDevice);
            Rect const picture { 0, 0, static_cast<double>(node.contents->width), static_cast<double>(node.contents->height) };
            if (!covers(imageToDevice, picture, width, height))
                break;
            candidate(true, pictures.isOpaque(node.contents));
        }
        if (node.kind != Kind::plain || node.children.empty())
            break;
        chain.push_back(index);
        index = node.children.front();
    }
    if (cover.node < 0)
        cover = std::move(first);
    return cover;
}

CoverRecord Cover::record(std::vector<Node> const& nodes) const
{
    CoverRecord record;
    if (node >= 0) {
        record.node = nodes[static_cast<std::size_t>(node)].layer;
        record.contents = contents;
        for (int index : hidden)
            record.hidden.push_back(nodes[static_cast<std::size_t>(index)].layer);
    }
    return record;
}

}
