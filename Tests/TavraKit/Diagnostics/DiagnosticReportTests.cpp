/*
 * Checks the problem report from its default values to its rendered text, its short summary and
 * its upload payload. Most tests start from emptyReport, set a few fields, render through a
 * Redactor and look for whole lines or adjoining passages. An exact comparison of the empty report
 * fixes the section order and the wording of the defaults. The last test plants personal details
 * in the record and searches all three outputs for what is left of them.
 */
#include "TavraKit/Diagnostics/DiagnosticReport.hpp"

#include "Platform/InternetDate.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"
#include "TavraKit/Diagnostics/ReportServer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace tavras;

namespace {

// A new report takes the current time as its creation date, so a fixed date is set here to let the
// rendered text be compared exactly.
DiagnosticReport emptyReport()
{
    DiagnosticReport report;
    report.created = *platform::internetDate("2025-03-01T09:30:00Z");
    return report;
}

std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

// Compares whole lines, so the heading "Display 1:" isn't satisfied by the longer "Display 1:
// 1512..." line. It says nothing about order or about how often a line occurs.
bool hasLine(std::string const& text, std::string const& line)
{
    auto const all = lines(text);
    return std::find(all.begin(), all.end(), line) != all.end();
}

// Returns the text of one summary row without its title. The index isn't checked, so it must be
// below the number of rows, which is eight.
std::string detail(DiagnosticReport const& report, std::size_t index)
{
    return report.summary(Redactor {})[index].second;
}

}

TEST(DiagnosticReport, StartsWithEveryFieldAtItsDefault)
{
    auto const before = platform::currentDate();
    DiagnosticReport const report;
    // The creation date may be cut to whole seconds and so lie just before the time taken above.
    // Rounding that time down keeps the comparison true within the same second.
    EXPECT_GE(report.created, platform::Date { std::floor(before.secondsSinceReferenceDate) });
    EXPECT_EQ(report.app.version, "unknown");
    EXPECT_EQ(report.mac.model, "unknown");
    EXPECT_EQ(report.mac.memoryBytes, 0u);
    EXPECT_TRUE(report.app.isSceneOn);
    EXPECT_TRUE(report.macSettings.spacesPerDisplay);
    EXPECT_EQ(report.dock.position, "bottom");
    EXPECT_EQ(report.resources.thermalState, "nominal");
    DiagnosticReport::DockReading const reading;
    EXPECT_EQ(reading.display, 1);
    EXPECT_FALSE(reading.predictedRow || reading.predictedGlass || reading.measuredRow || reading.measuredGlass || reading.measuredItems);
    DiagnosticReport::Display const display;
    EXPECT_EQ(display.number, 1);
    EXPECT_EQ(display.scale, 1);
    EXPECT_FALSE(display.refreshRate);
}

TEST(DiagnosticReport, AnEmptyReportRendersAllThirteenSections)
{
    // The thirteen sections include "What happened", which has no == heading. The settings and the
    // scene are empty here but still take a line of their own, hence two blank lines after each of
    // those headings.
    EXPECT_EQ(emptyReport().text(Redactor {}),
        "Tavras problem report, 2025-03-01T09:30:00Z\n"
        "\n"
        "What happened:\n"
        "(not filled in)\n"
        "\n"
        "== App and Mac ==\n"
        "Tavras unknown (unknown), scene on\n"
        "macOS unknown, unknown, unknown\n"
        "Memory: unknown\n"
        "\n"
        "== Displays (0) ==\n"
        "\n"
        "== Dock ==\n"
        "Position bottom, icon size default, magnification default (default)\n"
        "Auto-hide off, delay default s, speed \u00d7default, recent apps default\n"
        "Modelled contents: 0 items, 0 dividers\n"
        "\n"
        "== Menu bar, Spaces, accessibility, appearance ==\n"
        "Menu bar hides itself: no, shown in full screen: default\n"
        "Displays have separate Spaces: yes\n"
        "Reduce transparency: no, reduce motion: no, increase contrast: no\n"
        "Appearance: light, accent multicolour\n"
        "\n"
        "== Permissions ==\n"
        "\n"
        "== Tavras settings ==\n"
        "\n"
        "\n"
        "== Active scene ==\n"
        "\n"
        "\n"
        "== Mac changes Tavras is holding (put back on quit) ==\n"
        "none\n"
        "\n"
        "== Resources now ==\n"
        "Tavras CPU unknown, memory unknown; WindowServer CPU unknown\n"
        "Low Power Mode no, on battery no, thermal state nominal\n"
        "\n"
        "== Problems shown in Tavras ==\n"
        "none\n"
        "\n"
        "== Crashes ==\n"
        "Crash reports on this Mac: 0\n"
        "\n"
        "== Recent log (0 lines) ==\n"
        "none in this run\n");
}

TEST(DiagnosticReport, PrintsAFilledReport)
{
    auto report = emptyReport();
    // White space around the note is trimmed, but the line break inside it must survive.
    report.note = "  \n Dock jumps\nafter sleep \n";
    report.app = { "2.1", "345", false };
    // 17 GB is no memory class of its own, so the report shows it as 18 GB.
    report.mac = { "15.3", "arm64", true, "Mac15,3", 17ull << 30 };
    // The second display tests rounding to one decimal: 2.25 becomes 2.3 and -1.25 becomes -1.3,
    // halves going away from zero. The position 0.04, -0.04 prints as 0, 0 with no minus sign. It
    // has no refresh rate, so that prints as unknown.
    report.displays = { { .number = 1, .width = 1512, .height = 982, .x = 0, .y = 0, .scale = 2, .refreshRate = 120, .hasNotch = true, .hasMenuBar = true, .hasDock = true },
        { .number = 2, .width = 2.25, .height = -1.25, .x = 0.04, .y = -0.04, .scale = 1, .showsFullScreenApp = true } };
    report.dock = { .iconSize = 48, .magnification = false, .magnifiedSize = 64.5, .position = "left", .autoHide = true, .autoHideDelay = 0, .autoHideSpeed = 0.5,
        .showsRecents = true, .itemCount = 12, .separatorCount = 1 };
    // Offsets are predicted minus measured, edge by edge. For display 1 the left edge gives 100 -
    // 99.94 = 0.06, shown as +0.1, and the right edge 700 - 701.94 = -1.94, shown as -1.9. The
    // glass top gives 64 - 62.05 = 1.95, shown as +2. Display 2 has a predicted row but no
    // predicted glass or icon size: it prints "no Dock here", yet its row offsets still appear.
    report.dockReadings = {
        { .display = 1, .predictedRow = DockRect { 100, 4, 600, 56 }, .predictedGlass = DockGlass { 96, 0, 608, 64, 16 }, .predictedIconSize = 48,
            .measuredRow = DockRect { 99.94, 4, 602, 56 }, .measuredItems = 12, .measuredSeparators = 1, .measuredGlass = DockGlass { 96, 0.05, 608, 62 },
            .glassSource = "measured" },
        { .display = 2, .predictedRow = DockRect { 0, 0, 10, 10 }, .measuredRow = DockRect { 2, 0, 10, 10 } },
    };
    report.dockMeasurementNote = "from the window list";
    report.macSettings = { .menuBarAutoHide = true, .menuBarInFullScreen = false, .spacesPerDisplay = false, .reduceMotion = true, .darkMode = true,
        .autoAppearance = true, .accentColor = 4 };
    report.permissions = { { "Accessibility", "granted" }, { "Automation", "asked" } };
    report.settingsJSON = "{\n  \"a\" : 1\n}";
    report.systemChanges = { "Dock hidden" };
    // Memory counts in units of 1024 * 1024 bytes: 157,286,400 / 1,048,576 = 150 MB. The CPU value
    // 3.25 rounds to 3.3.
    report.resources = { .tavrasCPU = 3.25, .tavrasMemoryBytes = 157'286'400, .windowServerCPU = 12, .lowPowerMode = true, .thermalState = "fair" };
    report.crashCount = 2;
    report.latestCrash = CrashSummary { .date = "2025-02-28", .appVersion = "2.0", .osVersion = "15.2", .exception = "EXC_CRASH (SIGABRT)", .frames = { "T  a", "T  b" } };
    report.logLines = { "one", "two" };

    auto const text = report.text(Redactor {});
    for (auto const* line : {
             "Dock jumps",
             "after sleep",
             "Tavras 2.1 (345), scene paused",
             "macOS 15.3, arm64 under Rosetta, Mac15,3",
             "Memory: 18 GB",
             "== Displays (2) ==",
             "Display 1: 1512\u00d7982 pt at 2x, 120 Hz, at (0, 0), notch, menu bar, Dock, full-screen app: no",
             "Display 2: 2.3\u00d7-1.3 pt at 1x, refresh unknown, at (0, 0), full-screen app: yes",
             "Position left, icon size 48, magnification no (64.5)",
             "Auto-hide on, delay 0 s, speed \u00d70.5, recent apps yes",
             "Modelled contents: 12 items, 1 dividers",
             "Display 1:",
             "  predicted row   x 100 y 4 w 600 h 56, icons 48 pt",
             "  predicted glass x 96 y 0 w 608 h 64, corner 16",
             "  measured row    x 99.9 y 4 w 602 h 56, 12 items, 1 dividers",
             "  row off by      left +0.1, bottom 0, right -1.9, top 0",
             "  measured glass  x 96 y 0.1 w 608 h 62",
             "  glass off by    left 0, bottom -0.1, right 0, top +2",
             "  glass drawn from measured",
             "Display 2:",
             "  predicted: no Dock here",
             "  measured row    x 2 y 0 w 10 h 10, items unknown",
             "  row off by      left -2, bottom 0, right -2, top 0",
             "Measured: from the window list",
             "Menu bar hides itself: yes, shown in full screen: no",
             "Displays have separate Spaces: no",
             "Reduce transparency: no, reduce motion: yes, increase contrast: no",
             "Appearance: dark (auto), accent blue (4)",
             "Accessibility: granted",
             "Automation: asked",
             "  \"a\" : 1",
             "Dock hidden",
             "Tavras CPU 3.3 %, memory 150 MB; WindowServer CPU 12 %",
             "Low Power Mode yes, on battery no, thermal state fair",
             "Crash reports on this Mac: 2",
             "Latest: 2025-02-28, Tavras 2.0, 15.2",
             "Exception: EXC_CRASH (SIGABRT)",
             "  0  T  a",
             "  1  T  b",
             "== Recent log (2 lines) ==",
         }) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(hasLine(text, line)) << text;
    }
    // The line checks above ignore order, so these two searches pin what adjoins what: the trimmed
    // note sits between its heading and one blank line, and the measured row directly follows the
    // missing prediction.
    EXPECT_NE(text.find("What happened:\nDock jumps\nafter sleep\n\n== App and Mac"), std::string::npos);
    EXPECT_NE(text.find("Display 2:\n  predicted: no Dock here\n  measured row"), std::string::npos);
}

TEST(DiagnosticReport, NumberOffsetAndAccentForms)
{
    struct Case {
        double width;
        double offset;
        char const* widthText;
        char const* offsetText;
    };
    // Offsets carry a plus sign that sizes don't. It follows the unrounded value: 0.06 and 0.05
    // both print as 0.1, but only 0.06 gets the plus. An offset of -0.04 prints as plain 0, and a
    // width that isn't a number prints as nan instead of breaking the line.
    for (auto const& c : std::vector<Case> {
             { 2.0, 0.06, "2", "+0.1" },
             { 2.25, 0.05, "2.3", "0.1" },
             { -1.25, -2, "-1.3", "-2" },
             { 0.04, 0, "0", "0" },
             { 1512.0, -0.04, "1512", "0" },
             { std::nan(""), 0.5, "nan", "+0.5" },
         }) {
        SCOPED_TRACE(c.widthText);
        auto report = emptyReport();
        report.displays = { DiagnosticReport::Display { .width = c.width } };
        // Both rectangles have no size and the measured one lies at the origin, so the left and
        // right edges are off by the same amount and the expected text appears twice.
        report.dockReadings = { DiagnosticReport::DockReading { .predictedRow = DockRect { c.offset, 0, 0, 0 }, .measuredRow = DockRect {} } };
        auto const text = report.text(Redactor {});
        EXPECT_TRUE(hasLine(text, std::string("Display 1: ") + c.widthText + "\u00d70 pt at 1x, refresh unknown, at (0, 0), full-screen app: no")) << text;
        EXPECT_TRUE(hasLine(text, std::string("  row off by      left ") + c.offsetText + ", bottom 0, right " + c.offsetText + ", top 0")) << text;
    }
    // Known accent numbers print a name with the number behind it, and numbers outside the known
    // ones print as other, so an unfamiliar value still reaches the reader. With no number set,
    // the report says multicolour, as the empty report shows.
    for (auto const& [accent, name] : std::vector<std::pair<std::int64_t, char const*>> { { -1, "graphite (-1)" }, { 0, "red (0)" }, { 6, "pink (6)" }, { 9, "other (9)" }, { -2, "other (-2)" } }) {
        auto report = emptyReport();
        report.macSettings.accentColor = accent;
        EXPECT_TRUE(hasLine(report.text(Redactor {}), std::string("Appearance: light, accent ") + name)) << name;
    }
}

TEST(DiagnosticReport, CrashSectionByWhatIsKnown)
{
    struct Case {
        std::int64_t count;
        std::optional<CrashSummary> latest;
        char const* section;
    };
    // With reports counted but no summary, the section says that the latest couldn't be read; with
    // a count of zero it leaves out the Latest line. A summary with no fields set fills each gap
    // with a placeholder. Each expected text ends in a blank line, which proves that nothing more,
    // such as a frame list, follows.
    for (auto const& c : std::vector<Case> {
             { 3, std::nullopt, "== Crashes ==\nCrash reports on this Mac: 3\nLatest: couldn't be read\n\n" },
             { 0, std::nullopt, "== Crashes ==\nCrash reports on this Mac: 0\n\n" },
             { 1, CrashSummary {}, "== Crashes ==\nCrash reports on this Mac: 1\nLatest: date unknown, Tavras ?, ?\nException: unknown\n\n" },
         }) {
        SCOPED_TRACE(c.section);
        auto report = emptyReport();
        report.crashCount = c.count;
        report.latestCrash = c.latest;
        EXPECT_NE(report.text(Redactor {}).find(c.section), std::string::npos);
    }
}

TEST(DiagnosticReport, SummaryCountsAndMemoryClasses)
{
    auto report = emptyReport();
    report.displays = { {} };
    report.crashCount = 1;
    report.logLines = { "x" };
    auto const summary = report.summary(Redactor {});
    // Stops the test if a row is missing, since the later calls to detail index into the rows
    // directly.
    ASSERT_EQ(summary.size(), 8u);
    // Displays and crash reports switch between singular and plural, but the log count always
    // reads "log lines", even for one.
    EXPECT_EQ(summary, (std::vector<DiagnosticReport::SummaryLine> {
                           { "Tavras", "Version unknown" },
                           { "Mac", "macOS unknown, unknown, unknown memory" },
                           { "Screens", "1 display: sizes and positions, no pictures" },
                           { "Dock and Mac settings", "Dock size and position, appearance, accessibility, permissions" },
                           { "Tavras settings", "Your settings and current scene, with names and files removed" },
                           { "Mac changes", "None held right now" },
                           { "Speed", "Tavras' CPU and memory use right now" },
                           { "Errors", "0 shown in Tavras, 1 crash report, 1 log lines" },
                       }));
    EXPECT_TRUE(hasLine(report.text(Redactor {}), "== Recent log (1 lines) =="));

    // Changing the counts on the same report moves each wording to its other form: two displays,
    // two held settings, no crash reports.
    report.displays.push_back({});
    report.systemChanges = { "a", "b" };
    report.problems = { "p" };
    report.crashCount = 0;
    EXPECT_EQ(detail(report, 2), "2 displays: sizes and positions, no pictures");
    EXPECT_EQ(detail(report, 5), "2 settings Tavras will put back");
    EXPECT_EQ(detail(report, 7), "1 shown in Tavras, 0 crash reports, 1 log lines");
    report.systemChanges = { "a" };
    EXPECT_EQ(detail(report, 5), "1 setting Tavras will put back");

    // Memory is rounded up to a size class, so the exact amount isn't shown: 17 GB gives 18 GB,
    // 300 GB gives 512 GB, and a single byte gives the smallest class here, 4 GB. An exact class
    // such as 256 GB stays as it is, and zero means unknown.
    for (auto const& [bytes, bucket] : std::vector<std::pair<std::uint64_t, char const*>> {
             { 8ull << 30, "8 GB" }, { 17ull << 30, "18 GB" }, { 300ull << 30, "512 GB" }, { 256ull << 30, "256 GB" }, { 1, "4 GB" }, { 0, "unknown" } }) {
        report.mac.memoryBytes = bytes;
        EXPECT_EQ(detail(report, 1), std::string("macOS unknown, unknown, ") + bucket + " memory");
    }
}

// Personal details planted anywhere in the record leave neither the text,
// nor the summary, nor the upload payload.
TEST(DiagnosticReport, PlantedDetailsNeverLeave)
{
    // Only the home folder, one full name and one computer name are given to the redactor. The
    // mail address, network addresses, identifier, coordinates and token planted below aren't
    // among them, so they have to be found by their form.
    Redactor const redactor { { .homeDirectory = "/Users/annlee", .userNames = { "Ann Lee" }, .hostNames = { "Anns-MacBook" } } };
    auto report = emptyReport();
    report.note = "Ann Lee here, mail ann.lee@example.com, file /Users/annlee/Desktop/secret.png\nAnns-MacBook at 192.168.1.20 / fe80::1c2:3";
    // The computer name and a lone first name go into fields that normally hold system facts, to
    // show that these fields pass through the redactor too.
    report.mac.model = "Anns-MacBook";
    report.mac.osVersion = "15.3 Ann";
    report.problems = { "Widget 0F3C2A1B-1234-4ABC-9DEF-0123456789AB failed at 52.5200, 13.4050" };
    report.logLines = { "wifi a4:83:e7:12:34:56 token ghp1234567890abcdefghijklmn" };
    report.settingsJSON = "{\"folder\" : \"/Users/annlee/Pictures/Beach\"}";
    auto const text = report.text(redactor);
    std::string summary;
    auto const lines = report.summary(redactor);
    // Joins the rows into one text, so that the same search and the line check below work on the
    // summary as well.
    for (auto const& [title, detail] : lines)
        summary += title + ": " + detail + "\n";
    // The rows and the text are already redacted at this point, but the note is handed over raw,
    // so the payload has to redact it itself.
    auto const payload = ReportServer::encode(ReportServer::payload(report, lines, report.note, text, redactor));
    // Searches for fragments, not whole values, so a half-removed name, path or address also
    // fails. The search is case-sensitive, which is why both Ann and annlee are listed.
    for (auto const* planted : { "Ann", "Lee", "annlee", "example.com", "secret", "Beach", "MacBook", "192.168", "fe80", "0F3C2A1B", "52.52", "a4:83", "ghp123" }) {
        SCOPED_TRACE(planted);
        EXPECT_EQ(text.find(planted), std::string::npos) << text;
        EXPECT_EQ(summary.find(planted), std::string::npos) << summary;
        EXPECT_EQ(payload.find(planted), std::string::npos) << payload;
    }
    // Absence alone would also pass if the fields were simply dropped. This line shows that
    // placeholders take their place and that the harmless 15.3 beside the name is kept.
    EXPECT_TRUE(hasLine(summary, "Mac: macOS 15.3 <name>, <computer name>, unknown memory"));
}
