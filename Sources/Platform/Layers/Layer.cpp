/*
 * Stores one layer's model state and works out its geometry, its links in the tree, its local time
 * and its animated values, under one lock shared by all trees. A parent owns its sublayers and a
 * child points back weakly; inserting, removing and detaching keep both links in step. Time runs
 * from media time down through the superlayers to the layer's local time, and animations are
 * sampled at that local time. Key paths reach the model through two virtual methods that
 * subclasses can extend, and sampling starts from those values without changing them.
 */
#include "Platform/Layers/Layer.hpp"

#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavras::platform {

std::recursive_mutex& Layer::treeLock()
{
    // Recursive because locked methods call each other: insertSublayer calls removeFromSuperlayer,
    // and localTime climbs to the parent. The static is built on first use, so it is ready even
    // for layers created during static initialisation.
    static std::recursive_mutex lock;
    return lock;
}

// The simple accessors lock for a single field and return a copy. A caller that reads a value,
// changes it and sets it back must hold treeLock() across both calls, or another thread's change
// in between is lost.
Rect Layer::bounds() const { return read(m_bounds); }
void Layer::setBounds(Rect bounds) { write(m_bounds, bounds); }
Point Layer::position() const { return read(m_position); }
void Layer::setPosition(Point position) { write(m_position, position); }
Point Layer::anchorPoint() const { return read(m_anchorPoint); }
void Layer::setAnchorPoint(Point anchor) { write(m_anchorPoint, anchor); }
Transform3D Layer::transform() const { return read(m_transform); }
void Layer::setTransform(Transform3D const& transform) { write(m_transform, transform); }

// The size of the bounds counts here, not their origin. With bounds 100 by 50, a centred anchor,
// position (200, 100) and an identity transform, the corners run from (150, 75) to (250, 125), so
// the frame is (150, 75, 100, 50).
Rect Layer::frame() const
{
    std::lock_guard guard(treeLock());
    double w = m_bounds.width, h = m_bounds.height;
    // Corners relative to the anchor, transformed, then placed at the position.
    Point corners[4] = { { 0, 0 }, { w, 0 }, { 0, h }, { w, h } };
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Point p = m_transform.apply({ corners[i].x - m_anchorPoint.x * w, corners[i].y - m_anchorPoint.y * h });
        p = { p.x + m_position.x, p.y + m_position.y };
        // The first corner seeds the extremes; starting from zero would stretch the box to the
        // superlayer's origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect { x0, y0, x1 - x0, y1 - y0 };
}

void Layer::setFrame(Rect frame)
{
    // Size and position change under one lock, so no reader sees one without the other. Frame
    // (150, 75, 100, 50) with a centred anchor gives position 150 + 0.5 × 100 = 200 and 75 + 0.5 ×
    // 50 = 100. The bounds origin and the transform stay as they are.
    std::lock_guard guard(treeLock());
    m_bounds.width = frame.width;
    m_bounds.height = frame.height;
    m_position = { frame.minX() + m_anchorPoint.x * frame.width, frame.minY() + m_anchorPoint.y * frame.height };
}

ImageHandle Layer::contents() const { return read(m_contents); }
void Layer::setContents(ImageHandle contents) { write(m_contents, std::move(contents)); }
ContentsGravity Layer::contentsGravity() const { return read(m_contentsGravity); }
void Layer::setContentsGravity(ContentsGravity gravity) { write(m_contentsGravity, gravity); }
double Layer::contentsScale() const { return read(m_contentsScale); }
void Layer::setContentsScale(double scale) { write(m_contentsScale, scale); }
ScalingFilter Layer::magnificationFilter() const { return read(m_magnificationFilter); }
void Layer::setMagnificationFilter(ScalingFilter filter) { write(m_magnificationFilter, filter); }
ScalingFilter Layer::minificationFilter() const { return read(m_minificationFilter); }
void Layer::setMinificationFilter(ScalingFilter filter) { write(m_minificationFilter, filter); }
std::optional<GraphicsColor> Layer::backgroundColor() const { return read(m_backgroundColor); }
void Layer::setBackgroundColor(std::optional<GraphicsColor> color) { write(m_backgroundColor, color); }
float Layer::opacity() const { return read(m_opacity); }
void Layer::setOpacity(float opacity) { write(m_opacity, opacity); }
bool Layer::isHidden() const { return read(m_hidden); }
void Layer::setHidden(bool hidden) { write(m_hidden, hidden); }
bool Layer::masksToBounds() const { return read(m_masksToBounds); }
void Layer::setMasksToBounds(bool masks) { write(m_masksToBounds, masks); }
std::shared_ptr<Layer> Layer::mask() const { return read(m_mask); }
void Layer::setMask(std::shared_ptr<Layer> mask) { write(m_mask, std::move(mask)); }
std::string Layer::name() const { return read(m_name); }
void Layer::setName(std::string name) { write(m_name, std::move(name)); }
std::optional<Path> Layer::shadowPath() const { return read(m_shadowPath); }
void Layer::setShadowPath(std::optional<Path> path) { write(m_shadowPath, std::move(path)); }
std::optional<GraphicsColor> Layer::shadowColor() const { return read(m_shadowColor); }
void Layer::setShadowColor(std::optional<GraphicsColor> color) { write(m_shadowColor, color); }
float Layer::shadowOpacity() const { return read(m_shadowOpacity); }
void Layer::setShadowOpacity(float opacity) { write(m_shadowOpacity, opacity); }
double Layer::shadowRadius() const { return read(m_shadowRadius); }
void Layer::setShadowRadius(double radius) { write(m_shadowRadius, radius); }
Size Layer::shadowOffset() const { return read(m_shadowOffset); }
void Layer::setShadowOffset(Size offset) { write(m_shadowOffset, offset); }
std::set<std::string> Layer::actions() const { return read(m_actions); }
void Layer::setActions(std::set<std::string> keys) { write(m_actions, std::move(keys)); }

// The list is a copy but the layers in it are shared; later changes to the tree do not show in it.
std::vector<std::shared_ptr<Layer>> Layer::sublayers() const { return read(m_sublayers); }
// Null for a root layer, and also once the superlayer has been destroyed, because the link is
// weak.
std::shared_ptr<Layer> Layer::superlayer() const { return read(m_superlayer).lock(); }

// Clears the link in both directions. It takes no lock itself, so callers must already hold the
// tree lock.
void Layer::detach(Layer& child)
{
    std::erase_if(m_sublayers, [&](auto const& l) { return l.get() == &child; });
    child.m_superlayer.reset();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer)
{
    // The index is clamped to the list size, which puts the layer last.
    insertSublayer(std::move(layer), SIZE_MAX);
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index)
{
    // Null or the layer itself is turned away before anything is removed, so the tree stays
    // unchanged.
    if (!layer || layer.get() == this)
        return;
    std::lock_guard guard(treeLock());
    // Removal comes before clamping because the layer may already be in this list, which then
    // shrinks. Moving A to index 3 in [A, B, C] leaves [B, C], clamps the index to 2 and gives [B,
    // C, A].
    layer->removeFromSuperlayer();
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->m_superlayer = weak_from_this();
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, Layer const& below)
{
    if (!layer || layer.get() == this)
        return;
    std::lock_guard guard(treeLock());
    // Removing first means `below` is found at its final index. If it is not a sublayer here, or
    // is the very layer being inserted, the search stops at the end and the layer goes on top.
    layer->removeFromSuperlayer();
    auto at = std::find_if(m_sublayers.begin(), m_sublayers.end(), [&](auto const& l) { return l.get() == &below; });
    // The removal inside this call finds no superlayer any more and does nothing, so the index
    // still holds.
    insertSublayer(std::move(layer), static_cast<std::size_t>(at - m_sublayers.begin()));
}

void Layer::removeFromSuperlayer()
{
    std::lock_guard guard(treeLock());
    if (auto parent = m_superlayer.lock())
        parent->detach(*this);
    m_superlayer.reset();
}

void Layer::setSublayers(std::vector<std::shared_ptr<Layer>> layers)
{
    std::lock_guard guard(treeLock());
    // Walks a copy because detach erases from m_sublayers; the copy also keeps each child alive
    // until its superlayer link is cleared.
    for (auto const& old : std::vector(m_sublayers))
        detach(*old);
    // Null entries are skipped, and a layer listed twice ends up in the tree once, at its later
    // place.
    for (auto& layer : layers)
        addSublayer(std::move(layer));
}

MediaTiming Layer::timing() const { return read(m_timing); }
void Layer::setTiming(MediaTiming const& timing) { write(m_timing, timing); }
// The single-value setters write one member of m_timing and leave the rest of the timing alone.
void Layer::setBeginTime(double t) { write(m_timing.beginTime, t); }
float Layer::speed() const { return static_cast<float>(read(m_timing.speed)); }
void Layer::setSpeed(float speed) { write(m_timing.speed, static_cast<double>(speed)); }
void Layer::setTimeOffset(double t) { write(m_timing.timeOffset, t); }
void Layer::setDuration(double d) { write(m_timing.duration, d); }
float Layer::repeatCount() const { return static_cast<float>(read(m_timing.repeatCount)); }
void Layer::setRepeatCount(float count) { write(m_timing.repeatCount, static_cast<double>(count)); }
void Layer::setAutoreverses(bool a) { write(m_timing.autoreverses, a); }

double Layer::localTime(double mediaTime) const
{
    std::lock_guard guard(treeLock());
    auto parent = m_superlayer.lock();
    // The recursion reaches the root first and applies the timings on the way back down, so a
    // superlayer's speed or offset carries through to its whole subtree.
    return localTimeFromSuperlayer(parent ? parent->localTime(mediaTime) : mediaTime);
}

double Layer::localTimeFromSuperlayer(double parentTime) const
{
    std::lock_guard guard(treeLock());
    double local = m_timing.localTime(parentTime);
    if (!(m_timing.duration > 0))
        return local;
    // A layer never disappears at the ends of its active interval: it holds.
    MediaTiming held = m_timing;
    // The fill mode changes on the copy alone. With duration 2, beginTime 10, speed 1 and no
    // repeat, parent time 9 gives 0 and 13 gives 2; with an endless repeat, 13 gives 1.
    held.fillMode = FillMode::both;
    return held.simpleTime(local, m_timing.duration).value_or(local);
}

double Layer::mediaTime(double local) const
{
    std::lock_guard guard(treeLock());
    // Inverts the linear part of the timing, with speed 0 kept away from the division. For speed
    // 2, offset 1 and begin 10, local 5 gives (5 − 1) / 2 + 10 = 12, and forwards (12 − 10) × 2 +
    // 1 = 5.
    double parentTime = m_timing.speed != 0 ? (local - m_timing.timeOffset) / m_timing.speed + m_timing.beginTime : m_timing.beginTime;
    auto parent = m_superlayer.lock();
    return parent ? parent->mediaTime(parentTime) : parentTime;
}

double Layer::convertTime(double time, Layer const* from) const
{
    // Media time is the common base, so the two layers need not share a tree.
    return localTime(from ? from->mediaTime(time) : time);
}

void Layer::add(Animation const& animation, std::string const& key)
{
    std::shared_ptr<Animation const> copy = animation.clone();
    {
        std::lock_guard guard(treeLock());
        // A new animation under a used key replaces the old one and moves to the end of the order.
        // Animations with an empty key replace nothing, so several can run side by side.
        if (!key.empty())
            std::erase_if(m_animations, [&](auto const& a) { return a.key == key; });
        // A beginTime of 0 counts as unset. The begin is fixed here in the layer's local time, so
        // later changes to the layer's timing do not recompute it.
        double begin = copy->beginTime != 0 ? copy->beginTime : localTime(MediaClock::now());
        m_animations.push_back({ key, copy, begin });
    }
    // Runs after the guard above is released, so this method does not hold its own lock during the
    // call.
    Transaction::noteAdded(weak_from_this(), key, copy);
}

void Layer::removeAnimation(std::string const& key)
{
    std::lock_guard guard(treeLock());
    // An empty key matches all animations that were added without one.
    std::erase_if(m_animations, [&](auto const& a) { return a.key == key; });
}

void Layer::removeAllAnimations()
{
    std::lock_guard guard(treeLock());
    m_animations.clear();
}

std::vector<std::string> Layer::animationKeys() const
{
    std::lock_guard guard(treeLock());
    std::vector<std::string> keys;
    for (auto const& a : m_animations) {
        if (!a.key.empty())
            keys.push_back(a.key);
    }
    return keys;
}

bool Layer::hasAnimationKeys() const
{
    std::lock_guard guard(treeLock());
    return std::any_of(m_animations.begin(), m_animations.end(), [](auto const& a) { return !a.key.empty(); });
}

std::shared_ptr<Animation const> Layer::animation(std::string const& key) const
{
    std::lock_guard guard(treeLock());
    for (auto const& a : m_animations) {
        // Animations without a key cannot be fetched: an empty key gives null.
        if (a.key == key && !key.empty())
            return a.animation;
    }
    return nullptr;
}

std::optional<double> Layer::resolvedBeginTime(std::string const& key) const
{
    std::lock_guard guard(treeLock());
    for (auto const& a : m_animations) {
        if (a.key == key)
            return a.begin;
    }
    return std::nullopt;
}

void Layer::removeFinishedAnimations(double mediaTime)
{
    std::lock_guard guard(treeLock());
    // Begin times are kept in local time, so the media time must be converted before comparing.
    double t = localTime(mediaTime);
    std::erase_if(m_animations, [&](auto const& a) { return a.animation->removedOnCompletion && a.animation->isFinished(t, a.begin); });
}

// Reads members without locking, so callers hold the tree lock. Floats go out as double, the type
// setModelProperty takes back, and unset contents or background colour give no value.
std::optional<AnimationValue> Layer::modelProperty(std::string const& property) const
{
    if (property == "opacity")
        return static_cast<double>(m_opacity);
    if (property == "position")
        return m_position;
    if (property == "bounds")
        return m_bounds;
    if (property == "anchorPoint")
        return m_anchorPoint;
    if (property == "transform")
        return m_transform;
    if (property == "contents")
        return m_contents ? std::optional<AnimationValue>(m_contents) : std::nullopt;
    if (property == "backgroundColor")
        return m_backgroundColor ? std::optional<AnimationValue>(*m_backgroundColor) : std::nullopt;
    if (property == "shadowOpacity")
        return static_cast<double>(m_shadowOpacity);
    return std::nullopt;
}

// Name and value type must both match; otherwise nothing is stored and the result is false.
// Callers hold the tree lock.
bool Layer::setModelProperty(std::string const& property, AnimationValue const& value)
{
    auto* number = std::get_if<double>(&value);
    if (property == "opacity" && number) {
        m_opacity = static_cast<float>(*number);
        return true;
    }
    if (property == "shadowOpacity" && number) {
        m_shadowOpacity = static_cast<float>(*number);
        return true;
    }
    // A Point for any other property fails right here, without reaching the later branches.
    if (auto* p = std::get_if<Point>(&value)) {
        if (property == "position")
            m_position = *p;
        else if (property == "anchorPoint")
            m_anchorPoint = *p;
        else
            return false;
        return true;
    }
    if (auto* r = std::get_if<Rect>(&value); r && property == "bounds") {
        m_bounds = *r;
        return true;
    }
    if (auto* t = std::get_if<Transform3D>(&value); t && property == "transform") {
        m_transform = *t;
        return true;
    }
    if (auto* image = std::get_if<ImageHandle>(&value); image && property == "contents") {
        m_contents = *image;
        return true;
    }
    if (auto* color = std::get_if<GraphicsColor>(&value); color && property == "backgroundColor") {
        m_backgroundColor = *color;
        return true;
    }
    return false;
}

std::optional<AnimationValue> Layer::modelValue(std::string const& keyPath) const
{
    std::lock_guard guard(treeLock());
    auto key = KeyPath::parse(keyPath);
    auto whole = modelProperty(key.property);
    return whole ? key.read(*whole) : std::nullopt;
}

bool Layer::setModelValue(std::string const& keyPath, AnimationValue const& value)
{
    std::lock_guard guard(treeLock());
    auto key = KeyPath::parse(keyPath);
    if (key.component.empty())
        return setModelProperty(key.property, value);
    // A component is changed by reading the whole value, replacing the part and storing the whole:
    // setting "position.x" to 5 on (1, 2) stores (5, 2). It fails when the property has no current
    // value or no such component.
    auto whole = modelProperty(key.property);
    if (!whole || !key.read(*whole))
        return false;
    return setModelProperty(key.property, key.write(*whole, value));
}

std::map<std::string, AnimationValue> Layer::animatedValues(double mediaTime) const
{
    std::lock_guard guard(treeLock());
    return animatedValuesAtLocalTime(localTime(mediaTime));
}

std::map<std::string, AnimationValue> Layer::animatedValuesAtLocalTime(double t) const
{
    std::lock_guard guard(treeLock());
    PresentationValues values([this](std::string const& p) { return modelProperty(p); });
    // Animations apply in the order added, all on the same values, so a later one works on what
    // earlier ones left.
    for (auto const& a : m_animations)
        a.animation->apply(t, a.begin, values);
    return std::move(values).changed();
}

std::optional<AnimationValue> Layer::presentationValue(std::string const& keyPath, double mediaTime) const
{
    std::lock_guard guard(treeLock());
    auto key = KeyPath::parse(keyPath);
    double t = localTime(mediaTime);
    PresentationValues values([this](std::string const& p) { return modelProperty(p); });
    for (auto const& a : m_animations) {
        // Animations that do not touch the property are skipped, and the rest keep their order.
        // The match is on the whole property; the component is picked out at the end.
        auto touched = a.animation->properties();
        if (std::find(touched.begin(), touched.end(), key.property) != touched.end())
            a.animation->apply(t, a.begin, values);
    }
    auto whole = values.get(key.property);
    return whole ? key.read(*whole) : std::nullopt;
}

}
