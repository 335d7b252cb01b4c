/*
 * Flattens the layers into nodes in drawing order and hashes them, to tell how much of a frame is
 * the same as the last one. read collects the values at a media time, place adds device matrices,
 * signatures and own boxes, and close chains the signatures and joins the subtree boxes. Particles
 * must be laid out before close, which reads their reach. unchangedLeadingNodes belongs between
 * close and finishFrame, because finishFrame makes this frame the one compared with next. Emitter
 * simulations outlive the nodes and are kept by layer.
 */
#include "Platform/Compositor/LayerTree.hpp"

#include "Platform/Compositor/EmitterQuiet.hpp"
#include "Platform/Layers/EmitterLayer.hpp"

#include <algorithm>

namespace tavras::platform::compositing {

namespace {

// A value of another type leaves the target as it was, so the layer's own value stays in force.
template<class T>
void take(AnimationValue const& value, T& into)
{
    if (auto const* v = std::get_if<T>(&value))
        into = *v;
}

}

int LayerTree::read(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale)
{
    nodes_.clear();
    Hasher hasher;
    hasher.add(pixelWidth);
    hasher.add(pixelHeight);
    hasher.add(backingScale);
    auto superlayer = root.superlayer();
    // Without a superlayer the time parent is null, which collect finds equal to the root's own
    // null superlayer, so media time serves as the parent's time.
    double parentTime = superlayer ? superlayer->localTime(mediaTime) : mediaTime;
    int const top = collect(root, mediaTime, superlayer.get(), parentTime, hasher, -1, false);
    hash_ = hasher.h;
    if (top >= 0) {
        // The root sits with its bounds at the frame's origin, whatever its position.
        auto& node = nodes_[static_cast<std::size_t>(top)];
        cairo_matrix_init_translate(&node.toParent, -node.bounds.x, -node.bounds.y);
    }
    return top;
}

// Returns the index of the layer's node, or -1 when the layer is hidden or has no opacity. In that
// case neither nodes nor hash are touched, so changes inside an unseen layer leave the frame's
// hash alone. The node goes in first, then its mask's nodes, then its sublayers'; place and close
// rely on parents coming before children.
int LayerTree::collect(Layer const& layer, double mediaTime, Layer const* timeParent, double parentTime, Hasher& hash, int parent, bool inMask)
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
                // The field is an optional while the animation holds a plain colour, so take would
                // not match it. This also gives a background to a layer that has none of its own.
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
    // An animation may carry the opacity past either end; at zero or below the layer is dropped
    // along with its mask and sublayers.
    node.opacity = std::clamp(opacity, 0.0, 1.0);
    if (node.opacity <= 0)
        return -1;
    // Anchor in the bounds, transformed about it, placed at the position.
    cairo_matrix_t m;
    // With bounds of 100 by 50 at the origin, anchor (0.5, 0.5), no transform and position (200,
    // 100), the corner (0, 0) goes to (-50, -25) and then to (150, 75).
    cairo_matrix_init_translate(&m, -(anchor.x * node.bounds.width) - node.bounds.x, -(anchor.y * node.bounds.height) - node.bounds.y);
    cairo_matrix_t t;
    // Only the flat part of the transform is used; depth and perspective have no effect.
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
        auto& slot = simulations_[&layer];
        // The map is keyed by address, and a new layer may get the address of one that is gone.
        // The expired weak pointer shows this, so the old layer's particles are not carried over;
        // a fresh slot is expired too and takes the same way.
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
    // The picture counts by its address: new pixels written into the same Image would not change
    // the hash.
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

    int index = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(node));
    if (auto mask = layer.mask()) {
        hash.add(1);
        // The mask gets a hasher of its own, so that maskContent depends on nothing but the mask's
        // layers.
        Hasher maskHash;
        int m = collect(*mask, mediaTime, &layer, childTime, maskHash, index, true);
        hash.add(maskHash.h);
        // Collecting may have grown nodes_ and moved its elements, so the node is looked up by
        // index again; a reference held across collect would dangle.
        nodes_[static_cast<std::size_t>(index)].mask = m;
        nodes_[static_cast<std::size_t>(index)].maskContent = maskHash.h;
    }
    for (auto const& sub : layer.sublayers()) {
        int child = collect(*sub, mediaTime, &layer, childTime, hash, index, inMask);
        if (child >= 0) {
            auto& children = nodes_[static_cast<std::size_t>(index)].children;
            // Counts only the sublayers that got a node: when one before it disappears, this
            // number drops and the place hash changes with it.
            nodes_[static_cast<std::size_t>(child)].sibling = static_cast<int>(children.size());
            children.push_back(child);
        }
    }
    // A node at 0 with a mask at 1 and sublayers at 2 and 3 ends at 4.
    nodes_[static_cast<std::size_t>(index)].subtreeEnd = static_cast<int>(nodes_.size());
    // Marks the end of the subtree, so that a layer moved from beside another to inside it gives a
    // different hash.
    hash.add(2);
    return index;
}

void LayerTree::place(cairo_matrix_t const& frameBase)
{
    // Going forward works because a parent's matrix and place are finished before its children
    // read them.
    for (std::size_t index = 0; index < nodes_.size(); ++index) {
        Node& node = nodes_[index];
        Node const* parent = node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)] : nullptr;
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
        // Taken before fields goes in, since children fold in their parent's place and not its
        // signature. A new background colour thus changes the parent's signature alone, while a
        // new opacity or matrix reaches everything below.
        node.place = place.h;
        place.add(node.fields);
        node.signature = place.h;
        node.own = ownBox(node);
    }
}

void LayerTree::close()
{
    // Entry i stands for all nodes before i, so there is one entry more than nodes, and entry 0 is
    // the same in any frame.
    drawnBefore_.assign(1, Hasher {}.h);
    for (auto const& node : nodes_) {
        Hasher before;
        before.add(drawnBefore_.back());
        before.add(node.signature);
        drawnBefore_.push_back(before.h);
    }
    // Going backward, the children's subtree boxes are ready when the parent joins them. The mask
    // is not in children, so its box is left out.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        Box box = node.own;
        if (!node.placed.empty())
            box = box.joined(node.particlesReach);
        for (int child : node.children)
            box = box.joined(nodes_[static_cast<std::size_t>(child)].subtree);
        node.subtree = box;
    }
}

// Counts the nodes from the start whose chained hashes match the last frame's. With three nodes
// and only the last one changed, entries 1 and 2 agree and 3 does not, giving 2. With no last
// frame to compare with, the result is 0.
std::size_t LayerTree::unchangedLeadingNodes() const
{
    std::size_t count = 0;
    while (count + 1 < drawnBefore_.size() && count + 1 < lastDrawnBefore_.size() && drawnBefore_[count + 1] == lastDrawnBefore_[count + 1])
        ++count;
    // Kept pixels end between nodes drawn straight into the frame: a group
    // is drawn whole on one side.
    if (count < nodes_.size())
        for (int at = static_cast<int>(count); at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent) {
            // The climb goes on to the root, so the outermost group decides. If node 5 changed
            // inside a group at 3 that lies in a plain node 1, the count falls from 5 to 3.
            Node const& node = nodes_[static_cast<std::size_t>(at)];
            if (node.inMask || drawnInGroup(node))
                count = std::min(count, static_cast<std::size_t>(at));
        }
    return count;
}

// Comparing after this would match the frame with itself. Simulations of layers that are gone are
// freed here, while nodes_ may still point to them until the next read.
void LayerTree::finishFrame()
{
    lastDrawnBefore_ = drawnBefore_;
    std::erase_if(simulations_, [](auto const& entry) { return entry.second.first.expired(); });
}

}
