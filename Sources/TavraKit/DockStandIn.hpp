#pragma once

#include <optional>

namespace tavras {

// Makes sure the person is never left without a Dock: while the macOS Dock is
// hidden the own Dock must really stand in for it; if it goes missing, ask
// for a repair first and then give the macOS Dock back.
struct DockStandIn {
    // What the app sees of its own Dock.
    struct Seen {
        bool hasPanel = false;
        // Out, not auto-hidden.
        bool isOut = false;
        bool panelOrderedIn = false;
        bool hidesItself = false;
        // The edge strip that reveals a hidden Dock is armed.
        bool stripArmed = false;
        bool sliding = false;

        bool standsIn() const { return hasPanel && (sliding || (isOut ? panelOrderedIn : hidesItself && stripArmed)); }

        bool operator==(Seen const&) const = default;
    };

    enum class Step { fine, hideMacDock, repair, giveBack };

    static constexpr double repairAfter = 2;
    static constexpr double giveBackAfter = 5;

    std::optional<double> missingSince;
    bool repaired = false;

    bool isWaiting() const { return missingSince.has_value(); }

    // `awayOnPurpose`: the own Dock is away by choice; `awayOverFullScreen`:
    // a full-screen app covers its display.
    Step check(bool macDockHidden, Seen seen, bool awayOnPurpose, bool awayOverFullScreen, double now);

    bool operator==(DockStandIn const&) const = default;

private:
    void forget();
};

}
