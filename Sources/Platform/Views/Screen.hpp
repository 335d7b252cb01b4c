#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/RunLoop/RunLoop.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavras::platform {

// A display as the host (or a test) describes it.
struct ScreenDescription {
    // Points, unflipped, relative to the main screen's bottom-left corner.
    Rect frame;
    double backingScaleFactor = 1;
    // 0 when unknown.
    int maximumFramesPerSecond = 60;
    std::uint32_t displayNumber = 0;

    bool operator==(ScreenDescription const&) const = default;
};

class Screen {
public:
    explicit Screen(ScreenDescription description) : m_description(description) { }

    Rect frame() const { return m_description.frame; }
    double backingScaleFactor() const { return m_description.backingScaleFactor; }
    int maximumFramesPerSecond() const { return m_description.maximumFramesPerSecond; }
    std::uint32_t displayNumber() const { return m_description.displayNumber; }
    ScreenDescription const& description() const { return m_description; }

    // A link at this screen's refresh rate, not yet on any run loop.
    std::shared_ptr<DisplayLink> displayLink(std::function<void(DisplayLink&)> callback) const;

private:
    ScreenDescription m_description;
};

// The set of screens; the first is the main one.
namespace Screens {

std::vector<std::shared_ptr<Screen>> all();
std::shared_ptr<Screen> main();
void set(std::vector<ScreenDescription> screens);
// Called after set(); returns an id for removeObserver.
int addObserver(std::function<void()> observer);
void removeObserver(int id);

}

}
