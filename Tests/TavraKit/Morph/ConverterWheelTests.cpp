/*
 * Pins down the wheel that offers conversions and tools during a file drag: which items a kind of
 * file gets, how stored slices are repaired, and when the wheel opens and closes. Catalogue offers
 * are turned into items by the menu, while the user's slices go through sanitising in the settings
 * and are then narrowed to what fits the dragged files. Reading settings from JSON applies the
 * same repairs, so several expectations recur in the stored form. The gesture and the pill queue
 * are small state machines, tested by feeding them events in order and checking each answer. Their
 * steps build on the state left by earlier ones and can't be reordered.
 */
#include "TavraKit/Morph/ConverterPillQueue.hpp"
#include "TavraKit/Morph/ConverterWheelGesture.hpp"
#include "TavraKit/Morph/ConverterWheelMenu.hpp"
#include "TavraKit/Morph/MorphCatalog.hpp"
#include "TavraKit/Tools/ConverterWheelColours.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Reduces slices to their ids, which join the action and the choice, as in "tool.compress:medium".
// The colour isn't part of an id, so tests that care about colours have to compare the slices
// themselves.
std::vector<std::string> ids(std::vector<ConverterSlice> const& slices)
{
    std::vector<std::string> result;
    for (auto const& slice : slices)
        result.push_back(slice.id());
    return result;
}

std::vector<std::string> ids(std::vector<ConverterWheelItem> const& items)
{
    std::vector<std::string> result;
    for (auto const& item : items)
        result.push_back(item.id());
    return result;
}

// Leaves the choice and the colour empty unless given, which keeps the tables below short and lets
// them tell "no choice" from a wrong one.
ConverterSlice slice(std::string action, std::optional<std::string> choice = std::nullopt, std::optional<RGBAColor> colour = std::nullopt)
{
    return { std::move(action), std::move(choice), colour };
}

ConverterWheelSettings read(std::string const& json) { return platform::decodeJson<ConverterWheelSettings>(json); }

// Differs from the automatic colours expected further down, so an override can't be mistaken for a
// default.
RGBAColor const red { 255, 0, 0, 255 };

}

TEST(ConverterWheel, KindOfASelection)
{
    using File = ConverterWheelMenu::File;
    struct Case {
        char const* name;
        std::vector<File> files;
        MorphKind kind;
    };
    // A selection gets a specific kind only if its files agree on it. Extensions count regardless
    // of case, and a folder outweighs its own name: the folder "a.png" beside the file "b.png"
    // gives other, although both names end in .png. An empty selection and an unknown extension
    // also end up as other.
    Case const cases[] = {
        { "two pictures", { { "a.PNG" }, { "b.jpg" } }, MorphKind::image },
        { "mixed", { { "a.png" }, { "b.mp4" } }, MorphKind::other },
        { "one folder", { { "Photos", true } }, MorphKind::other },
        { "folder named like a picture", { { "a.png", true }, { "b.png" } }, MorphKind::other },
        { "nothing", {}, MorphKind::other },
        { "unreadable", { { "clip.mkv" } }, MorphKind::other },
        { "archive", { { "backup.TAR.GZ" } }, MorphKind::other },
        { "tables", { { "a.csv" }, { "b.XLSX" } }, MorphKind::spreadsheet },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConverterWheelMenu::kind(c.files), c.kind);
    }
    EXPECT_EQ(wheelTitle(MorphKind::other), "Folders and mixed files");
    EXPECT_EQ(wheelTitle(MorphKind::pdf), "PDFs");
    EXPECT_EQ(title(ConverterWheelKey::control), "\u2303 Control");
}

TEST(ConverterWheel, ItemsOfOffers)
{
    auto const& all = MorphCapabilities::everything();
    auto const image = ConverterWheelMenu::candidates(MorphKind::image, all);
    // Order matters here as much as content. The subscripts below count positions in this list,
    // for example 9 for compress, 11 for rotate left and 14 for crop, so a format added near the
    // front shifts them all.
    EXPECT_EQ(ids(image),
        (std::vector<std::string> { "to.png", "to.jpeg", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf",
            "tool.compress:medium", "tool.rotate:right", "tool.rotate:left", "tool.rotate:half", "tool.rotate:mirror", "tool.crop",
            "tool.stripInfo", "tool.hideFaces", "tool.removeBackground", "tool.copyText", "tool.readCode", "tool.join", "tool.zip",
            "tool.appleArchive" }));
    auto const& crop = image[14];
    EXPECT_EQ(crop.title, "Crop");
    EXPECT_EQ(crop.detail, "Opens an editor to crop, resize, rotate and flip.");
    EXPECT_EQ(crop.symbol, "crop");
    // A tool such as crop is drawn with a symbol and has no text, while a conversion such as JPEG
    // carries its format as text.
    EXPECT_EQ(crop.text, std::nullopt);
    EXPECT_TRUE(crop.opensEditor());
    auto const& left = image[11];
    // Rotate gives one item for each of its four directions, so the title and the caption must say
    // which one it is. Compress gives a single item for its preset and needs no caption to set it
    // apart.
    EXPECT_EQ(left.title, "Rotate (Left)");
    EXPECT_EQ(left.caption, "Left");
    // The choice lands in the first parameter and the other four stay empty.
    EXPECT_EQ(left.parameters(), (MorphParameters { "left", std::nullopt, std::nullopt, std::nullopt, std::nullopt }));
    auto const& compress = image[9];
    EXPECT_EQ(compress.title, "Compress");
    EXPECT_EQ(compress.caption, std::nullopt);
    EXPECT_FALSE(compress.isConversion());
    EXPECT_EQ(image[1].text, "JPEG");
    EXPECT_TRUE(image[1].isConversion());

    auto const video = ConverterWheelMenu::candidates(MorphKind::video, all);
    EXPECT_EQ(ids(video),
        (std::vector<std::string> { "to.mp4", "to.hevc", "to.mov", "to.m4v", "to.gif:480", "to.m4a", "tool.compress:medium", "tool.edit",
            "tool.mute", "tool.stripInfo", "tool.join", "tool.zip", "tool.appleArchive" }));
    // The id is "to.gif:480", yet the title leaves the 480 out because it is the only GIF item for
    // video.
    EXPECT_EQ(video[4].title, "GIF");
    EXPECT_EQ(video[7].detail, "Opens an editor to trim, crop or resize a video or save a frame.");
    EXPECT_TRUE(video[7].opensEditor());

    auto const audio = ConverterWheelMenu::candidates(MorphKind::audio, all);
    EXPECT_EQ(audio[1].text, "Lossless");
    auto const subtitle = ConverterWheelMenu::candidates(MorphKind::subtitle, all);
    // This has to be an assertion that stops the test, since the lines after it index up to
    // element 3.
    ASSERT_EQ(ids(subtitle), (std::vector<std::string> { "to.srt", "to.vtt", "to.txt", "tool.shiftTimes", "tool.zip", "tool.appleArchive" }));
    EXPECT_TRUE(subtitle[3].asksForSeconds());
    EXPECT_EQ(subtitle[2].text, "Text");
    EXPECT_EQ(ids(ConverterWheelMenu::candidates(MorphKind::folder, all)), (std::vector<std::string> { "tool.zip", "tool.appleArchive" }));

    // Position 4 is the GIF conversion, as in the video list above. Its item needs the preset 480:
    // once the offer holds only 320 there is nothing to show, and once the offer takes no input at
    // all the item comes back without a choice, as plain "to.gif".
    auto gif = MorphCatalog::conversions(MorphKind::video, {}, all)[4];
    gif.input = MorphInput::choice({ { "320", "Small" } });
    EXPECT_TRUE(ConverterWheelMenu::items(gif).empty());
    gif.input = MorphInput::none();
    EXPECT_EQ(ids(ConverterWheelMenu::items(gif)), (std::vector<std::string> { "to.gif" }));
    // An offer doesn't have to lead to an item; the first picture tool for one file yields none.
    EXPECT_TRUE(ConverterWheelMenu::items(MorphCatalog::tools(MorphKind::image, 1, all)[0]).empty());
}

TEST(ConverterWheel, ShownItems)
{
    auto const& all = MorphCapabilities::everything();
    ConverterWheelSettings settings;
    // The default picture wheel has eight slices, but a PNG isn't offered a conversion to PNG, so
    // seven remain. The two calls after this one pass no extensions and therefore keep "to.png".
    EXPECT_EQ(ids(ConverterWheelMenu::shown(settings, MorphKind::image, 1, { "png" }, all)),
        (std::vector<std::string> { "to.jpeg", "to.heic", "to.pdf", "tool.compress:medium", "tool.crop", "tool.removeBackground", "tool.zip" }));

    // Works on a copy because the full set is shared by reference with the rest of the test.
    MorphCapabilities noHEIC = all;
    noHEIC.imageFormats.erase(MorphFormat::heic);
    auto const shown = ConverterWheelMenu::shown(settings, MorphKind::image, 1, {}, noHEIC);
    EXPECT_EQ(ids(shown),
        (std::vector<std::string> { "to.png", "to.jpeg", "to.pdf", "tool.compress:medium", "tool.crop", "tool.removeBackground", "tool.zip" }));
    EXPECT_EQ(shown.back().detail, "A .zip that opens anywhere.");
    // Hiding is done only while showing. The settings still hold HEIC at position 2, so it can
    // reappear where HEIC is supported.
    EXPECT_EQ(ids(settings.slices(MorphKind::image))[2], "to.heic");

    settings.setColour(red, "tool.zip", MorphKind::image);
    auto const coloured = ConverterWheelMenu::shown(settings, MorphKind::image, 2, {}, all);
    EXPECT_EQ(coloured.back().slice.colour, red);
    // The detail depends on the number of files: two here, one in the check of the same slice
    // above.
    EXPECT_EQ(coloured.back().detail, "All the files in one .zip.");

    // An empty custom list means the user wants no slices. It must not be treated like a missing
    // entry, which would bring back the defaults.
    settings.custom["pdf"] = {};
    EXPECT_TRUE(ConverterWheelMenu::shown(settings, MorphKind::pdf, 1, {}, all).empty());

    MorphCapabilities fewHeights = all;
    // The GIF preset doesn't come from the list of video heights, so emptying that list leaves the
    // slice in place with its 480.
    fewHeights.videoHeights = {};
    EXPECT_EQ(ids(ConverterWheelMenu::shown(settings, MorphKind::video, 1, {}, fewHeights))[3], "to.gif:480");
}

TEST(ConverterWheel, Sanitising)
{
    // Has to differ from red, otherwise the duplicate case couldn't show which of the two slices
    // survived.
    auto const colour = RGBAColor { 1, 2, 3, 255 };
    struct Case {
        char const* name;
        MorphKind kind;
        std::vector<ConverterSlice> stored;
        std::vector<ConverterSlice> sanitized;
    };
    // Repairs depend on the kind. Resize turns into the crop editor, losing its choice "half" but
    // keeping its colour. Compress without a choice is dropped for a picture, where a preset
    // exists, but is valid for a PDF. Ids are compared with their case, so "to.PDF" goes while
    // "to.pdf" stays, and a rotation by an unknown choice such as "sideways" is removed rather
    // than replaced.
    Case const cases[] = {
        { "resize becomes the editor", MorphKind::image, { slice("tool.resize", "half", colour) }, { slice("tool.crop", std::nullopt, colour) } },
        { "compress takes its preset", MorphKind::image, { slice("tool.compress", "high") }, { slice("tool.compress", "medium") } },
        { "compress without choice on a picture", MorphKind::image, { slice("tool.compress") }, {} },
        { "compress without choice on a pdf", MorphKind::pdf, { slice("tool.compress") }, { slice("tool.compress") } },
        { "gif takes its preset", MorphKind::video, { slice("to.gif", "640") }, { slice("to.gif", "480") } },
        { "trim becomes the editor", MorphKind::audio, { slice("tool.trim") }, { slice("tool.edit") } },
        { "first of an id wins", MorphKind::image, { slice("to.png", std::nullopt, colour), slice("to.png", std::nullopt, red), slice("to.gif") },
            { slice("to.png", std::nullopt, colour), slice("to.gif") } },
        { "unknown and foreign ids", MorphKind::document, { slice("to.mp3"), slice("tool.frobnicate"), slice("to.pdf"), slice("to.PDF") },
            { slice("to.pdf") } },
        { "rotate keeps its choice", MorphKind::pdf, { slice("tool.rotate", "left"), slice("tool.rotate", "sideways") }, { slice("tool.rotate", "left") } },
        { "folder wheel", MorphKind::folder, { slice("tool.appleArchive"), slice("to.png") }, { slice("tool.appleArchive") } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConverterWheelMenu::sanitized(c.stored, c.kind), c.sanitized);
    }

    // Ten slices, each valid for a picture, so that only the limit on length can shorten the list.
    // Eight are kept from the front: the last one left is "to.bmp", and "to.pdf" and "tool.zip"
    // fall off.
    std::vector<ConverterSlice> ten;
    for (auto const* action : { "to.png", "to.jpeg", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf", "tool.zip" })
        ten.push_back(slice(action));
    ConverterWheelSettings settings;
    settings.setSlices(ten, MorphKind::image);
    ASSERT_EQ(settings.slices(MorphKind::image).size(), 8u);
    EXPECT_EQ(settings.slices(MorphKind::image).back().action, "to.bmp");

    // Storing exactly the defaults counts as not customised, so this call also clears the eight
    // slices stored above.
    settings.setSlices(ConverterWheelMenu::defaults(MorphKind::image), MorphKind::image);
    EXPECT_FALSE(settings.isCustom(MorphKind::image));
    auto withColour = ConverterWheelMenu::defaults(MorphKind::image);
    // A colour alone is enough to make a list differ from the defaults.
    withColour[0].colour = red;
    settings.setSlices(withColour, MorphKind::image);
    EXPECT_TRUE(settings.isCustom(MorphKind::image));
    // Not every kind has an editor, so callers must be ready for an empty answer.
    EXPECT_EQ(ConverterWheelMenu::editor(MorphKind::pdf), std::nullopt);
    EXPECT_EQ(ConverterWheelMenu::editor(MorphKind::video), slice("tool.edit"));
}

TEST(ConverterWheel, StoredForm)
{
    ConverterWheelSettings settings;
    EXPECT_EQ(platform::encodeJson(settings), R"({"enabled":false,"openKey":"shift","custom":{}})");
    settings.enabled = true;
    settings.key = ConverterWheelKey::control;
    // The choice "strong" is already replaced by "medium" when the slices are set, which is why
    // the JSON below shows the preset. Fields without a value, such as the colour of "to.png", are
    // left out of the JSON.
    settings.setSlices({ slice("tool.compress", "strong", RGBAColor { 1, 2, 3, 4 }), slice("to.png") }, MorphKind::image);
    // Written as an empty array and not omitted, because a missing entry would read back as the
    // defaults.
    settings.setSlices({}, MorphKind::pdf);
    auto const json = platform::encodeJson(settings);
    EXPECT_EQ(json,
        R"({"enabled":true,"openKey":"control","custom":{"image":[{"action":"tool.compress","choice":"medium","colour":"#01020304"},{"action":"to.png"}],"pdf":[]}})");
    EXPECT_EQ(read(json), settings);

    struct Case {
        char const* name;
        char const* json;
        std::map<std::string, std::vector<ConverterSlice>> custom;
    };
    // Damage is contained at different levels. A slice that can't be decoded discards the whole
    // custom map, including the valid "pdf" entry next to it, while an unreadable colour costs
    // only that colour. Kind names must match exactly, so "Image" is ignored, and "folder" is
    // ignored because folders use the wheel of other. A list that sanitising leaves empty is
    // removed and falls back to the defaults, but one that was stored empty stays empty.
    Case const cases[] = {
        { "a slice without an action empties all", R"({"custom":{"pdf":[],"image":[{"action":"to.png"},{"choice":"x"}]}})", {} },
        { "a choice that is not text empties all", R"({"custom":{"image":[{"action":"to.png","choice":3}]}})", {} },
        { "bad colour reads as none", R"({"custom":{"image":[{"action":"to.png","colour":"#12"}]}})", { { "image", { slice("to.png") } } } },
        { "folder dropped", R"({"custom":{"folder":[{"action":"tool.zip"}],"Image":[],"other":[{"action":"tool.zip"}]}})",
            { { "other", { slice("tool.zip") } } } },
        { "explicitly empty kept", R"({"custom":{"pdf":[]}})", { { "pdf", {} } } },
        { "stale list falls back", R"({"custom":{"pdf":[{"action":"to.mp3"}]}})", {} },
        { "custom not a map", R"({"custom":[1]})", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.json).custom, c.custom);
    }
    // A value of the wrong type and an unknown key each fall back to their default, so one bad
    // field doesn't cost the user the rest of the settings.
    auto const tolerant = read(R"({"enabled":"yes","openKey":"option"})");
    EXPECT_FALSE(tolerant.enabled);
    EXPECT_EQ(tolerant.key, ConverterWheelKey::shift);
    EXPECT_TRUE(read(R"({"custom":{"pdf":[]}})").isCustom(MorphKind::pdf));
    EXPECT_TRUE(read(R"({"custom":{"pdf":[]}})").slices(MorphKind::pdf).empty());
    // The leniency lives in the settings and not in their parts: a slice without an action and an
    // unknown key fail when decoded alone. The settings themselves fail only here, where the top
    // level isn't an object.
    test::expectDecodingFailure<ConverterWheelSettings>("[]");
    test::expectDecodingFailure<ConverterSlice>(R"({"choice":"a"})");
    test::expectDecodingFailure<ConverterWheelKey>(R"("option")", "No ConverterWheelKey \"option\"");
}

TEST(ConverterWheel, ColoursAndMoves)
{
    auto const& all = MorphCapabilities::everything();
    auto const items = ConverterWheelMenu::candidates(MorphKind::image, all);
    auto const& png = items[0];
    auto const& zip = items.back();
    EXPECT_EQ(png.colour(MorphKind::image), (RGBAColor { 10, 132, 255, 255 }));
    EXPECT_EQ(zip.colour(MorphKind::image), (RGBAColor { 255, 159, 10, 255 }));
    auto own = png;
    own.slice.colour = red;
    // A slice's own colour wins whatever the kind. The automatic colour ignores it and follows the
    // kind: the same PNG item is (10, 132, 255) for pictures and (191, 90, 242) for video.
    EXPECT_EQ(own.colour(MorphKind::video), red);
    EXPECT_EQ(own.automaticColour(MorphKind::video), (RGBAColor { 191, 90, 242, 255 }));
    // Folders have no wheel look of their own and borrow the colour and the short title of other.
    EXPECT_EQ(wheelColour(MorphKind::folder), wheelColour(MorphKind::other));
    EXPECT_EQ(wheelShortTitle(MorphKind::folder), "Other");
    EXPECT_EQ(wheelShortTitle(MorphKind::other), "Other");
    EXPECT_EQ(wheelShortTitle(MorphKind::spreadsheet), "Table");
    // An opaque colour is written with six digits; the stored form above needs eight because its
    // alpha is 4.
    EXPECT_EQ(wheelColour(MorphKind::spreadsheet).hexString(), "#30D158");

    ConverterWheelSettings settings;
    // An id that isn't on the wheel changes nothing, and in particular doesn't turn the defaults
    // into a custom list.
    settings.setColour(red, "tool.nothing", MorphKind::image);
    EXPECT_FALSE(settings.isCustom(MorphKind::image));
    // The id has to include the choice; this slice sits at position 5 of the default video wheel.
    settings.setColour(red, "tool.compress:medium", MorphKind::video);
    EXPECT_EQ(settings.slices(MorphKind::video)[5].colour, red);
    // Taking the colour away makes the list equal to the defaults again, so the custom entry
    // disappears.
    settings.setColour(std::nullopt, "tool.compress:medium", MorphKind::video);
    EXPECT_FALSE(settings.isCustom(MorphKind::video));

    // Moves that must leave the list alone. The audio wheel has seven slices, at positions 0 to 6,
    // so -1, 8 and 9 lie outside it, and a move from 0 to 0 has no effect.
    for (auto const& [from, to] : std::initializer_list<std::pair<int, int>> { { 0, 0 }, { -1, 2 }, { 2, 8 }, { 9, 0 } }) {
        settings.moveSlice(from, to, MorphKind::audio);
        EXPECT_FALSE(settings.isCustom(MorphKind::audio)) << from << " " << to;
    }
    // The target is the position the slice has afterwards. "to.m4a" leaves the front, "to.wav" and
    // "to.aiff" move up, and "to.m4a" ends at 2. Moving it from 2 to 0 then restores the default
    // order and with it the uncustomised state.
    settings.moveSlice(0, 2, MorphKind::audio);
    EXPECT_EQ(ids(settings.slices(MorphKind::audio)),
        (std::vector<std::string> { "to.wav", "to.aiff", "to.m4a", "to.alac", "to.flac", "tool.edit", "tool.louder" }));
    settings.moveSlice(2, 0, MorphKind::audio);
    EXPECT_FALSE(settings.isCustom(MorphKind::audio));
}

TEST(ConverterWheelGesture, Transitions)
{
    using Change = ConverterWheelGesture::Change;
    using Phase = ConverterWheelGesture::Phase;
    // Names the gesture method a step calls. The two key flags are passed on only for start and
    // keys; for the other events they are placeholders.
    enum class Event { start, keys, dismissed, ended };
    struct Step {
        Event event;
        bool keyDown;
        bool othersDown;
        Change change;
        Phase phase;
    };
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    // Only a fresh press of the key alone toggles the wheel; releasing it does nothing. A press
    // made together with another modifier is used up, so letting go of the other one doesn't open
    // the wheel until the key is released and pressed again. The same holds after a dismissal with
    // the key still down, which would otherwise reopen the wheel at once. A key already held when
    // the drag starts opens it immediately.
    Case const cases[] = {
        { "toggle during a drag",
            { { Event::start, false, false, Change::none, Phase::dragging }, { Event::keys, true, false, Change::open, Phase::open },
                { Event::keys, false, false, Change::none, Phase::open }, { Event::keys, true, false, Change::close, Phase::dragging },
                { Event::keys, false, false, Change::none, Phase::dragging }, { Event::keys, true, false, Change::open, Phase::open } } },
        { "with another modifier",
            { { Event::start, false, false, Change::none, Phase::dragging }, { Event::keys, true, true, Change::none, Phase::dragging },
                { Event::keys, true, false, Change::none, Phase::dragging }, { Event::keys, false, false, Change::none, Phase::dragging },
                { Event::keys, true, false, Change::open, Phase::open } } },
        { "dismissed while held",
            { { Event::start, false, false, Change::none, Phase::dragging }, { Event::keys, true, false, Change::open, Phase::open },
                { Event::dismissed, true, false, Change::close, Phase::dragging }, { Event::keys, true, false, Change::none, Phase::dragging } } },
        { "held before the drag",
            { { Event::keys, true, false, Change::none, Phase::idle }, { Event::start, true, false, Change::open, Phase::open },
                { Event::start, false, false, Change::close, Phase::dragging }, { Event::dismissed, false, false, Change::none, Phase::dragging },
                { Event::ended, false, false, Change::none, Phase::idle } } },
        { "ended while open",
            { { Event::start, true, false, Change::open, Phase::open }, { Event::ended, false, false, Change::close, Phase::idle },
                { Event::dismissed, false, false, Change::none, Phase::idle } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own gesture, because the phase and the key state carry over from
        // step to step.
        ConverterWheelGesture gesture;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            auto const& s = c.steps[i];
            Change change = Change::none;
            switch (s.event) {
            case Event::start:
                change = gesture.dragStarted(s.keyDown, s.othersDown);
                break;
            case Event::keys:
                change = gesture.keys(s.keyDown, s.othersDown);
                break;
            case Event::dismissed:
                change = gesture.dismissed();
                break;
            case Event::ended:
                change = gesture.dragEnded();
                break;
            }
            // The change tells the caller what to do now, the phase what the gesture remembers.
            // Both are checked, since a step may answer none and still alter later answers.
            EXPECT_EQ(change, s.change);
            EXPECT_EQ(gesture.phase, s.phase);
        }
        // After a drag ends, nothing of it may linger, such as a key remembered as down, or the
        // next drag would start differently. The case with the key held before the drag is the one
        // that finishes on this event.
        if (c.steps.back().event == Event::ended) {
            EXPECT_EQ(gesture, ConverterWheelGesture {});
        }
    }
}

TEST(ConverterPillQueue, ResultsInFollowedOrder)
{
    using Showing = ConverterPillQueue::Showing;
    std::string const a = "A0000000-0000-0000-0000-000000000000";
    std::string const b = "B0000000-0000-0000-0000-000000000000";
    ConverterPillQueue queue;
    EXPECT_EQ(queue.update({}), std::nullopt);
    queue.follow(a);
    queue.follow(b);
    // Following the same id twice keeps its first place and adds no second entry.
    queue.follow(a);
    EXPECT_EQ(queue.following, (std::vector<std::string> { a, b }));
    EXPECT_TRUE(queue.hasMore());
    // The argument lists the ids that have a result. With none ready, the first one followed is
    // shown as running, and that is also the one a stop applies to.
    EXPECT_EQ(queue.update({}), Showing::running(a));
    EXPECT_EQ(queue.stops(), a);
    // A finished result goes ahead of an earlier id that is still running, and there is nothing to
    // stop while a result is on show.
    EXPECT_EQ(queue.update({ b }), Showing::result(b));
    EXPECT_EQ(queue.stops(), std::nullopt);
    // The result on show stays although a, followed earlier, now has one too. Only resultShown
    // takes b off the list and lets a take its turn.
    EXPECT_EQ(queue.update({ a, b }), Showing::result(b));
    queue.resultShown();
    EXPECT_EQ(queue.following, (std::vector<std::string> { a }));
    EXPECT_FALSE(queue.hasMore());
    EXPECT_EQ(queue.update({ a, b }), Showing::result(a));

    ConverterPillQueue both;
    both.follow(a);
    both.follow(b);
    // When both are ready before anything is on show, the order of following decides.
    EXPECT_EQ(both.update({ a, b }), Showing::result(a));
    both.resultShown();
    EXPECT_EQ(both.update({ a, b }), Showing::result(b));

    ConverterPillQueue running;
    running.follow(a);
    running.follow(b);
    running.update({});
    // Has no effect while a running id is on show; otherwise an unfinished conversion would drop
    // out of the list.
    running.resultShown();
    EXPECT_EQ(running.following.size(), 2u);
    running.forget("C");
    EXPECT_EQ(running.showing, Showing::running(a));
    // Forgetting the id on show clears the display at once, but the next one appears only with the
    // following update. Forgetting an unknown id, as above, leaves the display as it was.
    running.forget(a);
    EXPECT_EQ(running.showing, std::nullopt);
    EXPECT_EQ(running.update({}), Showing::running(b));
    running.forget(b);
    EXPECT_EQ(running.update({}), std::nullopt);
}
