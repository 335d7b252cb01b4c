#pragma once

#include "TavraKit/ScreenRect.hpp"

#include "Platform/Date.hpp"

#include <optional>

namespace tavras {

// Waits for a full-screen transition: over once the window reports the new
// state and its frame held still between two observations.
class TransitionWatch {
public:
    enum class Verdict { waiting, done, timedOut };

    explicit TransitionWatch(platform::Date started)
        : m_started(started)
    {
    }

    double minimum = 1.2;
    double timeout = 10;

    platform::Date started() const { return m_started; }

    Verdict observe(bool reached, std::optional<ScreenRect> const& frame, platform::Date at);

private:
    platform::Date m_started;
    std::optional<ScreenRect> m_last;
};

}
