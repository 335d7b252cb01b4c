#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The floating-point canvas the drawn icon looks paint on, sized by the
// icon's visible shape so a look fits any pixel size and outline.
namespace tavras::IconThemeArt {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;

    bool operator==(Colour const&) const = default;
};

// One value per pixel, row after row.
using Mask = std::vector<double>;

// The solid pixels' bounding box (inclusive) and, per column of the whole
// canvas, the first solid row.
struct Shape {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    std::vector<std::optional<int>> top;

    // S: every motif size is a fraction of it.
    double size() const;

    bool operator==(Shape const&) const = default;
};

// A transparent sheet painted with motifs before it goes onto the canvas.
struct Layer {
    int side = 0;
    std::vector<Colour> colours;
    std::vector<double> alpha;

    static Layer blank(int side);
    // "Over" with straight colours; points outside are skipped.
    void paint(int x, int y, Colour colour, double coverage);
    // A black layer of this one's alpha moved down and blurred.
    Layer shadow(int offsetY, double blur) const;

    bool operator==(Layer const&) const = default;
};

// Straight (not premultiplied) colours; alpha nominally 0...1.
struct Canvas {
    int side = 0;
    std::vector<Colour> colours;
    std::vector<double> alpha;

    // Pixels missing from a short buffer are clear.
    static Canvas fromBytes(std::span<std::uint8_t const> bytes, int side);
    // Premultiplied again, rounded half away from zero.
    std::vector<std::uint8_t> bytes() const;
    std::optional<Shape> shape() const;

    void paintInside(Mask const& mask, Colour colour, double strength);
    void composite(Layer const& layer, double opacity);
    Mask edges(double blur) const;
    // Strongest in a band about `width` pixels wide just inside the outline.
    Mask rim(double width) const;

    // Four box passes (rows, columns, rows, columns) whose cost does not
    // depend on the radius.
    static Mask blurred(Mask mask, int side, double radius);
    static Mask boxPass(Mask const& mask, int side, int radius, bool horizontal);

    bool operator==(Canvas const&) const = default;
};

Colour mixed(Colour c, Colour target, double amount);
double luma(Colour c);
double smoothstep(double u);

}
