/*
 * Converts an action to a text id and back and finds its title; the prefix picks the enum that is
 * searched, so a raw value is never looked up in the wrong one.
 */
#include "TavraKit/Morph/MorphAction.hpp"

namespace tavras {

std::string MorphAction::id() const
{
    if (kind == Kind::convert)
        return "to." + std::string(platform::rawValue(format));
    return "tool." + std::string(platform::rawValue(tool));
}

std::optional<MorphAction> MorphAction::fromID(std::string_view id)
{
    // "to.png" becomes convert(png); an unknown value such as "to.xyz" falls through to nullopt.
    if (id.starts_with("to.")) {
        if (auto const format = platform::fromRawValue<MorphFormat>(id.substr(3)))
            return convert(*format);
    }
    if (id.starts_with("tool.")) {
        if (auto const tool = platform::fromRawValue<MorphTool>(id.substr(5)))
            return of(*tool);
    }
    return std::nullopt;
}

std::string_view MorphAction::title() const
{
    return kind == Kind::convert ? tavras::title(format) : tavras::title(tool);
}

std::optional<MorphTool> MorphAction::toolCase() const
{
    if (kind == Kind::tool)
        return tool;
    return std::nullopt;
}

}
