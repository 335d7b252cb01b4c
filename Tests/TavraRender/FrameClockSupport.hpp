#pragma once

#include "Platform/Views/View.hpp"
#include "TavraRender/ClockThread.hpp"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace tavras::test {

// Waits until the frame-clock thread has run what was asked of it so far,
// and one more turn of its run loop (so display links due now have ticked).
// A turn runs its blocks before its links, and takes its links before the
// blocks that add them: only the third block comes after a whole turn that
// saw every link added so far.
inline void drainClockThread()
{
    std::promise<void> done;
    auto& loop = ClockThread::shared().runLoop();
    loop.perform([&] { loop.perform([&] { loop.perform([&] { done.set_value(); }); }); });
    done.get_future().wait();
}

// Beats live as long as the process, so every call gives a screen with a
// display number of its own (from 1000 up).
inline std::shared_ptr<platform::Screen> freshScreen(int maximumFramesPerSecond = 60)
{
    static std::atomic<std::uint32_t> next { 1000 };
    return std::make_shared<platform::Screen>(platform::ScreenDescription {
        .frame = { 0, 0, 800, 600 }, .backingScaleFactor = 1, .maximumFramesPerSecond = maximumFramesPerSecond, .displayNumber = next++ });
}

inline std::shared_ptr<platform::View> viewOn(std::shared_ptr<platform::Screen> screen)
{
    auto window = platform::Window::make(screen);
    auto view = platform::View::make({ 0, 0, 800, 600 });
    window->setContentView(view);
    // The window lives as long as the view's test needs it.
    static std::vector<std::shared_ptr<platform::Window>> windows;
    windows.push_back(window);
    return view;
}

}
