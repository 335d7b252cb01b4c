#pragma once

#include "Platform/GraphicsColor.hpp"
#include "Platform/Image.hpp"
#include "Platform/Layers/Animation.hpp"
#include "Platform/Geometry.hpp"
#include "Platform/Layers/MediaTiming.hpp"
#include "Platform/Path.hpp"
#include "Platform/Layers/Transform3D.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras::platform {

enum class ContentsGravity { resize, resizeAspect, resizeAspectFill, center };
enum class ScalingFilter { linear, nearest, trilinear };

// One node of the layer tree, in unflipped coordinates (y grows upwards).
// Layers never animate implicitly: a change shows at once unless an
// animation added for its key says otherwise. Every accessor takes the tree
// lock, so a frame-clock thread may change layers inside a transaction while
// the main thread reads.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> make() { return std::shared_ptr<Layer>(new Layer); }
    virtual ~Layer() = default;
    Layer(Layer const&) = delete;
    Layer& operator=(Layer const&) = delete;

    // The one lock of all layer trees (recursive; transactions hold it).
    static std::recursive_mutex& treeLock();

    // Geometry.
    Rect bounds() const;
    void setBounds(Rect bounds);
    Point position() const;
    void setPosition(Point position);
    // In unit coordinates of the bounds; (0.5, 0.5) is the centre.
    Point anchorPoint() const;
    void setAnchorPoint(Point anchor);
    Transform3D transform() const;
    void setTransform(Transform3D const& transform);
    // The bounding box of the transformed bounds in the superlayer; setting it
    // sets bounds size and position through the anchor point (meant for an
    // identity transform).
    Rect frame() const;
    void setFrame(Rect frame);

    // Looks.
    ImageHandle contents() const;
    void setContents(ImageHandle contents);
    ContentsGravity contentsGravity() const;
    void setContentsGravity(ContentsGravity gravity);
    double contentsScale() const;
    void setContentsScale(double scale);
    ScalingFilter magnificationFilter() const;
    void setMagnificationFilter(ScalingFilter filter);
    ScalingFilter minificationFilter() const;
    void setMinificationFilter(ScalingFilter filter);
    std::optional<GraphicsColor> backgroundColor() const;
    void setBackgroundColor(std::optional<GraphicsColor> color);
    float opacity() const;
    void setOpacity(float opacity);
    bool isHidden() const;
    void setHidden(bool hidden);
    bool masksToBounds() const;
    void setMasksToBounds(bool masks);
    // Only the mask's alpha counts; it lies in this layer's coordinates.
    std::shared_ptr<Layer> mask() const;
    void setMask(std::shared_ptr<Layer> mask);
    std::string name() const;
    void setName(std::string name);

    // The shadow, used to feather masks: a blurred copy of the shadow path.
    std::optional<Path> shadowPath() const;
    void setShadowPath(std::optional<Path> path);
    std::optional<GraphicsColor> shadowColor() const;
    void setShadowColor(std::optional<GraphicsColor> color);
    float shadowOpacity() const;
    void setShadowOpacity(float opacity);
    double shadowRadius() const;
    void setShadowRadius(double radius);
    Size shadowOffset() const;
    void setShadowOffset(Size offset);

    // The keys whose actions are the null action. Kept for callers that set
    // them; there is no implicit animation to switch off.
    std::set<std::string> actions() const;
    void setActions(std::set<std::string> nullActionKeys);

    // The tree: the last sublayer is drawn on top.
    std::vector<std::shared_ptr<Layer>> sublayers() const;
    std::shared_ptr<Layer> superlayer() const;
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void insertSublayer(std::shared_ptr<Layer> layer, Layer const& below);
    void removeFromSuperlayer();
    void setSublayers(std::vector<std::shared_ptr<Layer>> layers);

    // Timing: speed 0 freezes the layer's local time (and its sublayers') at
    // timeOffset. A positive duration loops the local time as animations do.
    MediaTiming timing() const;
    void setTiming(MediaTiming const& timing);
    double beginTime() const { return timing().beginTime; }
    void setBeginTime(double t);
    float speed() const;
    void setSpeed(float speed);
    double timeOffset() const { return timing().timeOffset; }
    void setTimeOffset(double t);
    double duration() const { return timing().duration; }
    void setDuration(double d);
    float repeatCount() const;
    void setRepeatCount(float count);
    bool autoreverses() const { return timing().autoreverses; }
    void setAutoreverses(bool a);

    // The layer's local time at a media time (MediaClock's time base).
    double localTime(double mediaTime) const;
    // The same when its superlayer's local time (the media time, without
    // one) is already known, as for a walk down the tree.
    double localTimeFromSuperlayer(double superlayerTime) const;
    // A time of `from`'s local time (the media time when from is null) in
    // this layer's local time.
    double convertTime(double time, Layer const* from) const;
    // This layer's local time back as media time, ignoring loops. A frozen
    // layer (speed 0) maps every local time to its begin time.
    double mediaTime(double localTime) const;

    // Animations, in the order added.
    void add(Animation const& animation, std::string const& key);
    void removeAnimation(std::string const& key);
    void removeAllAnimations();
    std::vector<std::string> animationKeys() const;
    // Whether animationKeys() has any, without copying them.
    bool hasAnimationKeys() const;
    std::shared_ptr<Animation const> animation(std::string const& key) const;
    // The begin time an animation runs from in this layer's time: its own
    // beginTime, or the layer's local time when it was added without one.
    std::optional<double> resolvedBeginTime(std::string const& key) const;
    // Drops animations that have played out and are removed on completion.
    void removeFinishedAnimations(double mediaTime);

    // Key-path access: "opacity", "position", "position.x", "transform.scale",
    // "contents", "colors", "emitterCells.<name>.birthRate" and so on.
    std::optional<AnimationValue> modelValue(std::string const& keyPath) const;
    // Returns false when the key path names no settable property.
    bool setModelValue(std::string const& keyPath, AnimationValue const& value);
    // The value on screen at a media time: the model value with every
    // animation of the layer applied at the layer's local time.
    std::optional<AnimationValue> presentationValue(std::string const& keyPath, double mediaTime) const;
    // Every animated property's value at a media time.
    std::map<std::string, AnimationValue> animatedValues(double mediaTime) const;
    // The same at a time of the layer's own local time.
    std::map<std::string, AnimationValue> animatedValuesAtLocalTime(double localTime) const;

protected:
    Layer() = default;

    virtual std::optional<AnimationValue> modelProperty(std::string const& property) const;
    virtual bool setModelProperty(std::string const& property, AnimationValue const& value);

    template<class T>
    T read(T const& field) const
    {
        std::lock_guard guard(treeLock());
        return field;
    }
    template<class T, class U>
    void write(T& field, U&& value)
    {
        std::lock_guard guard(treeLock());
        field = std::forward<U>(value);
    }

private:
    struct AttachedAnimation {
        std::string key;
        std::shared_ptr<Animation const> animation;
        double begin = 0;
    };

    void detach(Layer& child);

    Rect m_bounds;
    Point m_position;
    Point m_anchorPoint { 0.5, 0.5 };
    Transform3D m_transform;
    ImageHandle m_contents;
    ContentsGravity m_contentsGravity = ContentsGravity::resize;
    double m_contentsScale = 1;
    ScalingFilter m_magnificationFilter = ScalingFilter::linear;
    ScalingFilter m_minificationFilter = ScalingFilter::linear;
    std::optional<GraphicsColor> m_backgroundColor;
    float m_opacity = 1;
    bool m_hidden = false;
    bool m_masksToBounds = false;
    std::shared_ptr<Layer> m_mask;
    std::string m_name;
    std::optional<Path> m_shadowPath;
    std::optional<GraphicsColor> m_shadowColor = GraphicsColor { 0, 0, 0, 1 };
    float m_shadowOpacity = 0;
    double m_shadowRadius = 3;
    Size m_shadowOffset { 0, -3 };
    std::set<std::string> m_actions;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    std::weak_ptr<Layer> m_superlayer;
    MediaTiming m_timing;
    std::vector<AttachedAnimation> m_animations;
};

}
