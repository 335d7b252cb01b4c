#pragma once

#include "TavraKit/ScreenRect.hpp"

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// One window of a saved layout: its app, title, frame, display and full-screen state.
struct SavedWindow {
    std::string bundleID;
    std::string appName;
    // Its place among its app's windows when saved, as the caller numbers them.
    int index = 0;
    std::string title;
    ScreenRect frame;
    std::optional<std::string> display;
    // The visible frame of that display when saved.
    ScreenRect displayFrame;
    bool isFullScreen = false;

    // Strict: every key but "display" and "isFullScreen" is required.
    static SavedWindow decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SavedWindow const&) const = default;
};

}
