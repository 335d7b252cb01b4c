/*
 * Works out how to give the Dock back the person's tile size and magnification, either as defaults
 * commands or as a System Events script. Both compare the saved values with the current
 * preferences, and touch the size only while it is still below 17, so a size chosen since then
 * survives. Magnification that is on now is likewise left alone.
 */
#include "TavraKit/DockShrink.hpp"

#include "Platform/Json.hpp"
#include "Platform/Preferences.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::DockShrink {

Person Person::decode(platform::Decoder const& d)
{
    return { d.optional<double>("tileSize"), d.optional<bool>("magnification") };
}

void Person::encode(platform::Encoder& e) const
{
    e.setIfPresent("tileSize", tileSize);
    e.setIfPresent("magnification", magnification);
}

Current Current::read()
{
    platform::Preferences preferences;
    preferences.synchronize(DockCommands::domain);
    Current current;
    if (auto value = preferences.copyValue("tilesize", DockCommands::domain))
        current.tileSize = value->number();
    // A missing or non-numeric value stays absent, which the restore treats differently from off.
    if (auto value = preferences.copyValue("magnification", DockCommands::domain)) {
        if (auto number = value->number())
            current.magnification = *number != 0;
    }
    return current;
}

double dockSize(double tile)
{
    // A tile of 64 gives 48 / 112, about 0.43; sizes outside 16 to 128 are clamped to 0 or 1.
    return std::clamp((tile - 16) / 112, 0.0, 1.0);
}

std::vector<DockCommand> restoreCommands(Person const& person, Current const& current)
{
    std::vector<DockCommand> commands;
    if (current.hasTavrasSize()) {
        // An absent saved size means the key did not exist, so it is deleted rather than written
        // with a default.
        if (!person.tileSize)
            commands.push_back(DockCommands::defaults("delete", "tilesize"));
        else if (*person.tileSize != *current.tileSize)
            commands.push_back(DockCommands::defaults("write", "tilesize", { "-float", DockCommands::floatText(*person.tileSize) }));
    }
    auto writeMagnification = [&](bool on) {
        commands.push_back(DockCommands::defaults("write", "magnification", { "-bool", on ? "true" : "false" }));
    };
    // With no key now, a saved value is written even if it is false; with the key off, only a
    // saved true or an absent key needs a command.
    if (!current.magnification) {
        if (person.magnification)
            writeMagnification(*person.magnification);
    } else if (!*current.magnification) {
        if (!person.magnification)
            commands.push_back(DockCommands::defaults("delete", "magnification"));
        else if (*person.magnification)
            writeMagnification(true);
    }
    return commands;
}

std::optional<std::string> restoreScript(Person const& person, Current const& current)
{
    std::vector<std::string> lines;
    if (person.tileSize && current.hasTavrasSize())
        lines.push_back("set dock size to " + platform::swiftDescription(dockSize(*person.tileSize)));
    // An absent current value counts as off here.
    if (person.magnification && !current.magnification.value_or(false))
        lines.push_back(std::string("set magnification to ") + (*person.magnification ? "true" : "false"));
    if (lines.empty())
        return std::nullopt;
    std::string script = "with timeout of 5 seconds\ntell application id \"com.apple.systemevents\" to tell dock preferences\n";
    for (auto const& line : lines)
        script += line + "\n";
    script += "end tell\nend timeout";
    return script;
}

}
