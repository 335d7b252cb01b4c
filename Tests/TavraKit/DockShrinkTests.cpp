/*
 * Checks how the person's recorded Dock size and magnification, compared with the current values,
 * become commands and a script that restore them. Both come back as data and are compared in full;
 * nothing is run here. The remaining tests cover the size scale behind the script and the JSON
 * form of the record, where an absent value must stay distinct from false.
 */
#include "TavraKit/DockShrink.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using DockShrink::Current;
using DockShrink::Person;

namespace {

DockCommand write(char const* key, char const* flag, char const* value)
{
    return { "/usr/bin/defaults", "write", "com.apple.dock", key, flag, value };
}

DockCommand deleting(char const* key)
{
    return { "/usr/bin/defaults", "delete", "com.apple.dock", key };
}

// The comparison is exact, so line breaks count: every line ends in one except the last.
std::string script(std::vector<std::string> const& lines)
{
    std::string text = "with timeout of 5 seconds\ntell application id \"com.apple.systemevents\" to tell dock preferences\n";
    for (auto const& line : lines)
        text += line + "\n";
    return text + "end tell\nend timeout";
}

}

TEST(DockShrink, RestoreCommandsAndScript)
{
    struct Case {
        char const* name;
        Person person;
        Current current;
        std::vector<DockCommand> commands;
        std::optional<std::string> script;
    };
    // Sizes are restored only while the Dock still has the small size, so a current 30 is left
    // alone. A value that was recorded as absent but exists now is deleted, which has no script
    // counterpart. Magnification that is on now is kept as it is. The script value for 48 is (48 -
    // 16) / 112 = 0.2857142857142857.
    Case const cases[] = {
        { "size and magnification back", { 48, true }, { 16, false },
            { write("tilesize", "-float", "48.0"), write("magnification", "-bool", "true") },
            script({ "set dock size to 0.2857142857142857", "set magnification to true" }) },
        { "the person resized the Dock since", { 48, std::nullopt }, { 30, std::nullopt }, {}, std::nullopt },
        { "nothing recorded", { std::nullopt, std::nullopt }, { 16, false }, { deleting("tilesize"), deleting("magnification") }, std::nullopt },
        { "magnification absent now", { std::nullopt, true }, { std::nullopt, std::nullopt }, { write("magnification", "-bool", "true") }, script({ "set magnification to true" }) },
        { "magnification on now stays", { std::nullopt, false }, { std::nullopt, true }, {}, std::nullopt },
        { "magnification off, person off", { std::nullopt, false }, { std::nullopt, false }, {}, script({ "set magnification to false" }) },
        { "same size: no command, but the script sets it", { 16, std::nullopt }, { 16, std::nullopt }, {}, script({ "set dock size to 0.0" }) },
        { "size 72 is the middle", { 72, std::nullopt }, { 16.5, std::nullopt }, { write("tilesize", "-float", "72.0") }, script({ "set dock size to 0.5" }) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockShrink::restoreCommands(c.person, c.current), c.commands);
        EXPECT_EQ(DockShrink::restoreScript(c.person, c.current), c.script);
    }
}

TEST(DockShrink, SizesAndTheProductsTile)
{
    EXPECT_EQ(DockShrink::dockSize(16), 0);
    // The scale runs from 16 to 128, so 72 gives 56 / 112 = 0.5; sizes beyond either end are held
    // at 0 or 1.
    EXPECT_EQ(DockShrink::dockSize(72), 0.5);
    EXPECT_EQ(DockShrink::dockSize(128), 1);
    EXPECT_EQ(DockShrink::dockSize(8), 0);
    EXPECT_EQ(DockShrink::dockSize(200), 1);
    EXPECT_TRUE((Current { 16, std::nullopt }.hasTavrasSize()));
    // A fraction above 16 still counts, up to but not including 17. An absent size does not.
    EXPECT_TRUE((Current { 16.9, std::nullopt }.hasTavrasSize()));
    EXPECT_FALSE((Current { 17, std::nullopt }.hasTavrasSize()));
    EXPECT_FALSE((Current { std::nullopt, true }.hasTavrasSize()));
}

TEST(DockShrink, PersonLeavesAbsentKeysOut)
{
    EXPECT_EQ(platform::encodeJson(Person { 48, std::nullopt }), R"({"tileSize":48})");
    EXPECT_EQ(platform::encodeJson(Person { std::nullopt, false }), R"({"magnification":false})");
    // An explicit null reads the same as a missing key. Turning it into false would restore a
    // setting the person never had.
    EXPECT_EQ(platform::decodeJson<Person>(R"({"tileSize":null,"magnification":true})"), (Person { std::nullopt, true }));
}
