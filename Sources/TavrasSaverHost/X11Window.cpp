#include "X11Window.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

struct X11Window::State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    Atom deleteWindow = 0;
    int width = 0;
    int height = 0;
    // The last frame shown, in the display's pixels: what exposed parts
    // are painted from.
    std::vector<char> pixels;
    bool shownOnce = false;
    bool mapped = false;
    // The window's own size, which the person may change.
    int windowWidth = 0;
    int windowHeight = 0;
    bool closed = false;
};

std::unique_ptr<X11Window> X11Window::open(int width, int height, std::string& error)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        char const* name = std::getenv("DISPLAY");
        error = std::string("cannot open the display ") + (name ? name : "(DISPLAY is not set)");
        return nullptr;
    }
    int const screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) < 24 || visual->c_class != TrueColor) {
        XCloseDisplay(display);
        error = "the display has no true-colour visual";
        return nullptr;
    }
    auto window = std::unique_ptr<X11Window>(new X11Window);
    auto& s = *(window->m_state = std::make_unique<State>());
    s.display = display;
    s.width = s.windowWidth = width;
    s.height = s.windowHeight = height;
    s.window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(display, s.window, "Tavras saver");
    XSelectInput(display, s.window, KeyPressMask | StructureNotifyMask | ExposureMask);
    s.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, s.window, &s.deleteWindow, 1);
    XMapWindow(display, s.window);
    s.gc = XCreateGC(display, s.window, 0, nullptr);
    s.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    s.image = XCreateImage(display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0, s.pixels.data(), static_cast<unsigned>(width),
        static_cast<unsigned>(height), 32, 0);
    if (!s.image) {
        error = "cannot make a picture for the display";
        return nullptr;
    }
    XFlush(display);
    return window;
}

X11Window::~X11Window()
{
    if (!m_state)
        return;
    if (m_state->image) {
        m_state->image->data = nullptr;
        XDestroyImage(m_state->image);
    }
    if (m_state->gc)
        XFreeGC(m_state->display, m_state->gc);
    if (m_state->window)
        XDestroyWindow(m_state->display, m_state->window);
    XCloseDisplay(m_state->display);
}

void X11Window::show(std::uint8_t const* rgba, std::vector<std::array<int, 4>> const& rects)
{
    auto& s = *m_state;
    auto const* masks = s.image;
    std::vector<std::array<int, 4>> parts = rects;
    if (parts.empty())
        parts.push_back({ 0, 0, s.width, s.height });
    s.shownOnce = true;
    for (auto const& [left, top, width, height] : parts) {
        int const x0 = std::max(left, 0), y0 = std::max(top, 0), x1 = std::min(left + width, s.width), y1 = std::min(top + height, s.height);
        if (x0 >= x1 || y0 >= y1)
            continue;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                auto const* p = rgba + ((static_cast<std::size_t>(y) * s.width + x) * 4);
                // Frames are opaque: premultiplied and straight colours agree.
                unsigned long pixel = 0;
                pixel |= (static_cast<unsigned long>(p[0]) << __builtin_ctzl(masks->red_mask)) & masks->red_mask;
                pixel |= (static_cast<unsigned long>(p[1]) << __builtin_ctzl(masks->green_mask)) & masks->green_mask;
                pixel |= (static_cast<unsigned long>(p[2]) << __builtin_ctzl(masks->blue_mask)) & masks->blue_mask;
                XPutPixel(s.image, x, y, pixel);
            }
        }
        repaint(x0, y0, x1 - x0, y1 - y0);
    }
    XFlush(s.display);
}

void X11Window::repaint(int x, int y, int width, int height)
{
    auto& s = *m_state;
    int const x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + width, s.width), y1 = std::min(y + height, s.height);
    if (s.shownOnce && s.mapped && x0 < x1 && y0 < y1)
        XPutImage(s.display, s.window, s.gc, s.image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
}

void X11Window::handlePending()
{
    auto& s = *m_state;
    bool painted = false;
    while (XPending(s.display) > 0) {
        XEvent event;
        XNextEvent(s.display, &event);
        switch (event.type) {
        case Expose:
            repaint(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
            painted = true;
            break;
        case MapNotify:
            s.mapped = true;
            repaint(0, 0, s.width, s.height);
            painted = true;
            break;
        case UnmapNotify:
            s.mapped = false;
            break;
        case ConfigureNotify:
            // A resize may keep what was drawn where it lies or lose it,
            // as the server likes: the whole frame is painted again.
            if (event.xconfigure.width != s.windowWidth || event.xconfigure.height != s.windowHeight) {
                s.windowWidth = event.xconfigure.width;
                s.windowHeight = event.xconfigure.height;
                repaint(0, 0, s.width, s.height);
                painted = true;
            }
            break;
        case KeyPress:
            s.closed = true;
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == s.deleteWindow)
                s.closed = true;
            break;
        default:
            break;
        }
    }
    if (painted)
        XFlush(s.display);
}

void X11Window::serveUntil(std::chrono::steady_clock::time_point deadline)
{
    auto& s = *m_state;
    for (;;) {
        handlePending();
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || s.closed)
            return;
        pollfd connection { ConnectionNumber(s.display), POLLIN, 0 };
        poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
}

bool X11Window::closed()
{
    handlePending();
    return m_state->closed;
}
