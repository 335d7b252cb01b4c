// Draws whole-display widget layouts to PNGs under the build folder, to be
// looked at after changing the grid or the free arrangement:
// build/widget-layouts/*.png. Grid widgets are blue (lighter when larger),
// free widgets orange, avoided rectangles red, a dragged widget white
// before and yellow after its snap, with its guides in green.
#include "TavraKit/Widgets/WidgetArrange.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/ImageSource.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavras;
using enum WidgetSize;
using Request = WidgetGrid::Request;

namespace {

struct Scene {
    char const* name;
    DockRect area;
    std::vector<Request> requests;
    std::vector<DockRect> avoiding;
};

// A widget dragged just past one gap right of another and a little low.
DockRect draggedBeside(DockRect const& frame)
{
    return { frame.maxX() + 16 + 5, frame.minY - 3, 150, 150 };
}

platform::Rect rect(DockRect const& r)
{
    return { r.minX, r.minY, r.width, r.height };
}

platform::GraphicsColor sizeColor(WidgetSize size)
{
    double const shade = 0.35 + 0.15 * static_cast<int>(size);
    return { 0.15, shade, 0.9, 0.85 };
}

Scene desk()
{
    Scene scene { "desk-1440x900", { 0, 0, 1440, 900 }, {}, { { 1290, 200, 126, 676 }, { 560, 0, 300, 110 } } };
    for (auto size : { small, medium, large, extraLarge, small, medium })
        scene.requests.push_back(Request::make("grid-" + std::to_string(scene.requests.size()), size));
    scene.requests.push_back(Request::make("grid-near-top-right", medium, platform::Point { 900, 860 }));
    // Four widgets dropped on one spot, and one dropped half onto the avoided column.
    for (auto size : { small, medium, small, small })
        scene.requests.push_back(Request::make("free-" + std::to_string(scene.requests.size()), size, platform::Point { 1000, 260 }, true));
    scene.requests.push_back(Request::make("free-on-avoided", small, platform::Point { 1250, 700 }, true));
    return scene;
}

Scene wide()
{
    Scene scene { "wide-5120x2880", { 0, 0, 5120, 2880 }, {}, { { 4900, 300, 196, 2556 }, { 2200, 0, 720, 140 }, { 1800, 1200, 500, 400 } } };
    WidgetSize const sizes[] { small, medium, large, extraLarge, small, medium, small };
    for (int i = 0; i < 35; ++i)
        scene.requests.push_back(Request::make("grid-" + std::to_string(i), sizes[i % 7]));
    // Free widgets in clusters: each cluster dropped onto one spot.
    platform::Point const spots[] { { 2600, 2000 }, { 3600, 1500 }, { 1000, 800 }, { 4400, 2600 }, { 2000, 1500 } };
    for (int i = 0; i < 35; ++i)
        scene.requests.push_back(Request::make("free-" + std::to_string(i), sizes[(i * 3) % 7], spots[i % 5], true));
    return scene;
}

void writePNG(platform::DrawingContext const& context, std::string const& name)
{
    auto const folder = std::filesystem::path(TAVRAS_BUILD_DIR) / "widget-layouts";
    std::filesystem::create_directories(folder);
    auto encoded = platform::encodePNG(*context.makeImage());
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    std::ofstream(folder / (name + ".png"), std::ios::binary) << std::get<std::string>(encoded);
}

void draw(Scene const& scene, WidgetGrid::Frames const& frames, DockRect const& dragged, WidgetArrange::Snapped const& snapped)
{
    auto context = platform::DrawingContext::bitmap(static_cast<int>(scene.area.width), static_cast<int>(scene.area.height), true);
    ASSERT_TRUE(context);
    // Lines as thick on the large display as on the small one once scaled down.
    double const line = scene.area.width / 1440;
    context->setFillColor({ 0.08, 0.09, 0.12, 1 });
    context->fill(rect(scene.area));

    WidgetGrid const grid { scene.area };
    context->setStrokeColor({ 1, 1, 1, 0.12 });
    context->setLineWidth(line);
    for (auto cell : grid.cells(small))
        context->stroke(platform::Path::rect(rect(grid.frame(cell, small))));

    for (auto const& avoided : scene.avoiding) {
        context->setFillColor({ 0.9, 0.15, 0.15, 0.35 });
        context->fill(rect(avoided));
        context->setStrokeColor({ 1, 0.3, 0.3, 1 });
        context->setLineWidth(3 * line);
        context->stroke(platform::Path::rect(rect(avoided)));
    }
    for (auto const& request : scene.requests) {
        auto const& frame = frames.at(request.id);
        context->setFillColor(request.isFree ? platform::GraphicsColor { 0.95, 0.55, 0.1, 0.85 } : sizeColor(request.size));
        context->fill(platform::Path::roundedRect(rect(frame), 20, 20));
        context->setStrokeColor({ 1, 1, 1, 0.8 });
        context->setLineWidth(2 * line);
        context->stroke(platform::Path::roundedRect(rect(frame), 20, 20));
        if (request.topLeft) {
            // Where the widget was dropped: a dot at its wanted top-left corner.
            context->setFillColor({ 1, 1, 1, 1 });
            context->fill(platform::Path::ellipse({ request.topLeft->x - 5 * line, request.topLeft->y - 5 * line, 10 * line, 10 * line }));
        }
    }
    context->setStrokeColor({ 1, 1, 1, 0.9 });
    context->setLineWidth(2 * line);
    context->stroke(platform::Path::rect(rect(dragged)));
    context->setStrokeColor({ 1, 0.9, 0.1, 1 });
    context->setLineWidth(4 * line);
    context->stroke(platform::Path::rect(rect(snapped.frame)));
    context->setStrokeColor({ 0.2, 1, 0.4, 1 });
    context->setLineWidth(2 * line);
    for (auto const& guide : snapped.guides) {
        platform::Path line;
        line.moveTo(guide.isVertical ? platform::Point { guide.position, guide.from } : platform::Point { guide.from, guide.position });
        line.lineTo(guide.isVertical ? platform::Point { guide.position, guide.to } : platform::Point { guide.to, guide.position });
        context->stroke(line);
    }
    writePNG(*context, scene.name);
}

}

TEST(WidgetLayoutPictures, WholeDisplays)
{
    for (auto const& scene : { desk(), wide() }) {
        SCOPED_TRACE(scene.name);
        WidgetGrid const grid { scene.area };
        auto const frames = grid.layout(scene.requests, scene.avoiding);
        ASSERT_EQ(frames.size(), scene.requests.size());

        // There is room on both displays: nothing overlaps, nothing leaves the
        // margins, and free widgets keep to the nearest free spot.
        DockRect const inner { scene.area.minX + 24, scene.area.minY + 24, scene.area.width - 48, scene.area.height - 48 };
        for (auto const& [id, frame] : frames) {
            SCOPED_TRACE(id);
            EXPECT_GE(frame.minX, inner.minX);
            EXPECT_GE(frame.minY, inner.minY);
            EXPECT_LE(frame.maxX(), inner.maxX());
            EXPECT_LE(frame.maxY(), inner.maxY());
            for (auto const& avoided : scene.avoiding)
                EXPECT_FALSE(frame.overlaps(avoided));
            for (auto const& [otherID, other] : frames) {
                if (otherID != id) {
                    EXPECT_FALSE(frame.overlaps(other)) << otherID;
                }
            }
        }

        std::vector<DockRect> others;
        for (auto const& [id, frame] : frames)
            others.push_back(frame);
        auto const& beside = frames.at("grid-0");
        auto const dragged = draggedBeside(beside);
        auto const snapped = WidgetArrange::snap(dragged, others, scene.area);
        EXPECT_EQ(snapped.frame.minX, beside.maxX() + 16);
        EXPECT_FALSE(snapped.guides.empty());
        draw(scene, frames, dragged, snapped);
    }
}
