#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A plain X11 window that shows RGBA frames, for watching the saver live.
class X11Window {
public:
    // Nothing, with the reason in `error`, when there is no display.
    static std::unique_ptr<X11Window> open(int width, int height, std::string& error);
    ~X11Window();
    X11Window(X11Window const&) = delete;
    X11Window& operator=(X11Window const&) = delete;

    // Premultiplied RGBA rows, top row first, of the window's size; only
    // the rectangles (x, y, width, height) given, or all of it.
    void show(std::uint8_t const* rgba, std::vector<std::array<int, 4>> const& rects = {});
    // Whether the person closed the window or pressed a key.
    bool closed();

private:
    X11Window() = default;
    struct State;
    std::unique_ptr<State> m_state;
};
