#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A plain X11 window that shows RGBA frames, for watching the saver live.
// It keeps the last frame shown, so whatever the display loses of the
// window (covered and uncovered, mapped, resized) is painted again from it.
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
    // Answers the display until then: the first frame once the window is
    // mapped, and again what was exposed or the whole after a resize.
    void serveUntil(std::chrono::steady_clock::time_point deadline);
    // Whether the person closed the window or pressed a key.
    bool closed();

private:
    X11Window() = default;
    void handlePending();
    void repaint(int x, int y, int width, int height);
    struct State;
    std::unique_ptr<State> m_state;
};
