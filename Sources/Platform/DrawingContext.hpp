#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/GraphicsColor.hpp"
#include "Platform/Image.hpp"
#include "Platform/LineStyle.hpp"
#include "Platform/Path.hpp"
#include "Platform/TextLayout.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavras::platform {

inline GraphicsColor grayColor(double gray, double alpha = 1) { return { gray, gray, gray, alpha }; }

enum class BlendMode { normal, multiply, destinationIn };

struct GradientStop {
    double location = 0;
    GraphicsColor color;

    bool operator==(GradientStop const&) const = default;
};

// Whether a gradient paints beyond its start and its end.
struct GradientExtension {
    bool beforeStart = false;
    bool afterEnd = false;

    bool operator==(GradientExtension const&) const = default;
};

// How a path is stroked.
struct StrokeStyle {
    double width = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    double miterLimit = 10;

    bool operator==(StrokeStyle const&) const = default;
};

// The box of the outline that stroking the path covers, in the path's own
// units; empty for an empty path.
Rect strokeBounds(Path const& path, StrokeStyle const& style);

// An sRGB bitmap of 8-bit premultiplied RGBA (or opaque RGB) pixels, drawn
// in a y-up space whose origin is the lower-left corner.
class DrawingContext {
public:
    // Nothing for a size that is not positive or too large to allocate.
    static std::optional<DrawingContext> bitmap(int width, int height, bool opaque = false);

    DrawingContext(DrawingContext&&) noexcept;
    DrawingContext& operator=(DrawingContext&&) noexcept;
    ~DrawingContext();

    int width() const;
    int height() const;

    void save();
    void restore();

    void translate(double x, double y);
    void scale(double x, double y);
    void rotate(double angle);
    void concat(AffineTransform const& transform);
    // User space to the bitmap's y-up pixel space.
    AffineTransform currentTransform() const;

    void setFillColor(GraphicsColor color);
    void setStrokeColor(GraphicsColor color);
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    // Width, cap, join and miter limit at once.
    void setStrokeStyle(StrokeStyle const& style);
    void setAlpha(double alpha);
    void setBlendMode(BlendMode mode);
    void setInterpolation(bool smooth);
    // Offset in the bitmap's points, blur in pixels; a clear colour or a zero
    // blur with no offset switches the shadow off.
    void setShadow(Size offset, double blur, GraphicsColor color);
    // The shadow with the default colour: black at a third.
    void setShadow(Size offset, double blur);

    void fill(Path const& path);
    void fill(Rect rect);
    void stroke(Path const& path);
    void clip(Path const& path);
    void clip(Rect rect);
    void clear(Rect rect);

    void drawLinearGradient(std::vector<GradientStop> const& stops, Point start, Point end, GradientExtension extension = {});
    void drawRadialGradient(std::vector<GradientStop> const& stops, Point startCenter, double startRadius, Point endCenter,
        double endRadius, GradientExtension extension = {});
    // The gradient painted inside the stroke of the path, with the current
    // line settings, as if clipped to the stroked outline.
    void strokeWithLinearGradient(Path const& path, std::vector<GradientStop> const& stops, Point start, Point end,
        GradientExtension extension = {});
    void draw(Image const& image, Rect rect);
    // The same, drawn from the picture's own memory, which it takes (no
    // copy of a large picture is made).
    void draw(Image&& image, Rect rect);
    // One line of text in the fill colour, its baseline starting at `origin`.
    void drawText(std::string_view text, TextStyle const& style, Point origin);

    // A copy of the pixels so far, carrying the given scale.
    ImageHandle makeImage(double scale = 1) const;

private:
    struct State;
    explicit DrawingContext(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// An image from premultiplied RGBA rows; nothing when the size and the bytes disagree.
ImageHandle imageFromPremultipliedRGBA(int width, int height, std::vector<std::uint8_t> bytes, double scale = 1);

}
