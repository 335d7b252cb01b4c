// Faces built from one snapshot by kind, size and design, painted to sheets
// under the build folder for a person to look at.
#include "TestSupport/FacePainter.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

namespace {

// Fills nearly every input of the widget data so that each kind has something to show. Date, zone
// and locale are fixed, which keeps the painted sheets independent of the machine's clock and
// settings.
WidgetData fullSnapshot()
{
    auto const berlin = platform::Calendar::gregorian("Europe/Berlin", "en_GB");
    auto const now = berlin.date({ 2026, 12, 16, 21, 42, 0, {} });
    SystemReadings readings;
    std::vector<double> wave;
    // The sine keeps the samples between 0.10 and 0.60, so the graph moves visibly without
    // touching either edge.
    for (int i = 0; i < 40; ++i)
        wave.push_back(0.35 + 0.25 * std::sin(i / 4.0));
    readings.cpu = StatHistory::make(40, wave);
    readings.gpu = StatHistory::make(40, { 0.1, 0.2, 0.15 });
    readings.memory = MemoryReading { 9'400'000'000, 16'000'000'000, MemoryReading::Pressure::warning };
    readings.battery = BatteryReading::make(0.64, false, false, 185);
    readings.downPerSecond = 2'500'000;
    readings.upPerSecond = 180'000;
    readings.download = StatHistory::make(40, wave);
    readings.diskFree = 125'000'000'000;
    readings.diskTotal = 500'000'000'000;
    AppEnergy browser;
    browser.id = browser.name = "Browser";
    browser.cpu = 0.62;
    browser.watts = 3.4;
    AppEnergy music;
    music.id = music.name = "Music";
    music.cpu = 0.08;
    // The two apps are repeated to make a list of four, so ids are not unique here.
    readings.energyApps = std::vector { browser, music, browser, music };
    // Deliberately out of date order: 9, 23 and then 1 day ahead.
    std::vector<Countdown> countdowns { { "1", "Winter holiday", now.adding(9 * 86400.0) }, { "2", "Concert", now.adding(23 * 86400.0) },
        { "3", "Dentist", now.adding(86400.0) } };
    // The 1110 seconds (18.5 minutes) and the date that far after now describe the same moment;
    // change them together.
    FocusInfo focus { FocusTimer::Phase::work, 1110, 2, 4, false, now.adding(1110) };
    NowPlayingTrack track;
    track.player = MusicPlayer::spotify;
    track.title = "Northern Lights (Live)";
    track.artist = "The Aurora Band";
    track.isPlaying = true;
    track.durationSeconds = 213;
    // The position is tied to now, so the track stands at 81 of its 213 seconds at the moment of
    // the snapshot.
    track.position = PlaybackPosition { 81, now };
    auto data = WidgetData::make(now, berlin, platform::Locale::named("en_GB"), readings, true, 8, countdowns, focus,
        { "Asia/Tokyo", "America/New_York", "Asia/Kolkata", "Europe/London", "Australia/Sydney" },
        ClockWeather { "4°", "Light rain showers", "lightrainshowers_night" }, "Berlin", std::nullopt, NowPlayingState { track, true, true, MusicPlayer::spotify });
    return data;
}

// Takes moment, calendar and locale from the full snapshot, so the empty faces differ from the
// full ones by their missing data and not by the date shown.
WidgetData emptySnapshot()
{
    auto const full = fullSnapshot();
    return WidgetData::make(full.now, full.calendar, full.locale, SystemReadings {}, false, 8, {}, std::nullopt, {}, std::nullopt, std::nullopt,
        std::nullopt, NowPlayingState {});
}

// Paints the rows to one sheet and stores it as a PNG. A failed ASSERT leaves only this function,
// so the sheets after it are still written.
void writeSheet(std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> const& rows, char const* name)
{
    auto const sheet = test::faceSheet(rows, 1);
    ASSERT_TRUE(sheet);
    auto const png = platform::encodePNG(*sheet);
    // The encoder returns a variant; std::get below would throw if it did not hold the string of
    // bytes.
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    platform::writeAtomically(std::filesystem::path(TAVRAS_BUILD_DIR) / name, std::get<std::string>(png));
}

}

// Walks all widget kinds once and collects three sheets: a row of sizes per kind, a row of designs
// per kind, and the empty faces in rows of six. Nothing compares the pictures; the test fails only
// if a sheet can't be painted or encoded.
TEST(BuiltFaceSheetPicture, EveryKindAtEverySizeAndDesign)
{
    auto const data = fullSnapshot();
    auto const empty = emptySnapshot();
    WidgetStyle dark;
    dark.appearance = WidgetStyle::Appearance::dark;
    WidgetStyle light;
    light.card = WidgetStyle::Card::solid;
    light.appearance = WidgetStyle::Appearance::light;
    light.tint = RGBAColor { 90, 110, 150, 255 };

    std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> sizes;
    std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> designs;
    std::vector<std::vector<std::pair<WidgetFace, WidgetStyle>>> states;
    std::vector<std::pair<WidgetFace, WidgetStyle>> idleRow;
    for (auto kind : platform::allCases<WidgetKind>()) {
        std::vector<std::pair<WidgetFace, WidgetStyle>> row;
        // The namespace is needed because the local vector named sizes hides the function; the
        // same holds for designs below.
        for (auto size : tavras::sizes(kind))
            row.emplace_back(WidgetFace::make(kind, size, std::nullopt, data), dark);
        sizes.push_back(std::move(row));
        std::vector<std::pair<WidgetFace, WidgetStyle>> designRow;
        // Designs are shown at the kind's second size, or at its only one. The list must hold at
        // least one size for the index 0 to be valid.
        auto const size = tavras::sizes(kind).size() > 1 ? tavras::sizes(kind)[1] : tavras::sizes(kind)[0];
        for (auto design : tavras::designs(kind))
            designRow.emplace_back(WidgetFace::make(kind, size, design, data), light);
        designs.push_back(std::move(designRow));
        auto const emptyFace = WidgetFace::make(kind, defaultSize(kind), std::nullopt, empty);
        idleRow.emplace_back(emptyFace, dark);
        if (idleRow.size() == 6) {
            states.push_back(std::move(idleRow));
            // A moved-from vector is valid but its content is unspecified; clearing it guarantees
            // that the next row starts empty.
            idleRow.clear();
        }
    }
    // Writes out the last row when the number of kinds is not a multiple of six.
    if (!idleRow.empty())
        states.push_back(std::move(idleRow));
    writeSheet(sizes, "widget-faces-sizes.png");
    writeSheet(designs, "widget-faces-designs.png");
    writeSheet(states, "widget-faces-empty.png");
}
