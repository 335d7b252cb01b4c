#pragma once

#include "Platform/GraphicsColor.hpp"
#include "Platform/Image.hpp"
#include "Platform/Geometry.hpp"
#include "Platform/Layers/Transform3D.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavras::platform {

// A value an animation moves a layer property through.
using AnimationValue = std::variant<double, Point, Rect, Transform3D, GraphicsColor, std::vector<GraphicsColor>, ImageHandle>;

namespace AnimationValues {

// Component-wise for numbers, points, rectangles, colours and transform
// matrices (so scale and translation move straight; rotations are animated
// through "transform.rotation.z"). Pictures and values of different kinds do
// not blend: `from` is held until the end, where `to` takes over.
AnimationValue interpolate(AnimationValue const& from, AnimationValue const& to, double fraction);

// Catmull-Rom through four neighbouring values, for numbers, points,
// rectangles and transforms; other kinds fall back to interpolate(p1, p2).
AnimationValue catmullRom(AnimationValue const& p0, AnimationValue const& p1, AnimationValue const& p2, AnimationValue const& p3, double fraction);

// An additive animation's value on top of the underlying one; transforms
// concatenate (the animated one first), pictures replace.
AnimationValue add(AnimationValue const& base, AnimationValue const& delta);

// The length of a step between two values for paced keyframes: nothing for
// kinds without a distance.
std::optional<double> distance(AnimationValue const& from, AnimationValue const& to);

}

// A key path split into the layer property it changes ("position") and the
// part of it ("x"). "emitterCells.<name>.birthRate" is a property of its own.
struct KeyPath {
    std::string property;
    std::string component;

    bool operator==(KeyPath const&) const = default;

    static KeyPath parse(std::string_view keyPath);

    // The component read from the whole property's value; the whole value when
    // there is no component. Nothing for an unknown component.
    std::optional<AnimationValue> read(AnimationValue const& whole) const;
    // The whole value with the component replaced; unchanged for an unknown one.
    AnimationValue write(AnimationValue const& whole, AnimationValue const& part) const;
};

}
