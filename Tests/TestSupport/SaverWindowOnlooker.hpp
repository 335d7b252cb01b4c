#pragma once

// Include this last: Xlib's macros would rename words of headers after it.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavras::test {

// Another client of the saver host's display: finds the host's window,
// covers it with windows of its own or takes it off the screen, and reads
// back what it shows.
struct SaverWindowOnlooker {
    Display* display;

    explicit SaverWindowOnlooker(std::string const& name)
        : display(XOpenDisplay(name.c_str()))
    {
    }
    ~SaverWindowOnlooker()
    {
        if (display)
            XCloseDisplay(display);
    }
    SaverWindowOnlooker(SaverWindowOnlooker const&) = delete;
    SaverWindowOnlooker& operator=(SaverWindowOnlooker const&) = delete;

    // The host's window once it is on screen, or 0.
    ::Window saverWindow(std::chrono::seconds wait) const
    {
        auto const deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            ::Window found = 0;
            if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !found; ++i) {
                    char* name = nullptr;
                    XWindowAttributes attributes {};
                    if (XFetchName(display, children[i], &name) && std::string(name) == "Tavras saver" && XGetWindowAttributes(display, children[i], &attributes)
                        && attributes.map_state == IsViewable)
                        found = children[i];
                    if (name)
                        XFree(name);
                }
                if (children)
                    XFree(children);
            }
            if (found)
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    // A plain white window laid over part of the screen (all of it when no
    // size is given), above every other, until it is destroyed.
    ::Window lid(int x = 0, int y = 0, int width = 0, int height = 0) const
    {
        if (width == 0) {
            width = DisplayWidth(display, DefaultScreen(display));
            height = DisplayHeight(display, DefaultScreen(display));
        }
        XSetWindowAttributes attributes {};
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
        ::Window const lid = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display, lid);
        XSync(display, False);
        return lid;
    }

    // A lid for a while, then taken away.
    void cover(std::chrono::milliseconds time, int x = 0, int y = 0, int width = 0, int height = 0) const
    {
        ::Window const covering = lid(x, y, width, height);
        std::this_thread::sleep_for(time);
        XDestroyWindow(display, covering);
        XSync(display, False);
    }

    // Takes the window off the screen for a while and puts it back.
    void unmap(::Window window, std::chrono::milliseconds time) const
    {
        XUnmapWindow(display, window);
        XSync(display, False);
        std::this_thread::sleep_for(time);
        XMapWindow(display, window);
        XSync(display, False);
    }

    // The window's pixels as opaque RGBA rows.
    std::vector<std::uint8_t> pixels(::Window window, int width, int height) const
    {
        std::vector<std::uint8_t> rgba;
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return rgba;
        auto channel = [](unsigned long pixel, unsigned long mask) { return static_cast<std::uint8_t>((pixel & mask) >> __builtin_ctzl(mask)); };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned long const pixel = XGetPixel(image, x, y);
                rgba.insert(rgba.end(), { channel(pixel, image->red_mask), channel(pixel, image->green_mask), channel(pixel, image->blue_mask), 255 });
            }
        }
        XDestroyImage(image);
        return rgba;
    }

    void pressKey(::Window window) const
    {
        XEvent event {};
        event.xkey.type = KeyPress;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = 36;
        event.xkey.same_screen = True;
        XSendEvent(display, window, True, KeyPressMask, &event);
        XFlush(display);
    }
};

}
