/*
 * Brings up one OpenGL ES 3 context for the process without any window. systemDefault finds a
 * display, initialises EGL, creates the context and makes it current, throwing at the step that
 * fails. Every other method that issues GL commands goes through makeCurrent first, which
 * remembers per thread what is bound and so costs little when repeated.
 */
#include "Platform/Gpu/GpuDevice.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <mutex>

namespace tavras::platform {

struct GpuDevice::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// EGL can fail without setting an error, for instance when an entry point is absent, so success is
// worded as no driver answering.
std::string eglFailure(std::string const& what)
{
    EGLint error = eglGetError();
    if (error == EGL_SUCCESS)
        return what + " (no EGL driver answered)";
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
    return what + " (EGL error " + code + ")";
}

// A display without a window system: Mesa's surfaceless platform, else the
// first EGL device.
EGLDisplay headlessDisplay()
{
    // Extension functions are not sure to be exported by the library, so they are looked up at run
    // time and may be null.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY)
        return display;
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLDeviceEXT device;
    EGLint count = 0;
    if (queryDevices && queryDevices(1, &device, &count) && count > 0)
        return getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    return EGL_NO_DISPLAY;
}

// What makeCurrent last bound on this thread. Binding a context by calling EGL directly would
// leave it out of step.
thread_local EGLContext currentContext = EGL_NO_CONTEXT;

}

std::shared_ptr<GpuDevice> GpuDevice::systemDefault()
{
    static std::mutex lock;
    // Never destroyed: the driver may be gone before static destructors run.
    static auto& device = *new std::shared_ptr<GpuDevice>;
    // Held throughout, so two first callers cannot make two devices. After a failure `device` is
    // still empty and the next call tries again.
    std::lock_guard guard(lock);
    if (device)
        return device;

    auto handles = std::make_unique<Handles>();
    handles->display = headlessDisplay();
    if (handles->display == EGL_NO_DISPLAY)
        throw GpuError(eglFailure("No headless EGL display"));
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(handles->display, &major, &minor))
        throw GpuError(eglFailure("EGL could not be initialised"));
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        throw GpuError(eglFailure("EGL offers no OpenGL ES"));
    EGLint const attributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE };
    handles->context = eglCreateContext(handles->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (handles->context == EGL_NO_CONTEXT)
        throw GpuError(eglFailure("No OpenGL ES 3 context"));
    device.reset(new GpuDevice(std::move(handles)));
    if (!device->makeCurrent()) {
        device.reset();
        throw GpuError(eglFailure("The OpenGL ES 3 context cannot be made current"));
    }
    return device;
}

GpuDevice::GpuDevice(std::unique_ptr<Handles> handles)
    : m_handles(std::move(handles))
{
}

GpuDevice::~GpuDevice()
{
    // A context that is current is not really destroyed until it is released, so this thread lets
    // go of it first.
    if (currentContext == m_handles->context) {
        eglMakeCurrent(m_handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        currentContext = EGL_NO_CONTEXT;
    }
    eglDestroyContext(m_handles->display, m_handles->context);
}

bool GpuDevice::makeCurrent() const
{
    if (currentContext == m_handles->context)
        return true;
    if (!eglMakeCurrent(m_handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_handles->context))
        return false;
    currentContext = m_handles->context;
    return true;
}

void GpuDevice::finish() const
{
    if (makeCurrent())
        glFinish();
}

std::string GpuDevice::rendererName() const
{
    if (!makeCurrent())
        return {};
    auto const* name = reinterpret_cast<char const*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Gives 0 when the context cannot be made current.
int GpuDevice::maxTextureSize() const
{
    GLint size = 0;
    if (makeCurrent())
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}
