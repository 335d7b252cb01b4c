#pragma once

#include "Platform/Layers/Layer.hpp"
#include "Platform/LineStyle.hpp"

namespace tavras::platform {

enum class FillRule { nonZero, evenOdd };

// Fills and strokes a path given in the layer's own coordinates.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::shared_ptr<ShapeLayer>(new ShapeLayer); }

    std::optional<Path> path() const;
    void setPath(std::optional<Path> path);
    // The path as set, shared and never changed: a new path is a new object,
    // so a reader can tell an unchanged path without comparing its points.
    std::shared_ptr<Path const> pathHandle() const;
    // Nothing fills nothing; opaque black by default.
    std::optional<GraphicsColor> fillColor() const;
    void setFillColor(std::optional<GraphicsColor> color);
    std::optional<GraphicsColor> strokeColor() const;
    void setStrokeColor(std::optional<GraphicsColor> color);
    double lineWidth() const;
    void setLineWidth(double width);
    LineCap lineCap() const;
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const;
    void setLineJoin(LineJoin join);
    FillRule fillRule() const;
    void setFillRule(FillRule rule);

protected:
    ShapeLayer() = default;

private:
    std::shared_ptr<Path const> m_path;
    std::optional<GraphicsColor> m_fillColor = GraphicsColor { 0, 0, 0, 1 };
    std::optional<GraphicsColor> m_strokeColor;
    double m_lineWidth = 1;
    LineCap m_lineCap = LineCap::butt;
    LineJoin m_lineJoin = LineJoin::miter;
    FillRule m_fillRule = FillRule::nonZero;
};

// Shows the frames of a video source; the saver's player hands frames in.
class VideoLayer : public Layer {
public:
    // The frame at a time of the layer's local time; nothing before the first.
    using FrameSource = std::function<ImageHandle(double localTime)>;

    static std::shared_ptr<VideoLayer> make() { return std::shared_ptr<VideoLayer>(new VideoLayer); }

    FrameSource frameSource() const;
    void setFrameSource(FrameSource source);
    ContentsGravity videoGravity() const;
    void setVideoGravity(ContentsGravity gravity);
    ImageHandle frame(double mediaTime) const;

protected:
    VideoLayer() = default;

private:
    FrameSource m_source;
    ContentsGravity m_gravity = ContentsGravity::resizeAspect;
};

}
