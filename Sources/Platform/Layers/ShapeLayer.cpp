/*
 * Gives shape and video layers their properties, each getter going through read and each setter
 * through write on the member behind it. A path is wrapped into a shared constant object when set;
 * path() copies its points out, while pathHandle() hands on the same object. A video layer stores
 * a callable and asks it for a picture only when frame() is called.
 */
#include "Platform/Layers/ShapeLayer.hpp"

namespace tavras::platform {

std::optional<Path> ShapeLayer::path() const
{
    auto shared = read(m_path);
    return shared ? std::optional<Path>(*shared) : std::nullopt;
}
void ShapeLayer::setPath(std::optional<Path> path) { write(m_path, path ? std::make_shared<Path const>(std::move(*path)) : nullptr); }
std::shared_ptr<Path const> ShapeLayer::pathHandle() const { return read(m_path); }
std::optional<GraphicsColor> ShapeLayer::fillColor() const { return read(m_fillColor); }
void ShapeLayer::setFillColor(std::optional<GraphicsColor> color) { write(m_fillColor, color); }
std::optional<GraphicsColor> ShapeLayer::strokeColor() const { return read(m_strokeColor); }
void ShapeLayer::setStrokeColor(std::optional<GraphicsColor> color) { write(m_strokeColor, color); }
double ShapeLayer::lineWidth() const { return read(m_lineWidth); }
void ShapeLayer::setLineWidth(double width) { write(m_lineWidth, width); }
LineCap ShapeLayer::lineCap() const { return read(m_lineCap); }
void ShapeLayer::setLineCap(LineCap cap) { write(m_lineCap, cap); }
LineJoin ShapeLayer::lineJoin() const { return read(m_lineJoin); }
void ShapeLayer::setLineJoin(LineJoin join) { write(m_lineJoin, join); }
FillRule ShapeLayer::fillRule() const { return read(m_fillRule); }
void ShapeLayer::setFillRule(FillRule rule) { write(m_fillRule, rule); }

VideoLayer::FrameSource VideoLayer::frameSource() const { return read(m_source); }
void VideoLayer::setFrameSource(FrameSource source) { write(m_source, std::move(source)); }
ContentsGravity VideoLayer::videoGravity() const { return read(m_gravity); }
void VideoLayer::setVideoGravity(ContentsGravity gravity) { write(m_gravity, gravity); }

ImageHandle VideoLayer::frame(double mediaTime) const
{
    // The source is a copy held for the whole call, so replacing it meanwhile cannot destroy the
    // callable that is running. Without a source the result is a null handle.
    auto source = frameSource();
    return source ? source(localTime(mediaTime)) : nullptr;
}

}
