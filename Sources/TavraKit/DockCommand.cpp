/*
 * Builds the argument lists for changing the Dock's defaults and restarting it; nothing is run
 * here.
 */
#include "TavraKit/DockCommand.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/DockRestart.hpp"

namespace tavras::DockCommands {

DockCommand defaults(std::string_view verb, std::string_view key, std::vector<std::string> extra)
{
    // Copies the views into strings, so the command does not depend on the caller's text staying
    // alive.
    DockCommand command { std::string(defaultsProgram), std::string(verb), std::string(domain), std::string(key) };
    for (auto& argument : extra)
        command.push_back(std::move(argument));
    return command;
}

DockCommand putBack(std::string_view key, std::optional<double> value)
{
    if (!value)
        return defaults("delete", key);
    // A value of 0.5 gives the arguments: write, the domain, the key, -float, 0.5.
    return defaults("write", key, { "-float", floatText(*value) });
}

DockCommand restart()
{
    return { std::string(DockRestart::command[0]), std::string(DockRestart::command[1]) };
}

bool isRestart(DockCommand const& command)
{
    // The size test comes first because it guards the indexing; it also rejects a restart with
    // extra arguments.
    return command.size() == 2 && command[0] == DockRestart::command[0] && command[1] == DockRestart::command[1];
}

std::string floatText(double value)
{
    return platform::swiftDescription(value);
}

}
