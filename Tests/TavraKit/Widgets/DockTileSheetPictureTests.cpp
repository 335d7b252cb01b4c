// The Dock widget tiles of every kind at every size from one snapshot,
// drawn to build/dock-widget-tiles.png for a person to look at.
#include "Platform/Calendar.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "Platform/TextLayout.hpp"
#include "TavraKit/Widgets/DockRowWidgets.hpp"
#include "TavraKit/Widgets/DockWidgetTile.hpp"
#include "TavraKit/Widgets/NowPlayingLayout.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetInstance.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;

namespace {

constexpr double unit = 60;
constexpr double gap = 8;

// Sheet coordinates are y-up; a tile is laid out from its top-left corner.
struct TileDrawing {
    platform::DrawingContext& context;
    double sheetHeight;
    double left, top, width;

    platform::Point at(double x, double y) const { return { left + x, sheetHeight - top - y }; }
    void text(std::string const& line, double x, double baseline, double size, double alpha, platform::FontWeight weight = platform::FontWeight::regular)
    {
        platform::TextStyle style { { "sans-serif", size, weight }, 0, width - x - 6, platform::Ellipsis::end };
        context.setFillColor({ 1, 1, 1, alpha });
        context.drawText(line, style, at(x, baseline));
    }

    void draw(DockWidgetTile const& tile)
    {
        context.setFillColor({ 0.22, 0.25, 0.32, 1 });
        context.fill(platform::Path::roundedRect({ left, sheetHeight - top - unit, width, unit }, 12, 12));
        double x = 8;
        if (tile.showsSymbol()) {
            context.setStrokeColor({ 0.35, 0.7, 1, 1 });
            context.setLineWidth(1.5);
            auto const c = at(18, 30);
            context.stroke(platform::Path::ellipse({ c.x - 10, c.y - 10, 20, 20 }));
            text(tile.symbol.substr(0, std::min<std::size_t>(tile.symbol.find('.'), 4)), 10, 33, 7, 1);
            x = 34;
        }
        text(tile.text, x, 24, 15, 1, platform::FontWeight::semibold);
        if (auto const caption = tile.caption())
            text(*caption, x, 38, 9, 0.7);
        if (auto const detail = tile.shownDetail())
            text(*detail, x, 50, 9, 0.55);
        if (tile.fraction) {
            context.setFillColor({ 1, 1, 1, 0.15 });
            context.fill(platform::Rect { left + 8, sheetHeight - top - 56, width - 16, 3 });
            context.setFillColor({ 0.35, 0.7, 1, 1 });
            context.fill(platform::Rect { left + 8, sheetHeight - top - 56, (width - 16) * std::clamp(*tile.fraction, 0.0, 1.0), 3 });
        }
        if (tile.history.size() > 1 && width > unit) {
            double const peak = std::max(1.0, *std::max_element(tile.history.begin(), tile.history.end()));
            platform::Path line;
            for (std::size_t i = 0; i < tile.history.size(); ++i) {
                auto const p = at(width * 0.55 + (width * 0.4) * static_cast<double>(i) / static_cast<double>(tile.history.size() - 1),
                    46 - 36 * tile.history[i] / peak);
                i == 0 ? line.moveTo(p) : line.lineTo(p);
            }
            context.setStrokeColor({ 0.35, 0.7, 1, 1 });
            context.stroke(line);
        }
        if (tile.canControl) {
            for (auto const& button : NowPlayingLayout::tileButtons({ 0, 0, width, unit }, tile.isPlaying)) {
                if (width <= unit)
                    break;
                context.setStrokeColor({ 1, 1, 1, 0.6 });
                auto const c = at(button.x + button.side / 2, button.y + button.side / 2);
                context.stroke(platform::Path::ellipse({ c.x - button.side / 4, c.y - button.side / 4, button.side / 2, button.side / 2 }));
            }
        }
    }
};

}

TEST(DockTileSheetPicture, EveryKindAtEverySize)
{
    auto const berlin = platform::Calendar::gregorian("Europe/Berlin", "en_GB");
    auto const now = berlin.date({ 2026, 12, 16, 21, 42, 0, {} });
    SystemReadings readings;
    std::vector<double> wave;
    for (int i = 0; i < 40; ++i)
        wave.push_back(0.35 + 0.25 * std::sin(i / 4.0));
    readings.cpu = StatHistory::make(40, wave);
    readings.gpu = StatHistory::make(40, wave);
    readings.memory = MemoryReading { 9'400'000'000, 16'000'000'000, MemoryReading::Pressure::normal };
    readings.battery = BatteryReading::make(0.64, true, true);
    readings.downPerSecond = 2'500'000;
    readings.upPerSecond = 180'000;
    readings.diskFree = 125'000'000'000;
    readings.diskTotal = 500'000'000'000;
    AppEnergy app;
    app.id = app.name = "Browser";
    app.cpu = 0.6;
    app.watts = 3.4;
    readings.energyApps = std::vector { app };
    NowPlayingTrack track;
    track.title = "Northern Lights";
    track.artist = "The Aurora Band";
    track.isPlaying = true;
    auto const data = WidgetData::make(now, berlin, platform::Locale::named("en_GB"), readings, true, 8,
        { { "1", "Winter holiday", now.adding(9 * 86400.0) } }, FocusInfo { FocusTimer::Phase::work, 1110, 2, 4, false, now.adding(1110) },
        { "Asia/Tokyo" }, ClockWeather { "4°", "Rain", "rain" }, "Berlin", true, NowPlayingState { track, true, true, MusicPlayer::spotify });

    std::vector<std::vector<DockWidgetTile>> rows;
    for (auto kind : platform::allCases<WidgetKind>()) {
        std::vector<DockWidgetTile> row;
        for (auto size : tavras::sizes(kind))
            row.push_back(DockWidgetTile::make(WidgetInstance::make("t", kind, size, std::nullopt, std::nullopt, std::nullopt,
                                                   "Buy milk\nand eggs", WidgetPlace::dockRow()),
                data));
        rows.push_back(std::move(row));
    }
    double const sheetWidth = gap + 10 * (unit + gap) + 4 * gap;
    double const sheetHeight = gap + static_cast<double>(rows.size()) * (unit + gap);
    double const scale = 2;
    auto context = platform::DrawingContext::bitmap(static_cast<int>(sheetWidth * scale), static_cast<int>(sheetHeight * scale));
    ASSERT_TRUE(context);
    context->scale(scale, scale);
    context->setFillColor({ 0.1, 0.12, 0.17, 1 });
    context->fill(platform::Rect { 0, 0, sheetWidth, sheetHeight });
    double top = gap;
    for (auto const& row : rows) {
        double left = gap;
        for (auto const& tile : row) {
            double const width = DockRowWidgets::span(tile.size) * unit + (DockRowWidgets::span(tile.size) - 1) * gap;
            TileDrawing { *context, sheetHeight, left, top, width }.draw(tile);
            left += width + gap * 2;
        }
        top += unit + gap;
    }
    auto const png = platform::encodePNG(*context->makeImage(scale));
    ASSERT_TRUE(std::holds_alternative<std::string>(png));
    platform::writeAtomically(std::filesystem::path(TAVRAS_BUILD_DIR) / "dock-widget-tiles.png", std::get<std::string>(png));
}
