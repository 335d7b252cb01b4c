#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/Diagnostics/CrashSummary.hpp"
#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockRect.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavras {

struct Redactor;

// Everything a problem report says about the product and the Mac at the
// moment a person reports a problem. The app fills it from live facts and
// asks it for its text and summary, both redacted; the record itself never
// leaves the Mac.
struct DiagnosticReport {
    struct App {
        std::string version = "unknown";
        std::string build = "unknown";
        bool isSceneOn = true;
    };

    struct Mac {
        std::string osVersion = "unknown";
        std::string architecture = "unknown";
        bool isTranslated = false;
        std::string model = "unknown";
        // 0 when the app did not get it.
        std::uint64_t memoryBytes = 0;
    };

    struct Display {
        std::int64_t number = 1;
        double width = 0;
        double height = 0;
        double x = 0;
        double y = 0;
        double scale = 1;
        std::optional<std::int64_t> refreshRate {};
        bool hasNotch = false;
        bool hasMenuBar = false;
        bool hasDock = false;
        bool showsFullScreenApp = false;
    };

    // The macOS Dock's preferences as read; absent means not set.
    struct DockSettings {
        std::optional<double> iconSize {};
        std::optional<bool> magnification {};
        std::optional<double> magnifiedSize {};
        std::string position = "bottom";
        bool autoHide = false;
        std::optional<double> autoHideDelay {};
        std::optional<double> autoHideSpeed {};
        std::optional<bool> showsRecents {};
        std::int64_t itemCount = 0;
        std::int64_t separatorCount = 0;
    };

    // Per display, the Dock geometry predicted beside what was measured.
    struct DockReading {
        std::int64_t display = 1;
        std::optional<DockRect> predictedRow {};
        std::optional<DockGlass> predictedGlass {};
        std::optional<double> predictedIconSize {};
        std::optional<DockRect> measuredRow {};
        std::optional<std::int64_t> measuredItems {};
        std::optional<std::int64_t> measuredSeparators {};
        std::optional<DockGlass> measuredGlass {};
        std::optional<std::string> glassSource {};
    };

    struct MacSettings {
        bool menuBarAutoHide = false;
        std::optional<bool> menuBarInFullScreen {};
        bool spacesPerDisplay = true;
        bool reduceTransparency = false;
        bool reduceMotion = false;
        bool increaseContrast = false;
        bool darkMode = false;
        bool autoAppearance = false;
        // Absent is multicolour.
        std::optional<std::int64_t> accentColor {};
    };

    struct Permission {
        Permission(std::string name, std::string state)
            : name(std::move(name))
            , state(std::move(state))
        {
        }
        std::string name;
        std::string state;
    };

    struct Resources {
        std::optional<double> tavrasCPU {};
        std::optional<std::uint64_t> tavrasMemoryBytes {};
        std::optional<double> windowServerCPU {};
        bool lowPowerMode = false;
        bool onBattery = false;
        std::string thermalState = "nominal";
    };

    using SummaryLine = std::pair<std::string, std::string>;

    platform::Date created = constructionTime();
    std::string note;
    App app;
    Mac mac;
    std::vector<Display> displays;
    DockSettings dock;
    std::vector<DockReading> dockReadings;
    std::optional<std::string> dockMeasurementNote;
    MacSettings macSettings;
    std::vector<Permission> permissions;
    std::string lookJSON;
    std::string settingsJSON;
    std::vector<std::string> systemChanges;
    Resources resources;
    std::vector<std::string> problems;
    std::int64_t crashCount = 0;
    std::optional<CrashSummary> latestCrash;
    // Oldest first.
    std::vector<std::string> logLines;

    // The thirteen sections a support person reads, redacted as a whole.
    std::string text(Redactor const& redactor) const;
    // Eight title and detail pairs in a fixed order; each detail redacted.
    std::vector<SummaryLine> summary(Redactor const& redactor) const;

private:
    static platform::Date constructionTime();
};

}
