/*
 * Small helpers around layers, animations and pictures, plus a capped log kept in memory. The rate
 * functions turn a speed or a flip count into frames per second and hand it to `setRate`;
 * `LayerPauser` freezes a layer's clock and later lets it run on from the same moment. The log is
 * the only state shared between callers, and its mutex guards each access to the lines.
 */
#pragma once

// Temporary: the renderer helpers the saver uses, until the branch that
// brings them is merged. Removed on that merge.

#include "Platform/Image.hpp"
#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TavraKit/FramePacing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavras::saverstandin {

struct LogLines {
    std::mutex lock;
    std::vector<std::string> lines;
};

inline LogLines& logLines()
{
    static LogLines kept;
    return kept;
}

inline void note(std::string const& message, std::optional<std::string> const& personal = std::nullopt)
{
    {
        std::lock_guard guard(logLines().lock);
        logLines().lines.push_back(message);
        // One line is added at a time, so dropping one from the front holds the log at 500, oldest
        // gone first.
        if (logLines().lines.size() > 500)
            logLines().lines.erase(logLines().lines.begin());
    }
    // The second text goes only to stderr, and only while TAVRAS_DEBUG is set; it is not among the
    // kept lines.
    if (std::getenv("TAVRAS_DEBUG"))
        std::fprintf(stderr, "%s%s%s\n", message.c_str(), personal ? " " : "", personal ? personal->c_str() : "");
}

inline std::vector<std::string> recentLines()
{
    std::lock_guard guard(logLines().lock);
    return logLines().lines;
}

struct LayerPauser {
    bool isPaused = false;

    void pause(platform::Layer& layer)
    {
        if (isPaused)
            return;
        isPaused = true;
        // Read while the old speed still applies, since at speed 0 the layer's time stops
        // following the clock.
        double const t = layer.convertTime(platform::MediaClock::now(), nullptr);
        layer.setSpeed(0);
        layer.setTimeOffset(t);
    }
    void resume(platform::Layer& layer, float speed)
    {
        if (!isPaused)
            return;
        isPaused = false;
        double const offset = layer.timeOffset();
        layer.setSpeed(speed);
        layer.setTimeOffset(0);
        layer.setBeginTime(0);
        double const now = layer.convertTime(platform::MediaClock::now(), nullptr);
        // With offset and begin time cleared, `now` is the parent's time multiplied by `speed`.
        // Paused at 10 and resumed at speed 2 when the parent reads 30, `now` is 60 and the begin
        // time 25, so the layer reads (30 - 25) * 2 = 10 again. `speed` must not be 0.
        layer.setBeginTime((now - offset) / speed);
    }
};

inline void setRate(platform::Animation& animation, double rate)
{
    auto const r = static_cast<float>(rate);
    animation.preferredFrameRateRange = { r / 2, r, r };
}

inline void limitFrameRate(platform::Animation& animation, double rate)
{
    setRate(animation, std::max(1.0, FramePacing::aligned(rate)));
}

inline void limitFrameRateMoving(platform::Animation& animation, double distance, double duration, double step, FramePacing::Range within)
{
    double const speed = duration > 0 ? distance / duration : std::numeric_limits<double>::infinity();
    // One frame for each `step` travelled: 300 in 10 seconds at a step of 0.5 asks for 60. A
    // duration or step of zero or less gives the upper bound.
    double const rate = std::isfinite(speed) && step > 0 ? std::clamp(speed / step, within.lower, within.upper) : within.upper;
    setRate(animation, std::max(1.0, FramePacing::aligned(rate)));
}

inline void limitFrameRateFlipping(platform::Animation& animation, double flips, FramePacing::Range within)
{
    // Two frames for each flip, so 5 flips ask for 10 before clamping.
    double const rate = flips > 0 && std::isfinite(flips) ? std::clamp(2 * flips, within.lower, within.upper) : within.lower;
    setRate(animation, std::max(1.0, rate));
}

inline double cornerTravel(platform::Transform3D const& from, platform::Transform3D const& to, platform::Size size)
{
    // The shift plus what scaling about the centre adds at a corner: a 300 by 400 layer moved by
    // (30, 40) and scaled from 1 to 1.2 travels 50 + 250 * 0.2 = 100. Scale is read from m11
    // alone.
    return std::hypot(to.m41 - from.m41, to.m42 - from.m42) + (std::hypot(size.width, size.height) / 2 * std::abs(to.m11 - from.m11));
}

// Pixels of a rectangle (top-left origin) of a picture; nothing when the
// rectangle misses it or is empty.
inline platform::ImageHandle croppedCopy(platform::Image const& image, int x, int y, int width, int height)
{
    int const x0 = std::max(0, x), y0 = std::max(0, y);
    int const x1 = std::min(image.width, x + width), y1 = std::min(image.height, y + height);
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0) * 4);
    for (int row = y0; row < y1; ++row)
        bytes.insert(bytes.end(), image.pixel(x0, row), image.pixel(x0, row) + (static_cast<std::size_t>(x1 - x0) * 4));
    return platform::Image::make(x1 - x0, y1 - y0, std::move(bytes), image.scale);
}

}
