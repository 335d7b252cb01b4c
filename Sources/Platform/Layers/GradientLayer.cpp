/*
 * Stores a gradient's settings behind accessors that go through read and write, and offers some of
 * them to animations by property name. Colours, start point and end point can be fetched and set
 * by name; the type and the locations have no case here, so those names go on to Layer.
 */
#include "Platform/Layers/GradientLayer.hpp"

namespace tavras::platform {

GradientType GradientLayer::type() const { return read(m_type); }
void GradientLayer::setType(GradientType type) { write(m_type, type); }
std::vector<GraphicsColor> GradientLayer::colors() const { return read(m_colors); }
void GradientLayer::setColors(std::vector<GraphicsColor> colors) { write(m_colors, std::move(colors)); }
std::vector<double> GradientLayer::locations() const { return read(m_locations); }
void GradientLayer::setLocations(std::vector<double> locations) { write(m_locations, std::move(locations)); }
Point GradientLayer::startPoint() const { return read(m_startPoint); }
void GradientLayer::setStartPoint(Point p) { write(m_startPoint, p); }
Point GradientLayer::endPoint() const { return read(m_endPoint); }
void GradientLayer::setEndPoint(Point p) { write(m_endPoint, p); }

// The names and kinds returned here must match those setModelProperty accepts, or a value read by
// name could not be written back.
std::optional<AnimationValue> GradientLayer::modelProperty(std::string const& property) const
{
    if (property == "colors")
        return m_colors;
    if (property == "startPoint")
        return m_startPoint;
    if (property == "endPoint")
        return m_endPoint;
    return Layer::modelProperty(property);
}

bool GradientLayer::setModelProperty(std::string const& property, AnimationValue const& value)
{
    // A value of the wrong kind, such as a number for "colors", is not converted but handed on to
    // Layer.
    if (auto* colors = std::get_if<std::vector<GraphicsColor>>(&value); colors && property == "colors") {
        m_colors = *colors;
        return true;
    }
    // Both ends share one branch since both are points; the name then picks the field.
    if (auto* p = std::get_if<Point>(&value); p && (property == "startPoint" || property == "endPoint")) {
        (property == "startPoint" ? m_startPoint : m_endPoint) = *p;
        return true;
    }
    return Layer::setModelProperty(property, value);
}

}
