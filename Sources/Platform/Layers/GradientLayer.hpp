#pragma once

#include "Platform/Layers/Layer.hpp"

namespace tavras::platform {

enum class GradientType { axial, radial };

// Fills its bounds with a gradient. Points are in unit coordinates of the
// bounds; a radial gradient is centred on the start point and reaches the
// end point on each axis.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::shared_ptr<GradientLayer>(new GradientLayer); }

    GradientType type() const;
    void setType(GradientType type);
    std::vector<GraphicsColor> colors() const;
    void setColors(std::vector<GraphicsColor> colors);
    // Empty spreads the colours evenly.
    std::vector<double> locations() const;
    void setLocations(std::vector<double> locations);
    Point startPoint() const;
    void setStartPoint(Point p);
    Point endPoint() const;
    void setEndPoint(Point p);

protected:
    GradientLayer() = default;
    std::optional<AnimationValue> modelProperty(std::string const& property) const override;
    bool setModelProperty(std::string const& property, AnimationValue const& value) override;

private:
    GradientType m_type = GradientType::axial;
    std::vector<GraphicsColor> m_colors;
    std::vector<double> m_locations;
    Point m_startPoint { 0.5, 0 };
    Point m_endPoint { 0.5, 1 };
};

}
