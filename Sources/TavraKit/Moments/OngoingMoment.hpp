#pragma once

#include "TavraKit/Moments/MomentDestination.hpp"
#include "TavraKit/Moments/MomentKind.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// A lasting activity resting in the island: a focus session, a countdown, a
// playing track. Never stored.
struct OngoingMoment {
    // What the trailing side shows: a short text, or music bars.
    struct Trailing {
        enum class Kind { text, bars };
        Kind kind = Kind::text;
        std::string text;
        // For bars: moving while playing.
        bool playing = false;

        static Trailing ofText(std::string text) { return { Kind::text, std::move(text), false }; }
        static Trailing bars(bool playing) { return { Kind::bars, {}, playing }; }

        bool operator==(Trailing const&) const = default;
    };

    MomentKind kind = MomentKind::focus;
    std::string symbol;
    std::optional<std::string> artwork;
    Trailing trailing;
    std::string title;
    std::optional<std::string> detail;

    // The one-line form for the menu bar.
    std::string menuBarTitle() const;
    // Always the usual place of its kind.
    MomentDestination destination(MomentDestination::System const& system = MomentDestination::System::live()) const;

    // The offer the island shows: the first focus session, else the first offer.
    static std::optional<OngoingMoment> pick(std::vector<std::optional<OngoingMoment>> const& candidates);

    bool operator==(OngoingMoment const&) const = default;
};

}
