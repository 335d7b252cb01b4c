/*
 * Reads and writes one saved window field by field; decode and encode must keep the same keys, or
 * a saved layout cannot be read back.
 */
#include "TavraKit/Tools/SavedWindow.hpp"

#include "Platform/Json.hpp"

namespace tavras {

SavedWindow SavedWindow::decode(platform::Decoder const& d)
{
    SavedWindow w;
    w.bundleID = d.required<std::string>("bundleID");
    w.appName = d.required<std::string>("appName");
    w.index = d.required<int>("index");
    w.title = d.required<std::string>("title");
    w.frame = d.required<ScreenRect>("frame");
    w.display = d.optional<std::string>("display");
    w.displayFrame = d.required<ScreenRect>("displayFrame");
    // A missing flag means not full screen, although encode writes the flag in either case.
    w.isFullScreen = d.optional<bool>("isFullScreen").value_or(false);
    return w;
}

void SavedWindow::encode(platform::Encoder& e) const
{
    e.set("bundleID", bundleID);
    e.set("appName", appName);
    e.set("index", index);
    e.set("title", title);
    e.set("frame", frame);
    // Pairs with the optional read in decode, so a window with no known display can still be
    // loaded.
    e.setIfPresent("display", display);
    e.set("displayFrame", displayFrame);
    e.set("isFullScreen", isFullScreen);
}

}
