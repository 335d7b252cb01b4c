#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace tavras {

// A rectangle in a picture's unit coordinates: origin top left, y downwards,
// 1 the picture's full width or height.
struct UnitRect {
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;

    static UnitRect const whole;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }

    bool operator==(UnitRect const&) const = default;
};

inline constexpr UnitRect UnitRect::whole { 0, 0, 1, 1 };

// A rectangle in whole pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(PixelRect const&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(PixelSize const&) const = default;
};

// One edit of a picture: the source turned, then mirrored, then cropped in
// that turned and mirrored frame, then capped on its longer side.
struct MorphEdit {
    UnitRect crop = UnitRect::whole;
    // Width to height in pixels.
    std::optional<double> aspect;
    // Clockwise.
    int quarterTurns = 0;
    // Left to right, after turning.
    bool mirrored = false;
    std::optional<int> longestSide;

    // 0...3.
    int turns() const { return quarterTurns & 3; }
    PixelSize turnedSize(int width, int height) const;
    // In a picture of the turned size.
    PixelRect cropRect(int width, int height) const;
    // For a source of that size, before turning.
    PixelSize outputSize(int width, int height) const;

    void rotate(bool clockwise);
    void flipHorizontally();
    // Recorded as a mirror and a half turn.
    void flipVertically();

    // Two numbers with a colon between, each strictly between 0 and 100.
    static std::optional<double> ratio(std::string_view text);

    bool operator==(MorphEdit const&) const = default;
};

}
