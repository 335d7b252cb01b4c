#pragma once

#include "Platform/Views/View.hpp"
#include "TavraRender/ClockThread.hpp"

#include <cstdint>
#include <future>
#include <memory>

namespace tavras::test {

// Waits until the frame-clock thread has run what was asked of it so far,
// and one more turn of its run loop (so display links due now have ticked).
inline void drainClockThread()
{
    std::promise<void> done;
    auto& loop = ClockThread::shared().runLoop();
    loop.perform([&] { loop.perform([&] { done.set_value(); }); });
    done.get_future().wait();
}

// Beats live as long as the process, so each test takes screens of its own.
inline std::shared_ptr<platform::View> viewOnScreen(std::uint32_t display, int maximumFramesPerSecond = 60)
{
    auto screen = std::make_shared<platform::Screen>(platform::ScreenDescription {
        .frame = { 0, 0, 800, 600 }, .maximumFramesPerSecond = maximumFramesPerSecond, .displayNumber = display });
    auto window = platform::Window::make(screen);
    auto view = platform::View::make({ 0, 0, 800, 600 });
    window->setContentView(view);
    // The window lives as long as the view's test needs it.
    static std::vector<std::shared_ptr<platform::Window>> windows;
    windows.push_back(window);
    return view;
}

}
