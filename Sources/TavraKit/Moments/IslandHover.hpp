#pragma once

#include <optional>

namespace tavras {

// Opens and closes the island under the pointer without flicker: it opens
// after the pointer rests in the enter area, and closes a little after the
// pointer leaves the larger stay area, never before a minimum time open.
// Times are seconds on the caller's clock.
struct IslandHover {
    struct Phase {
        enum class Kind { arming, open, away };
        Kind kind = Kind::away;
        // When arming began, or when it opened.
        double since = 0;
        // When the pointer last left the stay area while open.
        std::optional<double> leftAt;

        static Phase arming(double since) { return { Kind::arming, since, std::nullopt }; }
        static Phase open(double since, std::optional<double> leftAt = std::nullopt) { return { Kind::open, since, leftAt }; }
        static Phase away() { return {}; }

        bool operator==(Phase const&) const = default;
    };

    struct Timing {
        double openDelay = 0;
        double closeDelay = 0;
        double minimumOpen = 0;

        // The island's own: the named delays below.
        static Timing island() { return { 0.18, 0.2, 0.45 }; }
        bool operator==(Timing const&) const = default;
    };

    enum class Change { open, close };

    static constexpr double openDelay = 0.18;
    static constexpr double closeDelay = 0.2;
    static constexpr double minimumOpen = 0.45;
    // How soon to look again while the pointer is inside an open island.
    static constexpr double recheck = 0.3;

    Phase phase;
    Timing timing = Timing::island();

    bool isOpen() const { return phase.kind == Phase::Kind::open; }
    std::optional<Change> update(bool entering, bool staying, double now);
    // When the caller must call `update` again, if at all.
    std::optional<double> deadline(double now) const;
    void reset() { phase = Phase::away(); }

    bool operator==(IslandHover const&) const = default;
};

}
