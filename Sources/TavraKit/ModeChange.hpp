#pragma once

namespace tavras {

// Whether and how to switch the Mac between light and dark mode.
struct ModeChange {
    enum class Kind { switchTo, none };

    Kind kind = Kind::none;
    bool dark = false;
    // The Mac's automatic light/dark switching was on and must be paused.
    bool pausingAuto = false;

    static constexpr ModeChange switchTo(bool dark, bool pausingAuto) { return { Kind::switchTo, dark, pausingAuto }; }
    static constexpr ModeChange none() { return {}; }

    static constexpr ModeChange plan(bool currentlyDark, bool automatic, bool wantsDark)
    {
        return currentlyDark == wantsDark ? none() : switchTo(wantsDark, automatic);
    }

    bool operator==(ModeChange const&) const = default;
};

}
