#include "FrameReference.hpp"
#include "TavraKit/SeededRandom.hpp"
#include "TavraKit/Widgets/WidgetArrange.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;
using Request = WidgetGrid::Request;

namespace {

constexpr int width = 5120;
constexpr int height = 2880;
DockRect const area { 0, 0, width, height };
std::vector<DockRect> const avoiding { { 4900, 300, 196, 2556 }, { 2200, 0, 720, 140 } };

std::string widgetID(int index)
{
    return std::to_string(index);
}

// A full store on one large display: half the widgets free where they were
// dropped, half on the grid, most of those at a remembered position.
std::vector<Request> fullDisplay()
{
    SeededRandom random(41);
    std::vector<Request> requests;
    for (int i = 0; i < 70; ++i) {
        auto const size = static_cast<WidgetSize>(random.next(4));
        platform::Point const point { random.doubleIn(0, width), random.doubleIn(0, height) };
        bool const free = i % 2 == 0;
        bool const positioned = free || i % 6 != 1;
        requests.push_back(Request::make(widgetID(i), size, positioned ? std::optional(point) : std::nullopt, free));
    }
    return requests;
}

void layoutSeventy(benchmark::State& state)
{
    auto const requests = fullDisplay();
    WidgetGrid const grid { area };
    bench::measureAgainstFrame(state, width, height, [&](std::int64_t) { benchmark::DoNotOptimize(grid.layout(requests, avoiding)); });
}

// The free arrangement's worst case: every widget dropped on one spot, so
// each new one searches around all the others.
void seventyOnOneSpot(benchmark::State& state)
{
    std::vector<Request> requests;
    for (int i = 0; i < 70; ++i)
        requests.push_back(Request::make(widgetID(i), WidgetSize::small, platform::Point { 2560, 1440 }, true));
    bench::measureAgainstFrame(state, width, height, [&](std::int64_t) { benchmark::DoNotOptimize(WidgetArrange::place(requests, area, avoiding)); });
}

}

BENCHMARK(layoutSeventy)->Unit(benchmark::kMillisecond);
BENCHMARK(seventyOnOneSpot)->Unit(benchmark::kMillisecond);
