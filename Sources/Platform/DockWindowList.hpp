#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The windows of other apps as the Mac's accessibility interface shows them
// to the Dock control: kept by the stand-in world in "Windows.plist" in its
// folder, changed by the library (minimise, hide) and by the stand-in Dock's
// relauncher (a Dock that ends gives every window and app back).
namespace tavras::platform::DockWindowList {

struct Window {
    std::string title;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool minimized = false;

    bool operator==(Window const&) const = default;
};

struct App {
    int pid = 0;
    bool hidden = false;
    std::vector<Window> windows;

    bool operator==(App const&) const = default;
};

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
