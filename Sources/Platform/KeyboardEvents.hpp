#pragma once

#include <cstdint>
#include <functional>

// Posting keyboard events into the system's input stream, as the person's
// own key presses.
namespace tavras::platform::KeyboardEvents {

struct KeyEvent {
    std::uint16_t keyCode = 0;
    bool down = false;
    std::uint64_t flags = 0;

    bool operator==(KeyEvent const&) const = default;
};

struct Poster {
    // The pre-flight check: may this process post keyboard events at all.
    std::function<bool()> mayPost;
    std::function<void(KeyEvent const&)> post;

    // No input stream here takes injected key presses, so the pre-flight
    // check always refuses.
    static Poster live();
};

}
