#pragma once

// Temporary: the renderer support pieces the sky view needs, until the
// support branch lands. Removed on merge.

#include "Platform/ImageSource.hpp"
#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TavraKit/FramePacing.hpp"
#include "TavraKit/PixelCanvas.hpp"
#include "TavraKit/PixelSprite.hpp"
#include "TavraKit/SceneDefinition.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

inline platform::ImageHandle makeCGImage(PixelCanvas const& canvas)
{
    if (canvas.width <= 0 || canvas.height <= 0)
        return nullptr;
    return platform::Image::make(static_cast<int>(canvas.width), static_cast<int>(canvas.height), canvas.premultipliedRGBABytes());
}

struct SpriteImages {
    SpriteLibrary library;
    std::map<std::string, platform::ImageHandle> cache;

    explicit SpriteImages(SpriteLibrary lib) : library(std::move(lib)) { }

    platform::ImageHandle image(std::string const& sprite, std::string const& frame, std::int64_t scale)
    {
        std::string key = sprite + "/" + frame + "@" + std::to_string(scale);
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        auto const* s = library[sprite];
        if (!s)
            return nullptr;
        auto c = s->canvas(frame);
        if (!c)
            return nullptr;
        auto img = makeCGImage(scale >= 2 ? c->scaled(scale) : *c);
        if (img)
            cache[key] = img;
        return img;
    }
};

struct ScenePictures {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, platform::ImageHandle> cache;

    explicit ScenePictures(std::optional<std::filesystem::path> f) : folder(std::move(f)) { }

    platform::ImageHandle image(std::string const& name)
    {
        if (auto it = cache.find(name); it != cache.end())
            return it->second;
        if (!folder)
            return nullptr;
        auto source = platform::ImageSource::fromFile(*folder / name);
        auto* s = std::get_if<platform::ImageSource>(&source);
        if (!s)
            return nullptr;
        auto result = s->image(0);
        auto* img = std::get_if<platform::ImageHandle>(&result);
        if (!img)
            return nullptr;
        cache[name] = *img;
        return *img;
    }
};

struct SceneContent {
    SceneDefinition scene;
    std::shared_ptr<SpriteImages> images;
    std::shared_ptr<ScenePictures> pictures;

    SpriteLibrary const& library() const { return images->library; }
};

namespace DebugLog {
inline std::vector<std::string>& keptLinesStandIn()
{
    static std::vector<std::string> lines;
    return lines;
}
inline void note(std::string const& message) { keptLinesStandIn().push_back(message); }
inline std::vector<std::string> recentLines() { return keptLinesStandIn(); }
}

struct LayerPauser {
    bool isPaused = false;

    void pause(platform::Layer& layer)
    {
        if (isPaused)
            return;
        isPaused = true;
        double t = layer.convertTime(platform::MediaClock::now(), nullptr);
        layer.setSpeed(0);
        layer.setTimeOffset(t);
    }
    void resume(platform::Layer& layer, float speed)
    {
        if (!isPaused)
            return;
        isPaused = false;
        double off = layer.timeOffset();
        layer.setSpeed(speed);
        layer.setTimeOffset(0);
        layer.setBeginTime(0);
        double now = layer.convertTime(platform::MediaClock::now(), nullptr);
        layer.setBeginTime((now - off) / speed);
    }
};

inline void setRange(platform::Animation& a, double r)
{
    float rf = static_cast<float>(r);
    a.preferredFrameRateRange = { 0.5f * rf, rf, rf };
}
inline void limitFrameRate(platform::Animation& a, double fps) { setRange(a, std::max(1.0, FramePacing::aligned(fps))); }
inline void limitFrameRate(platform::Animation& a, double distance, double duration, double step, FramePacing::Range within)
{
    double speed = duration > 0 ? std::abs(distance) / duration : INFINITY;
    setRange(a, std::max(1.0, FramePacing::aligned(FramePacing::framesPerSecond(speed, step, within))));
}
inline void limitFrameRateFlipping(platform::Animation& a, double fps, FramePacing::Range within)
{
    setRange(a, std::max(1.0, FramePacing::framesPerSecond(fps, within)));
}

struct PictureFill {
    double pixelSize = 1;
    platform::Rect frame;

    PictureFill(std::int64_t pw, std::int64_t ph, platform::Size size, double backingScale)
    {
        if (pw <= 0 || ph <= 0 || size.width <= 0 || size.height <= 0)
            return;
        double s = std::max(1.0, backingScale);
        double fx = s * size.width / static_cast<double>(pw), fy = s * size.height / static_cast<double>(ph);
        double f = fx > fy ? fx : fy;
        if (std::ceil(f) <= 1.1 * f)
            f = std::ceil(f);
        pixelSize = f / s;
        frame.width = pixelSize * static_cast<double>(pw);
        frame.height = pixelSize * static_cast<double>(ph);
        frame.x = std::floor((size.width - frame.width) * 0.5 * s) / s;
    }
};

class SceneBackdrop {
public:
    virtual ~SceneBackdrop() = default;
    virtual void setEffects(bool visible, bool animating) = 0;
    virtual void whenReady(std::function<void()> action) = 0;
    virtual void tearDown() { }
};

}
