#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A plain X11 window that shows RGBA frames, for watching the saver live.
// It keeps the last frame shown in the display's own pixel layout (in memory
// shared with the server where the server offers it), so whatever the
// display loses of the window (covered and uncovered, mapped, resized) is
// painted again from it. While nobody can see the window it is sent nothing.
class X11Window {
public:
    // Nothing, with the reason in `error`, when there is no display.
    static std::unique_ptr<X11Window> open(int width, int height, std::string& error);
    ~X11Window();
    X11Window(X11Window const&) = delete;
    X11Window& operator=(X11Window const&) = delete;

    // Premultiplied RGBA rows, top row first, of the window's size; only
    // the rectangles (x, y, width, height) given changed, or all of it. The
    // window reads the rows again until the next call, for when it shows
    // again after frames it was not sent.
    void show(std::uint8_t const* rgba, std::vector<std::array<int, 4>> const& rects = {});
    // Answers the display until then: the first frame once the window is
    // mapped, the whole frame when it shows again, and what was exposed.
    void serveUntil(std::chrono::steady_clock::time_point deadline);
    // Whether the person closed the window or pressed a key.
    bool closed();
    // Whether frames reach the display through shared memory.
    bool sharesMemory() const;

private:
    X11Window() = default;
    void handlePending();
    void paintWhatWasLost();
    struct State;
    std::unique_ptr<State> m_state;
};
