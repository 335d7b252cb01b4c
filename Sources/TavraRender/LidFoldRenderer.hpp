#pragma once

#include "Platform/Gpu/GpuTexture.hpp"
#include "TavraKit/LidFold.hpp"
#include "TavraKit/LidFoldLook.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace tavras {

namespace platform {
class GpuDevice;
}

// What the fold renderer could not have. The names are those of the Mac's
// graphics objects that the GL ones stand in for: "command queue" (the
// device's context), "render encoder" (the target's framebuffer), "blit
// encoder" (the framebuffer the picture is copied through) and "texture".
class LidFoldError : public std::runtime_error {
public:
    enum class Kind { unavailable };

    static LidFoldError unavailable(std::string name) { return LidFoldError(std::move(name)); }

    Kind kind() const { return Kind::unavailable; }
    std::string const& name() const { return m_name; }
    std::string description() const { return what(); }

    bool operator==(LidFoldError const& other) const { return m_name == other.m_name; }

private:
    explicit LidFoldError(std::string name);

    std::string m_name;
};

// Draws one frame of the lid fold: the picture of the screen re-projected so
// it keeps looking as it did at the working angle while the panel closes,
// frosted, darkened towards the top, dark glass past its edges and faded to
// black near the fade angle. One full-screen triangle and one fragment pass;
// wide frost radii come from coarser mip levels, not more taps.
class LidFoldRenderer {
public:
    // The format the target of `encode` must have.
    static constexpr platform::GpuPixelFormat pixelFormat = platform::GpuPixelFormat::rgba8;

    // The 32 bytes the fragment stage reads, in this order.
    struct Uniforms {
        // The fold's lid angle, unclamped.
        float angle = 0;
        float workingAngle = 0;
        float perspective = 0;
        float frost = 0;
        float shade = 0;
        float fadeAngle = 0;
        // Width over height, a height below 2 taken as 1.
        float aspect = 1;
        float padding = 0;
        bool operator==(Uniforms const&) const = default;
    };
    static Uniforms uniforms(LidFoldLook const&, LidFold const&, int sourceWidth, int sourceHeight);

    // Throws LidFoldError when the device's context cannot be used, and the
    // device's own GpuError when the shader does not compile or link.
    explicit LidFoldRenderer(std::shared_ptr<platform::GpuDevice const> device);
    ~LidFoldRenderer();
    LidFoldRenderer(LidFoldRenderer const&) = delete;
    LidFoldRenderer& operator=(LidFoldRenderer const&) = delete;

    platform::GpuDevice const& device() const { return *m_device; }

    // Draws into the target. `sourceIsNew` says the source holds another
    // picture than in the previous call, so the mip-chained copy is redone.
    void encode(platform::GpuRenderTarget const& pass, std::shared_ptr<platform::GpuTexture const> source, LidFold const& fold, bool sourceIsNew);
    void releasePicture();
    // The texture the last frame drew from; forgets it and the copy.
    std::shared_ptr<platform::GpuTexture const> takeLastPicture();

    // Read by the next `encode`.
    LidFoldLook look {};

private:
    struct Pipeline;

    std::shared_ptr<platform::GpuTexture const> withMipmaps(std::shared_ptr<platform::GpuTexture const> const& source, bool isNew);
    std::shared_ptr<platform::GpuTexture> reusable(platform::GpuTexture const& like);

    std::shared_ptr<platform::GpuDevice const> m_device;
    std::unique_ptr<Pipeline> m_render;
    std::shared_ptr<platform::GpuTexture> m_mipmapped;
    std::shared_ptr<platform::GpuTexture const> m_lastPicture;
};

}
