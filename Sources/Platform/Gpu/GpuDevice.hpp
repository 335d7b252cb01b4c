#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace tavras::platform {

// What the graphics system itself reports: no display, no context, a shader
// that does not compile.
class GpuError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The graphics device: an OpenGL ES 3 context on a headless EGL display
// (Mesa's software rasteriser where there is no graphics processor). GL runs
// commands in the order they are issued in the current context, so the
// device's context is also the queue and command stream of everything drawn
// on it. Used from one thread at a time.
class GpuDevice : public std::enable_shared_from_this<GpuDevice> {
public:
    // The process's device, made on first use. Throws GpuError saying what
    // failed when EGL or an OpenGL ES 3 context cannot be had.
    static std::shared_ptr<GpuDevice> systemDefault();

    ~GpuDevice();
    GpuDevice(GpuDevice const&) = delete;
    GpuDevice& operator=(GpuDevice const&) = delete;

    // Makes the context current on the calling thread; false when EGL refuses.
    bool makeCurrent() const;
    // Waits until every command issued so far has run.
    void finish() const;
    // The renderer's own description, for logs and benchmark labels.
    std::string rendererName() const;
    int maxTextureSize() const;

private:
    struct Handles;
    explicit GpuDevice(std::unique_ptr<Handles>);
    std::unique_ptr<Handles> m_handles;
};

}
