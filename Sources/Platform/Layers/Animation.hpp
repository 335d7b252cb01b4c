#pragma once

#include "Platform/Layers/AnimationValue.hpp"
#include "Platform/Layers/MediaTiming.hpp"
#include "Platform/Path.hpp"
#include "Platform/Layers/TimingFunction.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavras::platform {

// The frame rates an animation asks for; all zero leaves it to the screen.
struct FrameRateRange {
    float minimum = 0;
    float maximum = 0;
    float preferred = 0;

    bool operator==(FrameRateRange const&) const = default;
};

// The values of layer properties while animations are applied in turn:
// starts from the model values and collects each animation's effect.
class PresentationValues {
public:
    using ModelReader = std::function<std::optional<AnimationValue>(std::string const& property)>;

    explicit PresentationValues(ModelReader model) : m_model(std::move(model)) { }

    std::optional<AnimationValue> get(std::string const& property);
    void set(std::string const& property, AnimationValue value);
    std::optional<AnimationValue> model(std::string const& property) const { return m_model(property); }
    std::map<std::string, AnimationValue> const& changed() const& { return m_values; }
    std::map<std::string, AnimationValue> changed() && { return std::move(m_values); }

private:
    ModelReader m_model;
    std::map<std::string, AnimationValue> m_values;
};

// An animation is copied when added to a layer; later changes to the original
// do not reach the layer.
class Animation : public MediaTiming {
public:
    std::optional<TimingFunction> timingFunction;
    bool removedOnCompletion = true;
    FrameRateRange preferredFrameRateRange;

    virtual ~Animation() = default;
    virtual std::unique_ptr<Animation> clone() const = 0;

    // The simple duration: an animation's duration of 0 means 0.25 seconds;
    // a group's child of duration 0 takes the group's duration.
    double simpleDuration(std::optional<double> groupDuration = std::nullopt) const;

    // Whether the animation has played out at a parent time (never for an
    // endless one). `begin` is the resolved begin time.
    bool isFinished(double parentTime, double begin, std::optional<double> groupDuration = std::nullopt) const;

    // Applies the animation's effect at a parent time; does nothing outside its
    // active interval unless its fill mode holds it.
    void apply(double parentTime, double begin, PresentationValues& values, std::optional<double> groupDuration = std::nullopt) const;

    // The property roots the animation changes.
    virtual std::vector<std::string> properties() const = 0;

protected:
    Animation() = default;
    Animation(Animation const&) = default;
    Animation& operator=(Animation const&) = default;

    // `time` lies in 0...d after the own timing function.
    virtual void applyAt(double time, double d, PresentationValues& values) const = 0;
};

class PropertyAnimation : public Animation {
public:
    std::string keyPath;
    bool additive = false;

    std::vector<std::string> properties() const override;

protected:
    PropertyAnimation() = default;
    explicit PropertyAnimation(std::string path) : keyPath(std::move(path)) { }
    void applyValue(AnimationValue const& value, PresentationValues& values) const;
    std::optional<AnimationValue> currentValue(PresentationValues& values) const;
    std::optional<AnimationValue> modelValue(PresentationValues& values) const;
};

// From one value to another; a missing from starts at the value beneath the
// animation, a missing to ends at the model value, `by` is added to from.
class BasicAnimation : public PropertyAnimation {
public:
    std::optional<AnimationValue> fromValue;
    std::optional<AnimationValue> toValue;
    std::optional<AnimationValue> byValue;

    BasicAnimation() = default;
    explicit BasicAnimation(std::string path) : PropertyAnimation(std::move(path)) { }
    std::unique_ptr<Animation> clone() const override { return std::make_unique<BasicAnimation>(*this); }

protected:
    void applyAt(double time, double d, PresentationValues& values) const override;
};

enum class CalculationMode { linear, discrete, paced, cubic };
enum class RotationMode { none, rotateAuto };

class KeyframeAnimation : public PropertyAnimation {
public:
    std::vector<AnimationValue> values;
    // A path of points moves the property instead of the values; its vertices
    // are the key frames.
    std::optional<Path> path;
    // Fractions 0...1, one per value (discrete also takes one more than
    // values); empty spreads the values evenly. Ignored when paced.
    std::vector<double> keyTimes;
    // One per segment between key frames; missing ones are linear.
    std::vector<TimingFunction> timingFunctions;
    CalculationMode calculationMode = CalculationMode::linear;
    // Auto turns the layer's transform along a path's direction of travel.
    RotationMode rotationMode = RotationMode::none;

    KeyframeAnimation() = default;
    explicit KeyframeAnimation(std::string path) : PropertyAnimation(std::move(path)) { }
    std::unique_ptr<Animation> clone() const override { return std::make_unique<KeyframeAnimation>(*this); }
    std::vector<std::string> properties() const override;

    // The value at a progress 0...1 of the simple duration.
    std::optional<AnimationValue> valueAt(double progress) const;

protected:
    void applyAt(double time, double d, PresentationValues& values) const override;
};

class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<Animation const>> animations;

    AnimationGroup() = default;
    std::unique_ptr<Animation> clone() const override;
    std::vector<std::string> properties() const override;

    template<class A>
    void add(A const& animation) { animations.push_back(animation.clone()); }

protected:
    void applyAt(double time, double d, PresentationValues& values) const override;
};

}
