#pragma once

#include "TavraKit/Moments/MomentDestination.hpp"
#include "TavraKit/Moments/MomentKind.hpp"

#include <optional>
#include <string>

namespace tavras {

// A short card the island shows when something happens. Never stored.
struct Moment {
    // What a click on the card opens.
    struct Target {
        enum class Kind { file, shelf, openTavras, menuBarFull };
        Kind kind = Kind::openTavras;
        // The file, for `file` only.
        std::string path;

        static Target file(std::string path) { return { Kind::file, std::move(path) }; }
        static Target shelf() { return { Kind::shelf, {} }; }
        static Target openTavras() { return { Kind::openTavras, {} }; }
        static Target menuBarFull() { return { Kind::menuBarFull, {} }; }

        bool operator==(Target const&) const = default;
    };

    enum class Tone { neutral, good, warning, critical };

    // Seconds a card stays on screen.
    static constexpr double showSeconds = 3.6;

    MomentKind kind = MomentKind::focus;
    std::string symbol;
    std::string title;
    std::optional<std::string> detail;
    // An encoded picture drawn instead of the symbol.
    std::optional<std::string> artwork;
    // Absent: the kind's usual place.
    std::optional<Target> target;
    Tone tone = Tone::neutral;

    // From the target, or the kind's usual place without one.
    MomentDestination destination(MomentDestination::System const& system = MomentDestination::System::live()) const;

    bool operator==(Moment const&) const = default;
};

}
