/*
 * Checks the parts that follow a file drag: FileDragHold decides on each tick whether to look,
 * follow, wait or stop, FileDragSource tells real files from promised ones, and DropDragState
 * keeps the dragged files while drops are on. DropGlide supplies the frames of the zone's movement
 * and the shape of its body. The hold and the drag state carry over between calls, so the order of
 * the steps in those tests matters.
 */
#include "TavraKit/Moments/DropDragState.hpp"
#include "TavraKit/Moments/DropGlide.hpp"
#include "TavraKit/Moments/FileDragHold.hpp"
#include "TavraKit/Moments/FileDragSource.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

using namespace tavras;
using Step = FileDragHold::Step;

TEST(FileDragHold, Timelines)
{
    struct Tick {
        bool buttonDown;
        bool isDragging;
        double heldFor;
        Step step;
        bool looks;
        double interval;
    };
    struct Timeline {
        char const* name;
        // Calls gaveUp() before the first tick, so the timeline starts with looking already
        // switched off.
        bool gaveUpFirst;
        std::vector<Tick> ticks;
    };
    // Looking ends once the button has been held for 4 seconds without a drag, and it does not
    // resume: 3.0 after 4.0 still waits. A released button wins over isDragging. The interval is
    // 0.05 while looking or dragging and 0.25 otherwise.
    for (auto const& timeline : std::vector<Timeline> {
             { "held without a drag",
                 false,
                 {
                     { true, false, 0.1, Step::look, true, 0.05 },
                     { true, false, 3.9, Step::look, true, 0.05 },
                     { true, false, 3.999, Step::look, true, 0.05 },
                     { true, false, 4.0, Step::wait, false, 0.25 },
                     { true, false, 3.0, Step::wait, false, 0.25 },
                     { true, false, 9.0, Step::wait, false, 0.25 },
                     // A drag seen late is still followed, polled quickly.
                     { true, true, 9.5, Step::follow, false, 0.05 },
                     { false, true, 9.6, Step::released, false, 0.05 },
                     { false, false, 9.7, Step::released, false, 0.25 },
                 } },
             { "a drag at once",
                 false,
                 {
                     { true, true, 0.0, Step::follow, true, 0.05 },
                     { false, false, 0.2, Step::released, true, 0.05 },
                 } },
             { "gave up",
                 true,
                 {
                     { true, false, 0.0, Step::wait, false, 0.25 },
                     { true, true, 0.1, Step::follow, false, 0.05 },
                 } },
         }) {
        SCOPED_TRACE(timeline.name);
        // One hold serves the whole timeline, because each tick builds on the state the earlier
        // ones left.
        FileDragHold hold;
        if (timeline.gaveUpFirst)
            hold.gaveUp();
        for (auto const& tick : timeline.ticks) {
            SCOPED_TRACE(tick.heldFor);
            EXPECT_EQ(hold.tick(tick.buttonDown, tick.isDragging, tick.heldFor), tick.step);
            EXPECT_EQ(hold.looks, tick.looks);
            // Read after tick, since tick may have just switched looking off and so changed the
            // interval.
            EXPECT_EQ(hold.interval(tick.isDragging), tick.interval);
        }
    }
}

TEST(FileDragSource, KindsNamesAndFolder)
{
    // The promise types are passed in, so the test needs no system list.
    std::set<std::string> const promises { "com.apple.NSFilePromiseItemMetaData", "com.apple.pasteboard.promised-file-url" };
    struct Case {
        char const* name;
        std::vector<std::string> types;
        std::optional<FileDragSource> source;
    };
    // The position of a type in the list does not matter, and a real file wins over a promise even
    // when the promise comes first. Types must match exactly, including case.
    for (auto const& c : std::vector<Case> {
             { "files after text", { "public.utf8-plain-text", "public.file-url" }, FileDragSource::files },
             { "files win over promises", { "com.apple.pasteboard.promised-file-url", "public.file-url" }, FileDragSource::files },
             { "promises only", { "com.apple.pasteboard.promised-file-url" }, FileDragSource::promises },
             { "plain text", { "public.utf8-plain-text" }, std::nullopt },
             { "nothing", {}, std::nullopt },
             { "types are exact", { "public.file-url.x", "Public.File-URL" }, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileDragSources::of(c.types, promises), c.source);
    }
    // A missing and an empty extension both give plain "file". Equal names are not made unique
    // here.
    EXPECT_EQ(FileDragSources::promisedNames({ "pdf", std::nullopt, "" }), (std::vector<std::string> { "file.pdf", "file", "file" }));
    EXPECT_TRUE(FileDragSources::promisedNames({}).empty());
    // Promised files need a folder to be written to. Real files already have a place, so they get
    // none.
    EXPECT_EQ(outputFolder(FileDragSource::promises, "/Users/ana/Downloads"), std::filesystem::path("/Users/ana/Downloads"));
    EXPECT_EQ(outputFolder(FileDragSource::files, "/Users/ana/Downloads"), std::nullopt);
}

TEST(DropDragState, FollowsOnlyWhileDropsAreOn)
{
    std::vector<std::filesystem::path> const three { "/a", "/b", "/c" };
    DropDragState state;
    EXPECT_FALSE(state.isFollowing());
    // With drops off nothing is stored, so the return value and the list agree.
    EXPECT_FALSE(state.began(three, false));
    EXPECT_TRUE(state.files.empty());
    EXPECT_TRUE(state.began(three, true));
    EXPECT_EQ(state.files, three);
    // A new drag while drops went off forgets the old files.
    EXPECT_FALSE(state.began({ "/d" }, false));
    EXPECT_FALSE(state.isFollowing());
    EXPECT_TRUE(state.began(three, true));
    state.ended();
    // Ending a drag restores the default state, leaving no files for the next one.
    EXPECT_EQ(state, DropDragState {});
}

TEST(DropGlide, FramesShoulderAndBody)
{
    DockRect const a { 0, 100, 20, 0 };
    DockRect const b { -100, 0, 220, 100 };
    // A step count of zero or less still gives the target, so the list is never empty.
    EXPECT_EQ(DropGlide::frames(a, b, 0), (std::vector { b }));
    EXPECT_EQ(DropGlide::frames(a, b, -3), (std::vector { b }));
    // The start is left out and the target comes last. The first of four steps is a quarter of the
    // way: x goes from 0 to -25 and the width from 20 to 70.
    EXPECT_EQ(DropGlide::frames(a, b, 4), (std::vector<DockRect> { { -25, 75, 70, 25 }, { -50, 50, 120, 50 }, { -75, 25, 170, 75 }, b }));
    auto const three = DropGlide::frames({ 0, 0, 0, 0 }, { 1, 1, 1, 1 }, 3);
    ASSERT_EQ(three.size(), 3u);
    // Compared exactly, because the glide must end on the target without a rounding error from the
    // thirds.
    EXPECT_EQ(three.back(), (DockRect { 1, 1, 1, 1 }));

    struct ShoulderCase {
        double grown;
        double full;
        double shoulder;
    };
    // The growth is limited to between 0.01 and the full size, so a shoulder never becomes zero or
    // negative.
    for (auto const& c : std::vector<ShoulderCase> { { -2, 6, 0.01 }, { 0, 6, 0.01 }, { 3, 6, 3 }, { 9, 6, 6 } }) {
        SCOPED_TRACE(c.grown);
        EXPECT_EQ(DropGlide::shoulder(c.grown, c.full), c.shoulder);
    }

    struct BodyCase {
        DockRect outline;
        double restHeight;
        double inset;
    };
    // The inset is the outline's height minus the rest height, limited like a shoulder with a full
    // size of 6: 40 - 32 = 8 becomes 6, and 40 - 38 stays 2. A rest height that is not a number
    // gives the minimum. In the last row half the width caps it at 2, so the body's width ends at
    // 0 and not below.
    for (auto const& c : std::vector<BodyCase> {
             { { 0, 0, 100, 40 }, 32, 6 },
             { { 0, 0, 100, 40 }, 38, 2 },
             { { 0, 0, 100, 40 }, 45, 0.01 },
             { { 0, 0, 100, 40 }, std::nan(""), 0.01 },
             { { 0, 0, 4, 40 }, 0, 2 },
         }) {
        SCOPED_TRACE(c.restHeight);
        auto const body = DropGlide::frame(c.outline, c.restHeight, 6);
        EXPECT_DOUBLE_EQ(body.minX, c.outline.minX + c.inset);
        EXPECT_DOUBLE_EQ(body.width, c.outline.width - 2 * c.inset);
        // The inset narrows the body at the sides alone, so its height and lower edge stay those
        // of the outline.
        EXPECT_EQ(body.minY, c.outline.minY);
        EXPECT_EQ(body.height, c.outline.height);
    }
}
