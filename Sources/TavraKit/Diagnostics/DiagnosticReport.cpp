/*
 * Turns the filled-in record into a long text and a short summary. The text is gathered as
 * sections, each a list of lines made by small formatters, then joined and redacted in one pass;
 * the summary redacts its details one by one. The formatters turn an absent value into a word such
 * as "default" or "unknown", so a missing fact still shows. Neither method changes the record, and
 * the settings and scene JSON go in as stored, with redaction the only step applied to them here.
 */
#include "TavraKit/Diagnostics/DiagnosticReport.hpp"

#include "Platform/InternetDate.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace tavras {

namespace {

using Lines = std::vector<std::string>;

// Tenths, halves away from zero; whole values without a decimal point.
std::string number(double value)
{
    // 1.25 becomes 12.5, rounds to 13 and prints as "1.3"; 2.04 prints as "2". A tiny negative
    // such as -0.04 takes the whole-number path and prints "0", not "-0".
    double const rounded = std::round(value * 10) / 10;
    // The bound stays just under the int64 maximum, because casting a larger double is undefined.
    // Infinities, NaN and huge values go to the format call instead.
    bool const whole = std::isfinite(rounded) && std::trunc(rounded) == rounded && std::fabs(rounded) < 9.2e18;
    if (whole)
        return std::to_string(static_cast<std::int64_t>(rounded));
    return platform::format("%.1f", rounded);
}

// The plus depends on the size, so that 0.04, which prints as "0", gets no sign. 3 gives "+3", and
// negatives bring their own minus.
std::string offset(double value)
{
    return (value > 0.05 ? "+" : "") + number(value);
}

std::string rect(double minX, double minY, double width, double height)
{
    return "x " + number(minX) + " y " + number(minY) + " w " + number(width) + " h " + number(height);
}

std::string rect(DockRect const& r)
{
    return rect(r.minX, r.minY, r.width, r.height);
}

// Predicted minus measured, edge by edge, so a shift and a wrong size can be told apart. Predicted
// x 100 and width 800 against measured x 98 and width 806 gives left +2 and right -4.
std::string offsets(DockRect const& predicted, DockRect const& measured)
{
    return "left " + offset(predicted.minX - measured.minX) + ", bottom " + offset(predicted.minY - measured.minY) + ", right "
        + offset(predicted.maxX() - measured.maxX()) + ", top " + offset(predicted.maxY() - measured.maxY());
}

// The table starts at -1, so the index is one higher than the value: -1 is graphite, 4 is blue.
// The range check must come before the cast, which would turn -2 into a huge index.
std::string accentName(std::int64_t accent)
{
    static constexpr std::array<char const*, 8> names { "graphite", "red", "orange", "yellow", "green", "blue", "purple", "pink" };
    if (accent < -1 || accent > 6)
        return "other";
    return names[static_cast<std::size_t>(accent + 1)];
}

// Rounded to whole units of 1,048,576 bytes before printing, so no decimal appears: 157,286,400
// bytes give "150 MB".
std::string megabytes(std::optional<std::uint64_t> bytes)
{
    if (!bytes)
        return "unknown";
    return number(std::round(static_cast<double>(*bytes) / 1'048'576.0)) + " MB";
}

// Rounds to whole gigabytes, then up to the next listed size: 16 stays 16, 20 becomes 24 and
// anything above 256 becomes 512. The list must stay in rising order, as the first size that is
// large enough wins.
std::string memoryBucket(std::uint64_t bytes)
{
    if (bytes == 0)
        return "unknown";
    double const gigabytes = std::round(static_cast<double>(bytes) / 1'073'741'824.0);
    for (int const bucket : { 4, 8, 16, 18, 24, 32, 36, 48, 64, 96, 128, 192, 256 }) {
        if (bucket >= gigabytes)
            return std::to_string(bucket) + " GB";
    }
    return "512 GB";
}

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

// Absent is kept apart from "no", since a preference that was never set follows the system
// default.
std::string yesNo(std::optional<bool> value)
{
    return value ? yesNo(*value) : "default";
}

std::string numberOr(std::optional<double> value, char const* absent)
{
    return value ? number(*value) : absent;
}

std::string percent(std::optional<double> value)
{
    return value ? number(*value) + " %" : "unknown";
}

// Only adds an "s", so the word must have a regular plural. Zero counts as plural: "0 displays".
std::string plural(std::size_t count, char const* word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string heading(std::string const& name)
{
    return "== " + name + " ==";
}

// The predicted lines need both row and glass; with either missing they shrink to one line, while
// the measured lines still follow. An "off by" line appears only when both sides of that
// comparison exist.
Lines describe(DiagnosticReport::DockReading const& reading)
{
    Lines lines { "Display " + std::to_string(reading.display) + ":" };
    if (!reading.predictedRow || !reading.predictedGlass) {
        lines.push_back("  predicted: no Dock here");
    } else {
        auto const& glass = *reading.predictedGlass;
        lines.push_back("  predicted row   " + rect(*reading.predictedRow) + ", icons " + numberOr(reading.predictedIconSize, "default") + " pt");
        lines.push_back("  predicted glass " + rect(glass.minX, glass.minY, glass.width, glass.height) + ", corner " + number(glass.cornerRadius));
    }
    if (reading.measuredRow) {
        std::string items = reading.measuredItems ? std::to_string(*reading.measuredItems) + " items" : "items unknown";
        if (reading.measuredSeparators)
            items += ", " + std::to_string(*reading.measuredSeparators) + " dividers";
        lines.push_back("  measured row    " + rect(*reading.measuredRow) + ", " + items);
        if (reading.predictedRow)
            lines.push_back("  row off by      " + offsets(*reading.predictedRow, *reading.measuredRow));
    }
    if (reading.measuredGlass) {
        auto const& glass = *reading.measuredGlass;
        lines.push_back("  measured glass  " + rect(glass.minX, glass.minY, glass.width, glass.height));
        if (reading.predictedGlass)
            lines.push_back("  glass off by    " + offsets(reading.predictedGlass->rect(), glass.rect()));
    }
    if (reading.glassSource)
        lines.push_back("  glass drawn from " + *reading.glassSource);
    return lines;
}

// Size, refresh rate and position are always listed, and notch, menu bar and Dock only when
// present. The full-screen state is written either way, as in "Display 1: 1512×982 pt at 2x, 120
// Hz, at (0, 0), notch, full-screen app: no".
std::string displayLine(DiagnosticReport::Display const& display)
{
    Lines items {
        number(display.width) + "\u00d7" + number(display.height) + " pt at " + number(display.scale) + "x",
        display.refreshRate ? std::to_string(*display.refreshRate) + " Hz" : "refresh unknown",
        "at (" + number(display.x) + ", " + number(display.y) + ")",
    };
    if (display.hasNotch)
        items.push_back("notch");
    if (display.hasMenuBar)
        items.push_back("menu bar");
    if (display.hasDock)
        items.push_back("Dock");
    items.push_back(std::string("full-screen app: ") + (display.showsFullScreenApp ? "yes" : "no"));
    std::string line = "Display " + std::to_string(display.number) + ": ";
    for (std::size_t i = 0; i < items.size(); ++i)
        line += (i ? ", " : "") + items[i];
    return line;
}

void append(Lines& lines, Lines const& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// The heading stays for an empty list, followed by the given word, so that nothing to report does
// not look like a lost section.
Lines orNone(std::string const& name, Lines const& items, char const* none)
{
    Lines lines { heading(name) };
    if (items.empty())
        lines.push_back(none);
    else
        append(lines, items);
    return lines;
}

}

// Default value of the creation time, so a report is stamped when it is constructed unless the
// caller sets another time.
platform::Date DiagnosticReport::constructionTime()
{
    return platform::currentDate();
}

// The order of the push_back calls is the order of the printed sections. A section added or
// removed here also changes the count promised in the header.
std::string DiagnosticReport::text(Redactor const& redactor) const
{
    std::vector<Lines> sections;

    // Trimmed before the empty check, so a note of nothing but blanks counts as not filled in.
    auto const trimmedNote = platform::trimmed(note);
    sections.push_back({ "Tavras problem report, " + platform::internetDateText(created), "", "What happened:", trimmedNote.empty() ? "(not filled in)" : trimmedNote });

    sections.push_back({
        heading("App and Mac"),
        "Tavras " + app.version + " (" + app.build + "), scene " + (app.isSceneOn ? "on" : "paused"),
        "macOS " + mac.osVersion + ", " + mac.architecture + (mac.isTranslated ? " under Rosetta" : "") + ", " + mac.model,
        "Memory: " + memoryBucket(mac.memoryBytes),
    });

    Lines screens { heading("Displays (" + std::to_string(displays.size()) + ")") };
    for (auto const& display : displays)
        screens.push_back(displayLine(display));
    sections.push_back(std::move(screens));

    Lines dockLines {
        heading("Dock"),
        "Position " + dock.position + ", icon size " + numberOr(dock.iconSize, "default") + ", magnification " + yesNo(dock.magnification) + " ("
            + numberOr(dock.magnifiedSize, "default") + ")",
        std::string("Auto-hide ") + (dock.autoHide ? "on" : "off") + ", delay " + numberOr(dock.autoHideDelay, "default") + " s, speed \u00d7"
            + numberOr(dock.autoHideSpeed, "default") + ", recent apps " + yesNo(dock.showsRecents),
        "Modelled contents: " + std::to_string(dock.itemCount) + " items, " + std::to_string(dock.separatorCount) + " dividers",
    };
    // Each reading brings its own "Display" line, so several displays can share this one section.
    for (auto const& reading : dockReadings)
        append(dockLines, describe(reading));
    if (dockMeasurementNote)
        dockLines.push_back("Measured: " + *dockMeasurementNote);
    sections.push_back(std::move(dockLines));

    sections.push_back({
        heading("Menu bar, Spaces, accessibility, appearance"),
        "Menu bar hides itself: " + yesNo(macSettings.menuBarAutoHide) + ", shown in full screen: " + yesNo(macSettings.menuBarInFullScreen),
        "Displays have separate Spaces: " + yesNo(macSettings.spacesPerDisplay),
        "Reduce transparency: " + yesNo(macSettings.reduceTransparency) + ", reduce motion: " + yesNo(macSettings.reduceMotion)
            + ", increase contrast: " + yesNo(macSettings.increaseContrast),
        std::string("Appearance: ") + (macSettings.darkMode ? "dark" : "light") + (macSettings.autoAppearance ? " (auto)" : "") + ", accent "
            + (macSettings.accentColor ? accentName(*macSettings.accentColor) + " (" + std::to_string(*macSettings.accentColor) + ")" : "multicolour"),
    });

    Lines permissionLines { heading("Permissions") };
    for (auto const& permission : permissions)
        permissionLines.push_back(permission.name + ": " + permission.state);
    sections.push_back(std::move(permissionLines));

    // The JSON is a single entry here even when it holds line breaks of its own; the joining below
    // leaves those as they are.
    sections.push_back({ heading("Tavras settings"), settingsJSON });
    sections.push_back({ heading("Active scene"), lookJSON });
    sections.push_back(orNone("Mac changes Tavras is holding (put back on quit)", systemChanges, "none"));

    sections.push_back({
        heading("Resources now"),
        "Tavras CPU " + percent(resources.tavrasCPU) + ", memory " + megabytes(resources.tavrasMemoryBytes) + "; WindowServer CPU " + percent(resources.windowServerCPU),
        "Low Power Mode " + yesNo(resources.lowPowerMode) + ", on battery " + yesNo(resources.onBattery) + ", thermal state " + resources.thermalState,
    });

    sections.push_back(orNone("Problems shown in Tavras", problems, "none"));

    Lines crashes { heading("Crashes"), "Crash reports on this Mac: " + std::to_string(crashCount) };
    // Three outcomes: a parsed crash is written out, a count above zero without one says it
    // couldn't be read, and a count of zero leaves just the count line.
    if (latestCrash) {
        crashes.push_back("Latest: " + latestCrash->date.value_or("date unknown") + ", Tavras " + latestCrash->appVersion.value_or("?") + ", "
            + latestCrash->osVersion.value_or("?"));
        crashes.push_back("Exception: " + latestCrash->exception.value_or("unknown"));
        for (std::size_t i = 0; i < latestCrash->frames.size(); ++i)
            crashes.push_back("  " + std::to_string(i) + "  " + latestCrash->frames[i]);
    } else if (crashCount > 0) {
        crashes.push_back("Latest: couldn't be read");
    }
    sections.push_back(std::move(crashes));

    sections.push_back(orNone("Recent log (" + std::to_string(logLines.size()) + " lines)", logLines, "none in this run"));

    // Lines are joined by one line feed and sections by two, which leaves a blank line between
    // them. The text ends in a single line feed.
    std::string text;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (s)
            text += "\n\n";
        for (std::size_t i = 0; i < sections[s].size(); ++i)
            text += (i ? "\n" : "") + sections[s][i];
    }
    text += "\n";
    // Redaction comes last so that it covers the note, the log and the crash frames alike. Text
    // appended after this call would leave unredacted.
    return redactor.redact(text);
}

// Counts come from the same fields as the full text, so the two agree. Several details are fixed
// sentences that do not depend on the record.
std::vector<DiagnosticReport::SummaryLine> DiagnosticReport::summary(Redactor const& redactor) const
{
    auto const changes = systemChanges.empty() ? std::string("None held right now") : plural(systemChanges.size(), "setting") + " Tavras will put back";
    std::vector<SummaryLine> lines {
        { "Tavras", "Version " + app.version },
        { "Mac", "macOS " + mac.osVersion + ", " + mac.model + ", " + memoryBucket(mac.memoryBytes) + " memory" },
        { "Screens", plural(displays.size(), "display") + ": sizes and positions, no pictures" },
        { "Dock and Mac settings", "Dock size and position, appearance, accessibility, permissions" },
        { "Tavras settings", "Your settings and current scene, with names and files removed" },
        { "Mac changes", changes },
        { "Speed", "Tavras' CPU and memory use right now" },
        { "Errors",
            std::to_string(problems.size()) + " shown in Tavras, " + std::to_string(crashCount) + " crash report" + (crashCount == 1 ? "" : "s") + ", "
                + std::to_string(logLines.size()) + " log lines" },
    };
    // The loop needs the reference, since redaction replaces the detail in place. The titles are
    // fixed words and are left alone.
    for (auto& line : lines)
        line.second = redactor.redact(line.second);
    return lines;
}

}
