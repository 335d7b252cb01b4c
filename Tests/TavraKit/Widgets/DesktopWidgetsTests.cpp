/*
 * Covers the store that holds the desktop's widgets: editing the list, looking widgets up, styling
 * them together, and saving and reading it as JSON. The list order carries meaning, since new and
 * moved widgets go to the front and lookups by id take the first match. Reading accepts several
 * older layouts and turns each into the current one, leaving out what it can't read. The scene
 * clock is a widget with a fixed id that style changes leave alone and that gets its own lettering
 * when the store is separated from scenes.
 */
#include "TavraKit/Widgets/DesktopWidgets.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Look.hpp"
#include "TestSupport/DecodingFailure.hpp"
#include "Lettering.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using test::lettered;
using enum WidgetSize;
using Kind = WidgetKind;
using Design = WidgetDesign;

namespace {

// The empty arguments leave size, design, style, lettering and text to their defaults.
WidgetInstance widget(std::string id, Kind kind = Kind::clock, WidgetPlace place = WidgetPlace::desktop())
{
    return WidgetInstance::make(std::move(id), kind, {}, {}, {}, {}, {}, std::move(place));
}

// Sets the list directly, so it can hold duplicate ids that reading from JSON would drop.
DesktopWidgets storeOf(std::vector<WidgetInstance> instances)
{
    DesktopWidgets store;
    store.instances = std::move(instances);
    return store;
}

// Keeps order and duplicates, so one comparison shows both which widgets are left and where they
// stand.
std::vector<std::string> ids(DesktopWidgets const& store)
{
    std::vector<std::string> result;
    for (auto const& w : store.instances)
        result.push_back(w.id());
    return result;
}

DesktopWidgets storeOfCount(int count)
{
    DesktopWidgets store;
    for (int i = 0; i < count; ++i)
        store.instances.push_back(widget("w" + std::to_string(i)));
    return store;
}

}

TEST(DesktopWidgets, AddRemoveMoveUpdate)
{
    // The limit is 70 widgets; at the limit, adding returns nothing and leaves the list unchanged.
    auto full = storeOfCount(70);
    EXPECT_EQ(full.add(Kind::cpu, {}, {}, WidgetPlace::desktop(), "new"), std::nullopt);
    EXPECT_EQ(full.instances.size(), 70u);
    auto almost = storeOfCount(69);
    // The new widget goes to the front. It asks for large but gets medium because it is placed in
    // the Dock row.
    auto added = almost.add(Kind::weather, large, {}, WidgetPlace::dockRow(), "new");
    ASSERT_TRUE(added);
    EXPECT_EQ(almost.instances.size(), 70u);
    EXPECT_EQ(almost.instances.front(), *added);
    EXPECT_EQ(added->size(), medium);
    EXPECT_TRUE(added->place().isDock());
    // The previous add brought the store to 70, so this one is refused.
    auto note = almost.add(Kind::note, {}, {}, WidgetPlace::desktop(), "note");
    EXPECT_EQ(note, std::nullopt);

    DesktopWidgets store;
    auto first = store.add(Kind::note, {}, {}, WidgetPlace::desktop(), "n");
    EXPECT_EQ(first->size(), small);
    EXPECT_EQ(first->design(), Design::paper);

    // The id b appears twice on purpose, to show which operations touch the first match and which
    // touch all of them.
    auto three = storeOf({ widget("a"), widget("b"), widget("c"), widget("b", Kind::cpu) });
    auto const spot = WidgetSpot::make(std::nullopt, 0.2, 0.3);
    // Moving sets the place and also brings the widget to the front; an unknown id only returns
    // false.
    EXPECT_TRUE(three.move("c", WidgetPlace::desktop(spot)));
    EXPECT_EQ(ids(three), (std::vector<std::string> { "c", "a", "b", "b" }));
    EXPECT_EQ(three.instances.front().spot(), spot);
    EXPECT_FALSE(three.move("zz", WidgetPlace::dockRow()));

    // With false the widget keeps its position in the list. Only the first b changes, and this
    // clock ends up large although extra large was asked for; the second b stays small.
    three.update("b", false, [](WidgetInstance& w) { w.setSize(extraLarge); });
    EXPECT_EQ(ids(three), (std::vector<std::string> { "c", "a", "b", "b" }));
    EXPECT_EQ(three.instances[2].size(), large);
    EXPECT_EQ(three.instances[3].size(), small);
    // With true the changed widget also goes to the front.
    three.update("a", true, [](WidgetInstance& w) { w.setText("moved"); });
    EXPECT_EQ(ids(three), (std::vector<std::string> { "a", "c", "b", "b" }));
    EXPECT_EQ(three.instances.front().text(), "moved");
    bool called = false;
    // For an unknown id the callback must not run, as there is no widget to hand to it.
    three.update("zz", true, [&](WidgetInstance&) { called = true; });
    EXPECT_FALSE(called);

    // Unlike update, remove takes out every widget with the id, so both b entries go.
    three.remove("b");
    EXPECT_EQ(ids(three), (std::vector<std::string> { "a", "c" }));
    three.remove("zz");
    EXPECT_EQ(ids(three), (std::vector<std::string> { "a", "c" }));
}

TEST(DesktopWidgets, Lookups)
{
    // Two widgets share the id a; the lookup must give the first, the cpu one in the Dock row.
    auto store = storeOf({ widget("a", Kind::cpu, WidgetPlace::dockRow()), widget("b", Kind::moon), widget("a", Kind::disk), DesktopWidgets::sceneClock() });
    EXPECT_TRUE(store.contains(Kind::moon));
    EXPECT_FALSE(store.contains(Kind::note));
    EXPECT_EQ(store.instance("a")->kind(), Kind::cpu);
    EXPECT_EQ(store.instance("zz"), std::nullopt);
    EXPECT_EQ(store.desktopInstances().size(), 3u);
    EXPECT_EQ(store.dockInstances().size(), 1u);
    EXPECT_EQ(store.sceneClockInstance(), DesktopWidgets::sceneClock());
    // A widget without its own style falls back to the standard one, while the scene clock brings
    // its own.
    EXPECT_EQ(DesktopWidgets::style(store.instances[0]), WidgetStyle::standard());
    EXPECT_EQ(DesktopWidgets::style(store.instances[3]), store.instances[3].style());
}

TEST(DesktopWidgets, StyleEverywhereLeavesTheSceneClock)
{
    auto const solid = WidgetStyle { .card = WidgetStyle::Card::solid };
    auto store = storeOf({ widget("a"), widget("b", Kind::cpu, WidgetPlace::dockRow()), DesktopWidgets::sceneClock() });
    // No style means each widget should have none of its own, which already holds here. The scene
    // clock does have one but is not counted, so the solid style differs for two widgets, not
    // three.
    EXPECT_EQ(store.countDifferent(std::nullopt), 0u);
    EXPECT_EQ(store.countDifferent(solid), 2u);
    EXPECT_FALSE(store.useStyleEverywhere(std::nullopt));
    // The result tells whether anything changed, so repeating the same call gives false. Passing
    // no style removes the widgets' own styles.
    EXPECT_TRUE(store.useStyleEverywhere(solid));
    EXPECT_EQ(store.instances[1].style(), solid);
    EXPECT_EQ(store.instances[2], DesktopWidgets::sceneClock());
    EXPECT_FALSE(store.useStyleEverywhere(solid));
    EXPECT_TRUE(store.useStyleEverywhere(std::nullopt));
    EXPECT_FALSE(store.useStyleEverywhere(std::nullopt));
    EXPECT_FALSE(DesktopWidgets {}.useStyleEverywhere(solid));
}

TEST(DesktopWidgets, WritesItsKeysInOrder)
{
    // The exact text is compared, so key order and the escaped slashes count. Grid and theme are
    // left out while they are off or unset.
    EXPECT_EQ(platform::encodeJson(DesktopWidgets {}), R"({"instances":[],"worldClocks":["Europe\/London","America\/New_York","Asia\/Tokyo"],"placedOnly":true})");
    auto store = storeOf({ widget("a", Kind::cpu) });
    store.worldClocks = { "UTC" };
    store.isOnGrid = true;
    store.theme = WidgetTheme {};
    // Values a widget doesn't set, such as style, spot and text, are not written, and reading the
    // text back must give an equal store.
    EXPECT_EQ(platform::encodeJson(store),
        R"({"instances":[{"id":"a","kind":"cpu","size":"small","design":"chart"}],"worldClocks":["UTC"],"placedOnly":true,"grid":true,"theme":{"accent":"#9C7BFF"}})");
    EXPECT_EQ(platform::decodeJson<DesktopWidgets>(platform::encodeJson(store)), store);
}

// Every stored form the store has had, each read without losing a readable widget.
TEST(DesktopWidgets, ReadsEveryStoredForm)
{
    auto const semi = WidgetStyle { .opacity = 0.5 };
    auto const solid = WidgetStyle { .card = WidgetStyle::Card::solid };
    auto const seededCountdowns = WidgetInstance::make("countdowns", Kind::countdowns, medium, Design::number);
    auto const quarterSpot = WidgetSpot::make(std::nullopt, 0.25, 0.75);
    // Builds the expected store; the default world clocks stand in because a missing or unusable
    // key leaves them in place.
    auto with = [](std::vector<WidgetInstance> instances, std::vector<std::string> clocks = DesktopWidgets::defaultWorldClocks()) {
        auto store = storeOf(std::move(instances));
        store.worldClocks = std::move(clocks);
        return store;
    };
    struct Case {
        char const* name;
        std::string json;
        DesktopWidgets expected;
    };
    // Without a placedOnly key, the seeded widgets are removed if untouched; a spot, a text or a
    // changed style keeps them. The key's presence is what counts, even with null. In the form
    // before sizes, the enabled kinds become widgets in reverse order with "migrated-" ids: from
    // cpu, quote, radio, cpu, clock and 4, only quote and cpu remain. The cpu spot with x 1.5 is
    // out of range and is dropped without losing the widget. An older store-wide style goes only
    // to widgets lacking their own.
    for (auto const& c : std::vector<Case> {
             { "empty object", "{}", DesktopWidgets {} },
             { "current form",
                 R"({"instances":[{"id":"a","kind":"cpu"},{"id":"b","kind":"note","design":"plain","text":"hi","row":true}],"worldClocks":["Asia/Kolkata"],"placedOnly":true,"grid":true,"theme":{"accent":"#010203"}})",
                 [&] {
                     // The stored "row":true becomes a place in the Dock row.
                     auto store = with({ widget("a", Kind::cpu), WidgetInstance::make("b", Kind::note, {}, Design::plain, {}, {}, "hi", WidgetPlace::dockRow()) }, { "Asia/Kolkata" });
                     store.isOnGrid = true;
                     store.theme = WidgetTheme { { 1, 2, 3, 255 } };
                     return store;
                 }() },
             { "unknown kind skipped, duplicate id dropped",
                 R"({"placedOnly":true,"instances":[{"id":"a","kind":"radio"},{"id":"b","kind":"moon"},{"id":"b","kind":"cpu"},3,{"id":"c","kind":"disk"}]})",
                 with({ widget("b", Kind::moon), widget("c", Kind::disk) }) },
             { "world clocks: unknown zones dropped before the six are counted, non-texts skipped",
                 R"({"worldClocks":["Mars/Base","Europe/Paris",7,"Asia/Tokyo","UTC","Etc/Unknown","Europe/Kyiv","Asia/Seoul","Africa/Lagos","Europe/Rome"]})",
                 with({}, { "Europe/Paris", "Asia/Tokyo", "UTC", "Europe/Kyiv", "Asia/Seoul", "Africa/Lagos" }) },
             { "world clocks of the wrong type", R"({"worldClocks":"Europe/Paris"})", DesktopWidgets {} },
             { "bad keys one at a time",
                 R"({"placedOnly":true,"grid":"yes","theme":[],"style":5,"instances":[{"id":"a","kind":"cpu"}]})", with({ widget("a", Kind::cpu) }) },
             { "theme with a bad clock", R"({"theme":{"accent":"#0000FF","clock":7}})",
                 [&] { auto store = with({}); store.theme = WidgetTheme { { 0, 0, 255, 255 } }; return store; }() },
             { "theme without accent", R"({"theme":{}})", [&] { auto store = with({}); store.theme = WidgetTheme {}; return store; }() },
             { "seeded widgets untouched are removed",
                 R"({"instances":[{"id":"countdowns","kind":"countdowns","size":"medium","design":"number"},{"id":"focus","kind":"focus","design":"number"},)"
                 R"({"id":"scene-clock","kind":"clock","size":"large","design":"sceneClock","style":{"card":"none","cornerRadius":16,"font":"look"},"lettering":{"position":"top"},"text":"x"},{"id":"a","kind":"cpu"}]})",
                 with({ widget("a", Kind::cpu) }) },
             { "seeded widgets touched are kept",
                 R"({"instances":[{"id":"countdowns","kind":"countdowns","size":"medium","design":"number","spot":{"x":0.5,"y":0.5}},{"id":"focus","kind":"focus","design":"number","text":"t"},)"
                 R"({"id":"scene-clock","kind":"clock","size":"large","design":"sceneClock"},{"id":"countdowns","kind":"countdowns","design":"list"}]})",
                 with({ WidgetInstance::make("countdowns", Kind::countdowns, medium, Design::number, {}, {}, {}, WidgetPlace::desktop(WidgetSpot::make(std::nullopt, 0.5, 0.5))),
                     WidgetInstance::make("focus", Kind::focus, {}, Design::number, {}, {}, "t"),
                     WidgetInstance::make("scene-clock", Kind::clock, large, Design::sceneClock) }) },
             { "seeded widgets with placedOnly stay",
                 R"({"placedOnly":true,"instances":[{"id":"countdowns","kind":"countdowns","size":"medium","design":"number"}]})", with({ seededCountdowns }) },
             { "placedOnly counts even when null",
                 R"({"placedOnly":null,"instances":[{"id":"countdowns","kind":"countdowns","size":"medium","design":"number"}]})", with({ seededCountdowns }) },
             { "older store-wide style given to widgets without one",
                 R"({"placedOnly":true,"style":{"opacity":0.5},"instances":[{"id":"a","kind":"cpu"},{"id":"b","kind":"disk","style":{"card":"solid"}}]})",
                 with({ WidgetInstance::make("a", Kind::cpu, {}, {}, semi), WidgetInstance::make("b", Kind::disk, {}, {}, solid) }) },
             { "older store-wide style equal to the standard", R"({"placedOnly":true,"style":{},"instances":[{"id":"a","kind":"cpu"}]})", with({ widget("a", Kind::cpu) }) },
             { "form before sizes",
                 R"({"enabled":["cpu","quote","radio","cpu","clock",4],"spots":{"cpu":{"x":1.5,"y":0.5},"quote":{"x":0.25,"y":0.75},"moon":"bad"},"styles":{"cpu":{"card":"solid"},"quote":3}})",
                 with({ widget("migrated-quote", Kind::quote, WidgetPlace::desktop(quarterSpot)), WidgetInstance::make("migrated-cpu", Kind::cpu, {}, {}, solid) }) },
             { "form before sizes, a bad spot does not cost the others",
                 R"({"enabled":["disk","memory"],"spots":{"disk":{"x":"left"},"memory":{"x":0.25,"y":0.75}}})",
                 with({ widget("migrated-memory", Kind::memory, WidgetPlace::desktop(quarterSpot)), widget("migrated-disk", Kind::disk) }) },
             { "form before sizes with the older style",
                 R"({"enabled":["gpu"],"style":{"opacity":0.5}})", with({ WidgetInstance::make("migrated-gpu", Kind::gpu, {}, {}, semi) }) },
             { "instances not a list reads the form before sizes", R"({"instances":{"a":1},"enabled":["moon"]})", with({ widget("migrated-moon", Kind::moon) }) },
             { "form before sizes without enabled", R"({"spots":{"cpu":{"x":0.5,"y":0.5}}})", DesktopWidgets {} },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::decodeJson<DesktopWidgets>(c.json), c.expected);
    }
    // Bad parts inside an object are skipped, but a top level that is not an object is a decoding
    // failure.
    test::expectDecodingFailure<DesktopWidgets>("[]");
    test::expectDecodingFailure<DesktopWidgets>("null");
}

TEST(DesktopWidgets, ReadingKeepsTheFirstSeventy)
{
    std::string json = R"({"placedOnly":true,"instances":[)";
    // Puts a comma before each entry but the first, giving 80 widgets with the ids w0 to w79.
    for (int i = 0; i < 80; ++i)
        json += (i ? "," : "") + std::string(R"({"id":"w)") + std::to_string(i) + R"(","kind":"cpu"})";
    json += "]}";
    auto const store = platform::decodeJson<DesktopWidgets>(json);
    // The limit of 70 applies to reading as well; entries past it are dropped from the end, so w69
    // is the last one kept.
    ASSERT_EQ(store.instances.size(), 70u);
    EXPECT_EQ(store.instances.front().id(), "w0");
    EXPECT_EQ(store.instances.back().id(), "w69");
}

// Unbinding copies the look's accent and clock into the store's theme and gives the scene clock a
// lettering of its own, so that both stop depending on the current scene. Other widgets stay as
// they were.
TEST(DesktopWidgets, UnbindingFromScenes)
{
    using Position = DesktopClock::Position;
    Look plain;
    plain.accent = { 10, 20, 30, 255 };
    Look withClock = plain;
    withClock.clock = lettered(DesktopClock::Style::serif, Position::topLeft);
    auto const spotted = WidgetPlace::desktop(WidgetSpot::make(std::nullopt, 0.5, 0.5));
    auto const ownLettering = lettered(DesktopClock::Style::mono, Position::bottom);
    // Varies only place and lettering, leaving the id and style that make it the scene clock.
    auto sceneClockAt = [](WidgetPlace place, std::optional<DesktopClock> lettering = std::nullopt) {
        auto clock = DesktopWidgets::sceneClock();
        clock.setPlace(std::move(place));
        clock.setLettering(std::move(lettering));
        return clock;
    };
    auto lettering = [](DesktopClock clock, Position position) {
        clock.position = position;
        return clock;
    };
    struct Case {
        char const* name;
        Look look;
        WidgetInstance clock;
        std::optional<DesktopClock> expected;
    };
    // The lettering is the clock's own, else the look's, else the default. On the desktop without
    // a spot, the position comes from the look's clock, or is the centre if it has none: own
    // lettering at the bottom becomes top left under a look clock placed there. With a spot or in
    // the Dock row, the position stays as it was.
    for (auto const& c : std::vector<Case> {
             { "no look clock, no lettering, no spot", plain, sceneClockAt(WidgetPlace::desktop()), DesktopClock {} },
             { "look clock at top left, no spot", withClock, sceneClockAt(WidgetPlace::desktop()), withClock.clock },
             { "own lettering, no spot: the look's position", withClock, sceneClockAt(WidgetPlace::desktop(), ownLettering), lettering(ownLettering, Position::topLeft) },
             { "own lettering, no spot, no look clock: centre", plain, sceneClockAt(WidgetPlace::desktop(), ownLettering), lettering(ownLettering, Position::center) },
             { "with a spot keeps its position", withClock, sceneClockAt(spotted, ownLettering), ownLettering },
             { "with a spot takes the look clock as it is", withClock, sceneClockAt(spotted), withClock.clock },
             { "in the Dock row", plain, sceneClockAt(WidgetPlace::dockRow(), ownLettering), ownLettering },
         }) {
        SCOPED_TRACE(c.name);
        auto store = storeOf({ widget("a"), c.clock });
        store.unbindFromScenes(c.look);
        EXPECT_EQ(store.theme, (WidgetTheme { c.look.accent, c.look.clock }));
        EXPECT_EQ(store.instances[1].lettering(), c.expected);
        EXPECT_EQ(store.instances[1].id(), "scene-clock");
        EXPECT_EQ(store.instances[0], widget("a"));
    }

    // A store that already has a theme counts as unbound, so the call must change nothing, not
    // even a scene clock without lettering.
    auto themed = storeOf({ DesktopWidgets::sceneClock() });
    themed.theme = WidgetTheme {};
    auto const before = themed;
    themed.unbindFromScenes(withClock);
    EXPECT_EQ(themed, before);

    // Without a scene clock the theme is still set, here with an accent and no clock, and no
    // widget is added.
    auto noClock = storeOf({ widget("a") });
    noClock.unbindFromScenes(plain);
    EXPECT_EQ(noClock.theme, (WidgetTheme { plain.accent, std::nullopt }));
    EXPECT_EQ(noClock.instances, storeOf({ widget("a") }).instances);
}

TEST(DesktopWidgets, SceneClockSeed)
{
    // Fixes the seed's exact stored text. Reading compares stored scene clocks with this seed to
    // tell untouched ones, so changing its style or design would change which saved clocks are
    // removed.
    EXPECT_EQ(platform::encodeJson(DesktopWidgets::sceneClock()),
        R"({"id":"scene-clock","kind":"clock","size":"large","design":"sceneClock","style":{"card":"none","cornerRadius":16,"opacity":1,"font":"look","appearance":"auto"}})");
}
