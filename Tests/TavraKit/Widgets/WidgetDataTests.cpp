/*
 * Covers the starting values of the widget data, its equality, and how a face settles on a design
 * and compares its body. The helper builds the same snapshot on each call, so a test can change
 * one field of a second copy and put the resulting inequality down to that field.
 */
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetFace.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

WidgetData snapshot()
{
    return WidgetData::make({}, platform::Calendar::gregorian("Europe/Berlin", "en_GB"), platform::Locale::named("en_GB"), SystemReadings {}, true, 8, {},
        std::nullopt, { "Asia/Tokyo" }, std::nullopt, std::nullopt, std::nullopt, NowPlayingState {});
}

}

TEST(WidgetData, DefaultsAndEquality)
{
    SystemReadings const readings;
    EXPECT_EQ(readings.cpu, StatHistory::make(40));
    EXPECT_EQ(readings.upload.capacity(), 40);
    EXPECT_TRUE(readings.download.values().empty());
    EXPECT_FALSE(readings.gpu || readings.memory || readings.battery || readings.diskFree || readings.diskTotal || readings.energyApps);
    EXPECT_EQ(readings.downPerSecond, 0);
    EXPECT_TRUE(readings.downloadReported);

    auto const a = snapshot();
    EXPECT_EQ(a.focusTimer, (FocusTimerSettings { 25, 5, 15, 4 }));
    auto b = snapshot();
    EXPECT_EQ(a, b);
    b.uses24Hour = false;
    EXPECT_NE(a, b);
    b = snapshot();
    // The fw=sun keyword changes only the first weekday of the locale, so equality has to reach
    // into the calendar's own settings.
    b.calendar = b.calendar.withLocale("en_GB@fw=sun");
    EXPECT_NE(a, b);
    b = snapshot();
    b.readings.cpu = b.readings.cpu.appending(0.5);
    EXPECT_NE(a, b);
}

TEST(WidgetFace, DesignsFitTheKindAndBodiesCompareByCase)
{
    auto const face = [](std::optional<WidgetDesign> design) {
        return WidgetFace::make(WidgetKind::network, WidgetSize::medium, design, "Network", "network", widgetface::Prompt { "Measuring…" }, true);
    };
    // A network face does not keep the gauge design: it falls back to chart, the same result as
    // asking for no design.
    EXPECT_EQ(face(WidgetDesign::gauge).design, WidgetDesign::chart);
    EXPECT_EQ(face(std::nullopt).design, WidgetDesign::chart);
    EXPECT_EQ(face(WidgetDesign::number).design, WidgetDesign::number);
    EXPECT_EQ(face(WidgetDesign::number).size, WidgetSize::medium);
    EXPECT_EQ(face(std::nullopt).action, std::nullopt);

    // Both bodies hold the same string, so only the variant's alternative can tell them apart.
    WidgetFace::Body const text = widgetface::Text { "Hello" };
    WidgetFace::Body const note = widgetface::Note { "Hello" };
    EXPECT_NE(text, note);
    EXPECT_EQ(text, WidgetFace::Body(widgetface::Text { "Hello" }));
    // A missing history and an empty one are different values.
    EXPECT_NE(WidgetFace::Body(widgetface::StatBody { { "42%", 0.42, "CPU", std::nullopt, std::nullopt } }),
        WidgetFace::Body(widgetface::StatBody { { "42%", 0.42, "CPU", std::nullopt, std::vector<double> {} } }));
}
