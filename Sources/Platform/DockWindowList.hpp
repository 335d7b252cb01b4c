#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/Geometry.hpp"
#include "Platform/PropertyList.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The windows of other apps as the Mac's accessibility interface shows them
// to the Dock control, and the apps as the workspace lists them: kept by the
// stand-in world in "Windows.plist" in its folder, changed by the library
// (minimise, hide) and by the stand-in Dock's relauncher (a Dock that ends
// gives every window and app back).
namespace tavras::platform::DockWindowList {

// Only regular apps have a Dock icon.
enum class ActivationPolicy { regular, accessory, prohibited };
constexpr EnumTable<ActivationPolicy, 3> storedTexts(ActivationPolicy)
{
    return { "ActivationPolicy", { { { ActivationPolicy::regular, "regular" }, { ActivationPolicy::accessory, "accessory" }, { ActivationPolicy::prohibited, "prohibited" } } } };
}

// Each attribute as the app answers it; nothing when it cannot be read.
struct Window {
    std::optional<PropertyList> title {};
    std::optional<Point> position {};
    std::optional<Size> size {};
    std::optional<PropertyList> minimized {};

    bool operator==(Window const&) const = default;
};

struct App {
    int pid = 0;
    bool hidden = false;
    std::vector<Window> windows;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    // The accessibility error the app's window list fails with.
    std::optional<int> windowsError {};
    // Seconds the app takes to answer a request for its windows.
    double answerDelay = 0;

    bool operator==(App const&) const = default;
};

// A window the accessibility interface can report.
struct Seen {
    // In the app's `windows`: the handle to act on it.
    std::size_t index = 0;
    std::string title;
    Rect frame;
    bool minimized = false;

    bool operator==(Seen const&) const = default;
};

// Minimised only when the app answers the bool true.
bool isMinimized(Window const& window);

// The app's windows as a caller that waits at most `messagingTimeout`
// seconds for the app sees them; blocks for the app's answer delay up to
// that time. Nothing when the list fails: an app that answers too late, or
// an error other than no value or no such attribute (those list nothing).
// Windows without a readable position and size are left out; a title that
// is not text reads as empty.
std::optional<std::vector<Seen>> windowsOf(App const& app, double messagingTimeout);

// Nothing when the list cannot be read.
std::optional<std::vector<App>> read(std::filesystem::path const& world);
// Throws std::system_error.
void write(std::filesystem::path const& world, std::vector<App> const& apps);

// Each under the world's lock; false when the app or window is not there.
bool minimize(std::filesystem::path const& world, int pid, std::size_t window);
bool hide(std::filesystem::path const& world, int pid);
// What a Dock that ends does: every window back on screen, every app shown.
void giveEverythingBack(std::filesystem::path const& world);

}
