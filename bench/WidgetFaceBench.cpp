/*
 * Measures building the face and the Dock tile of seventy widgets from one shared data snapshot.
 * The snapshot and the widget list are made first, outside the measured work, and are only read by
 * it. Both are built from fixed values, so each run gets the same input. The work goes to
 * measureAgainstFrame along with a frame size of 2880 × 1800.
 */
#include "FrameReference.hpp"
#include "Platform/Calendar.hpp"
#include "TavraKit/Widgets/DockWidgetTile.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetFace.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace tavras;

namespace {

// One snapshot with every reading present, so each kind builds its full face.
WidgetData snapshot()
{
    auto const calendar = platform::Calendar::gregorian("Europe/Berlin", "en_GB");
    // A fixed moment instead of the clock; the countdowns, the focus timer's end and the playback
    // position are all set from it.
    auto const now = calendar.date({ 2026, 12, 16, 21, 42, 0, {} });
    SystemReadings readings;
    std::vector<double> wave;
    // Stays between 0.10 and 0.60. Dividing by 4.0 keeps the fraction, so the 40 samples run from
    // 0 to 9.75 radians, about one and a half waves.
    for (int i = 0; i < 40; ++i)
        wave.push_back(0.35 + 0.25 * std::sin(i / 4.0));
    readings.cpu = StatHistory::make(40, wave);
    readings.gpu = StatHistory::make(40, wave);
    readings.download = StatHistory::make(40, wave);
    readings.memory = MemoryReading { 9'400'000'000, 16'000'000'000, MemoryReading::Pressure::normal };
    readings.battery = BatteryReading::make(0.64, false, false, 185);
    readings.diskFree = 125'000'000'000;
    readings.diskTotal = 500'000'000'000;
    AppEnergy app;
    app.id = app.name = "Browser";
    app.cpu = 0.6;
    app.watts = 3.4;
    readings.energyApps = std::vector(8, app);
    std::vector<Countdown> countdowns;
    // Three days apart: the first falls on now itself, the last 27 days later.
    for (int i = 0; i < 10; ++i)
        countdowns.push_back({ std::to_string(i), "Countdown " + std::to_string(i), now.adding(i * 3 * 86400.0) });
    NowPlayingTrack track;
    track.title = "Song";
    track.artist = "Band";
    track.isPlaying = true;
    track.durationSeconds = 200;
    track.position = PlaybackPosition { 60, now };
    return WidgetData::make(now, calendar, platform::Locale::named("en_GB"), readings, true, 8, countdowns,
        FocusInfo { FocusTimer::Phase::work, 600, 1, 4, false, now.adding(600) },
        { "Asia/Tokyo", "America/New_York", "Asia/Kolkata", "Europe/London", "Australia/Sydney", "Europe/Paris" },
        ClockWeather { "4°", "Rain", "rain" }, "Berlin", std::nullopt, NowPlayingState { track, true, true, MusicPlayer::music });
}

std::vector<WidgetInstance> seventyWidgets()
{
    std::vector<WidgetInstance> widgets;
    auto const kinds = platform::allCases<WidgetKind>();
    for (int i = 0; i < 70; ++i) {
        // Kinds repeat in turn, while the size index moves on after every 18 widgets: 0 to 17 ask
        // for index 0, 18 to 35 for index 1, and 54 to 69 for index 3, wrapped to the sizes the
        // kind has. Neither list may be empty, as the remainder would divide by zero.
        auto const kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        auto const& sizes = tavras::sizes(kind);
        widgets.push_back(WidgetInstance::make(std::to_string(i), kind, sizes[static_cast<std::size_t>(i / 18) % sizes.size()], std::nullopt,
            std::nullopt, std::nullopt, "Milk\nEggs", i % 2 ? WidgetPlace::dockRow() : WidgetPlace::desktop()));
    }
    return widgets;
}

void facesAndTilesForSeventy(benchmark::State& state)
{
    auto const data = snapshot();
    auto const widgets = seventyWidgets();
    bench::measureAgainstFrame(state, 2880, 1800, [&](std::int64_t) {
        for (auto const& widget : widgets) {
            // Both forms are built whatever the widget's place, so one round makes 140 objects.
            benchmark::DoNotOptimize(WidgetFace::make(widget, data));
            benchmark::DoNotOptimize(DockWidgetTile::make(widget, data));
        }
    });
}

}

BENCHMARK(facesAndTilesForSeventy)->Unit(benchmark::kMillisecond);
