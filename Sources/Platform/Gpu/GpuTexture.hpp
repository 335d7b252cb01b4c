#pragma once

#include "Platform/Image.hpp"

#include <memory>

namespace tavras::platform {

class GpuDevice;

enum class GpuPixelFormat { rgba8, srgba8 };

// A 2D texture of a device, freed with it. Row 0 is the top of the picture,
// as in Image; a texture is drawn into through GpuRenderTarget.
class GpuTexture {
public:
    // Nothing when the device cannot make it (no context, too large, out of
    // memory). `mipLevels` 0 asks for the full chain down to 1 × 1.
    static std::shared_ptr<GpuTexture> make(std::shared_ptr<GpuDevice const> device, GpuPixelFormat, int width, int height, int mipLevels = 1);
    // Level 0 from an image's bytes; further levels, if any, left to generate.
    static std::shared_ptr<GpuTexture> fromImage(std::shared_ptr<GpuDevice const> device, Image const&, int mipLevels = 1);
    static int fullChainLevels(int width, int height);

    ~GpuTexture();
    GpuTexture(GpuTexture const&) = delete;
    GpuTexture& operator=(GpuTexture const&) = delete;

    GpuDevice const& device() const { return *m_device; }
    std::shared_ptr<GpuDevice const> const& sharedDevice() const { return m_device; }
    unsigned glName() const { return m_name; }
    GpuPixelFormat pixelFormat() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int mipLevels() const { return m_levels; }

    // A level's pixels, top row first; nothing when they cannot be read.
    ImageHandle readImage(int level = 0) const;

private:
    GpuTexture(std::shared_ptr<GpuDevice const>, unsigned name, GpuPixelFormat, int width, int height, int levels);

    std::shared_ptr<GpuDevice const> m_device;
    unsigned m_name;
    GpuPixelFormat m_format;
    int m_width;
    int m_height;
    int m_levels;
};

// A texture with a framebuffer to draw into: what a render pass targets.
class GpuRenderTarget {
public:
    // Nothing when the texture or a complete framebuffer cannot be made.
    static std::shared_ptr<GpuRenderTarget> make(std::shared_ptr<GpuDevice const> device, GpuPixelFormat, int width, int height);

    ~GpuRenderTarget();
    GpuRenderTarget(GpuRenderTarget const&) = delete;
    GpuRenderTarget& operator=(GpuRenderTarget const&) = delete;

    GpuTexture const& texture() const { return *m_texture; }
    unsigned framebuffer() const { return m_framebuffer; }
    ImageHandle readImage() const { return m_texture->readImage(); }

private:
    GpuRenderTarget(std::shared_ptr<GpuTexture>, unsigned framebuffer);

    std::shared_ptr<GpuTexture> m_texture;
    unsigned m_framebuffer;
};

}
