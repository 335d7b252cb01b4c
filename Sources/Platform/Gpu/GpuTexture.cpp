/*
 * Creates textures with fixed storage on the device's context, fills them from images, reads
 * levels back and wraps a texture in a framebuffer for drawing. The factories return null on
 * failure, so an object that exists holds valid GL names. Each object keeps its device alive,
 * directly or through its texture, because the names can only be deleted with that context
 * current.
 */
#include "Platform/Gpu/GpuTexture.hpp"

#include "Platform/Gpu/GpuDevice.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

namespace tavras::platform {

namespace {

GLenum internalFormat(GpuPixelFormat format)
{
    return format == GpuPixelFormat::srgba8 ? GL_SRGB8_ALPHA8 : GL_RGBA8;
}

// GL keeps an error until it is read, so one left by earlier work would otherwise be blamed on the
// next call checked.
void clearErrors()
{
    while (glGetError() != GL_NO_ERROR) { }
}

// A framebuffer reading or drawing one level of a texture; 0 when incomplete.
GLuint framebufferOf(GLuint texture, int level, GLenum target)
{
    // On success the framebuffer stays bound to `target`, and the caller has to unbind it.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(target, framebuffer);
    glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    if (glCheckFramebufferStatus(target) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(target, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

}

int GpuTexture::fullChainLevels(int width, int height)
{
    // A 300×200 texture has 9 levels, as 300 needs 9 bits: 300, 150, 75 and so on down to 1. The 1
    // keeps zero or negative sizes from reaching the cast.
    return std::bit_width(static_cast<unsigned>(std::max({ width, height, 1 })));
}

std::shared_ptr<GpuTexture> GpuTexture::make(std::shared_ptr<GpuDevice const> device, GpuPixelFormat format, int width, int height, int mipLevels)
{
    if (!device || width < 1 || height < 1 || !device->makeCurrent())
        return nullptr;
    // Zero or less asks for the full chain. Larger requests are cut to it, since GL refuses more
    // levels than the size allows.
    int levels = mipLevels <= 0 ? fullChainLevels(width, height) : std::min(mipLevels, fullChainLevels(width, height));
    clearErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, levels, internalFormat(format), width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // Deleting the name 0 does nothing, so both failures can share this path.
    if (name == 0 || glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return std::shared_ptr<GpuTexture>(new GpuTexture(std::move(device), name, format, width, height, levels));
}

std::shared_ptr<GpuTexture> GpuTexture::fromImage(std::shared_ptr<GpuDevice const> device, Image const& image, int mipLevels)
{
    auto texture = make(std::move(device), GpuPixelFormat::rgba8, image.width, image.height, mipLevels);
    if (!texture)
        return nullptr;
    // Fills level 0 only; any further levels have undefined contents until they are written. Rows
    // are width × 4 bytes, so an alignment of 4 adds no padding.
    glBindTexture(GL_TEXTURE_2D, texture->m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());
    if (glGetError() != GL_NO_ERROR)
        return nullptr;
    return texture;
}

GpuTexture::GpuTexture(std::shared_ptr<GpuDevice const> device, unsigned name, GpuPixelFormat format, int width, int height, int levels)
    : m_device(std::move(device))
    , m_name(name)
    , m_format(format)
    , m_width(width)
    , m_height(height)
    , m_levels(levels)
{
}

GpuTexture::~GpuTexture()
{
    if (m_device->makeCurrent())
        glDeleteTextures(1, &m_name);
}

ImageHandle GpuTexture::readImage(int level) const
{
    if (level < 0 || level >= m_levels || !m_device->makeCurrent())
        return nullptr;
    GLuint framebuffer = framebufferOf(m_name, level, GL_READ_FRAMEBUFFER);
    if (framebuffer == 0)
        return nullptr;
    // Each level halves the size, rounding down but never below 1: at level 8, 300×200 is 1×1.
    int width = std::max(m_width >> level, 1);
    int height = std::max(m_height >> level, 1);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return Image::make(width, height, std::move(bytes));
}

std::shared_ptr<GpuRenderTarget> GpuRenderTarget::make(std::shared_ptr<GpuDevice const> device, GpuPixelFormat format, int width, int height)
{
    auto texture = GpuTexture::make(std::move(device), format, width, height);
    if (!texture)
        return nullptr;
    GLuint framebuffer = framebufferOf(texture->glName(), 0, GL_DRAW_FRAMEBUFFER);
    if (framebuffer == 0)
        return nullptr;
    // Unbound so that later drawing does not land in this target by accident.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    return std::shared_ptr<GpuRenderTarget>(new GpuRenderTarget(std::move(texture), framebuffer));
}

GpuRenderTarget::GpuRenderTarget(std::shared_ptr<GpuTexture> texture, unsigned framebuffer)
    : m_texture(std::move(texture))
    , m_framebuffer(framebuffer)
{
}

GpuRenderTarget::~GpuRenderTarget()
{
    // Runs before the texture member is released, so the device can still be reached through it.
    if (m_texture->device().makeCurrent())
        glDeleteFramebuffers(1, &m_framebuffer);
}

}
