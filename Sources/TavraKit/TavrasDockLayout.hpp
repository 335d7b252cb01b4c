#pragma once

#include "TavraKit/DockCalibration.hpp"

#include <optional>
#include <vector>

namespace tavras {

// The geometry of the Tavras Dock's row on the calibrated model of the
// macOS Dock. Positions along the Dock count from the start of the
// available length; distances across it from the screen edge.
struct TavrasDockLayout {
    struct Metrics {
        DockCalibration calibration;
        // The least room kept free at each end when fitting the tile size.
        double fitMargin = 8.0;
        // Pitches away from the pointer that magnification still reaches.
        double magnifyReach = 3.05;

        static Metrics of(DockCalibration const& calibration) { return { calibration }; }

        double pitch(double tile) const;
        double separator(double tile) const;
        // The room between a glass end and the nearest slot.
        double endInset(double tile) const;
        struct Glass {
            double near = 0;
            double thickness = 0;

            bool operator==(Glass const&) const = default;
        };
        Glass glass(double tile) const;
        // The resting glass length of a row; a span of 0 or less is a separator.
        double length(std::vector<double> const& spans, double tile) const;

        bool operator==(Metrics const&) const = default;
    };

    struct Slot {
        double start = 0;
        double length = 0;
        // 0 for a separator.
        double iconSize = 0;
        double span = 1.0;

        double end() const { return start + length; }
        double mid() const { return start + length / 2; }

        bool operator==(Slot const&) const = default;
    };

    // Indexes lower ..< upper.
    struct IndexRange {
        int lower = 0;
        int upper = 0;

        bool contains(int index) const { return index >= lower && index < upper; }
    };

    double iconGap = 0.0;
    double tileSize = 0;
    double glassStart = 0;
    double glassLength = 0;
    double restingGlassStart = 0;
    double restingGlassLength = 0;
    double edgeGap = 0;
    double thickness = 0;
    double iconBase = 0;
    std::vector<Slot> slots;
    double reach = 0;

    // `pointer` is nothing while the pointer is away. Never fails.
    static TavrasDockLayout layout(std::vector<double> const& spans, double tileSize, double length, std::optional<double> magnifiedSize,
        std::optional<double> pointer, double endRoom, Metrics const& metrics);
    static double magnification(double distance, double largest, double reach);
    // How much longer the row gets at most while magnifying.
    static double magnifiedSpread(double tileSize, std::optional<double> magnifiedSize, Metrics const& metrics);

    TavrasDockLayout atRest() const;
    std::optional<int> slot(double at) const;
    int insertionIndex(double at) const;
    std::vector<int> dragOrder(int count, int dragged, double along, IndexRange movable) const;

    bool operator==(TavrasDockLayout const&) const = default;
};

}
