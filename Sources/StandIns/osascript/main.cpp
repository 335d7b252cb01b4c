// The script runner, understanding exactly the System Events scripts the
// Dock control sends: the live-setting scripts (auto-hide, screen edge,
// minimize effect, magnification), the restore of dock size and
// magnification, and the auto-hide query. It acts on the running stand-in
// Dock's live values and on its domain, as System Events does; any other
// script is an error.
//   osascript -e SCRIPT
#include "Platform/Preferences.hpp"
#include "Platform/StandInWorld.hpp"
#include "Platform/Text.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace tavras::platform;

namespace {

constexpr std::string_view dockDomain = "com.apple.dock";
// Scripts are matched byte for byte, line breaks included, so any change to the wording that is
// sent has to be made here as well.
constexpr std::string_view timeoutOpen = "with timeout of 5 seconds\ntell application id \"com.apple.systemevents\" to ";
constexpr std::string_view timeoutClose = "\nend timeout";
constexpr std::string_view autohideQuery = "tell application \"System Events\" to get autohide of dock preferences";

int fail(char const* message)
{
    std::fprintf(stderr, "execution error: %s\n", message);
    return 1;
}

std::optional<bool> boolText(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// A dock preference property and its value → the Dock's key and value.
std::optional<std::pair<std::string, PropertyList>> setting(std::string_view property, std::string_view value)
{
    // These two properties have the same name as their Dock key; the others are translated, such
    // as "screen edge" to "orientation".
    if (property == "autohide" || property == "magnification") {
        if (auto on = boolText(value))
            return std::pair { std::string(property), PropertyList(*on) };
        return std::nullopt;
    }
    if (property == "screen edge" && (value == "bottom" || value == "left" || value == "right"))
        return std::pair { std::string("orientation"), PropertyList(value) };
    if (property == "minimize effect" && (value == "genie" || value == "scale"))
        return std::pair { std::string("mineffect"), PropertyList(value) };
    if (property == "dock size") {
        errno = 0;
        std::string const text(value);
        char* end = nullptr;
        double size = std::strtod(text.c_str(), &end);
        // The size is a fraction from 0 to 1. Trailing text, an empty value and a number out of
        // range are refused, so that no such size reaches the Dock's domain.
        if (text.empty() || *end || errno || size < 0 || size > 1)
            return std::nullopt;
        // Maps the fraction linearly to a tile size from 16 to 128: 0 gives 16, 0.5 gives 72 and 1
        // gives 128.
        return std::pair { std::string("tilesize"), PropertyList(16 + size * 112) };
    }
    return std::nullopt;
}

// "set <property> of dock preferences to <value>"
std::optional<std::pair<std::string, PropertyList>> liveSetting(std::string_view body)
{
    constexpr std::string_view set = "set ";
    constexpr std::string_view of = " of dock preferences to ";
    auto const at = body.find(of);
    if (!body.starts_with(set) || at == std::string_view::npos)
        return std::nullopt;
    // The property lies between the two fixed parts and the value is all that follows: "set screen
    // edge of dock preferences to left" yields "screen edge" and "left".
    return setting(body.substr(set.size(), at - set.size()), body.substr(at + of.size()));
}

// "tell dock preferences\n" lines "set <property> to <value>" "\nend tell"
std::optional<std::vector<std::pair<std::string, PropertyList>>> restore(std::string_view body)
{
    constexpr std::string_view open = "tell dock preferences\n";
    constexpr std::string_view close = "\nend tell";
    if (!body.starts_with(open) || !body.ends_with(close))
        return std::nullopt;
    body = body.substr(open.size(), body.size() - open.size() - close.size());
    std::vector<std::pair<std::string, PropertyList>> changes;
    while (!body.empty()) {
        // Takes one line off the front. The last line has no line break, since that belongs to the
        // closing part, so it empties the body and ends the loop.
        auto const end = body.find('\n');
        auto const line = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        constexpr std::string_view set = "set ";
        constexpr std::string_view to = " to ";
        auto const at = line.find(to);
        if (!line.starts_with(set) || at == std::string_view::npos)
            return std::nullopt;
        auto const property = line.substr(set.size(), at - set.size());
        // A restore may set only these two, although setting() knows more properties.
        if (property != "dock size" && property != "magnification")
            return std::nullopt;
        auto change = setting(property, line.substr(at + to.size()));
        // One bad line refuses the whole script. Nothing has been applied yet, as main makes the
        // changes only after the full list is parsed.
        if (!change)
            return std::nullopt;
        changes.push_back(std::move(*change));
    }
    if (changes.empty())
        return std::nullopt;
    return changes;
}

}

int main(int argc, char** argv)
{
    if (argc != 3 || std::string_view(argv[1]) != "-e")
        return fail("usage: osascript -e SCRIPT");
    std::string_view const script = argv[2];
    auto const world = StandInWorld::folder();
    if (!world)
        return fail("no Dock world");
    // Held until main returns, so reading the live values, changing them and writing them back is
    // one step to others that take the lock, such as a Dock publishing its values.
    StandInWorld::Lock lock(*world);
    auto live = StandInWorld::readDockLive(*world);
    // Signal 0 is not delivered and only tests whether the process can be signalled. The test is
    // needed because the live values can outlast the Dock that wrote them.
    if (!live || ::kill(live->pid, 0) != 0)
        return fail("System Events got an error: the Dock isn't running.");

    if (script == autohideQuery) {
        // A Dock without an autohide value answers "false", as does one whose value has no number
        // or is zero.
        auto const* value = live->values.count("autohide") ? &live->values.at("autohide") : nullptr;
        bool const on = value && value->number() && *value->number() != 0;
        std::puts(on ? "true" : "false");
        return 0;
    }
    if (!script.starts_with(timeoutOpen) || !script.ends_with(timeoutClose))
        return fail("a script this stand-in does not know");
    auto const body = script.substr(timeoutOpen.size(), script.size() - timeoutOpen.size() - timeoutClose.size());
    std::vector<std::pair<std::string, PropertyList>> changes;
    // The order of the two attempts does not matter: a single setting starts with "set " and a
    // restore with "tell ", so no body matches both.
    if (auto one = liveSetting(body))
        changes.push_back(std::move(*one));
    else if (auto several = restore(body))
        changes = std::move(*several);
    else
        return fail("a script this stand-in does not know");

    Preferences preferences;
    preferences.synchronize(dockDomain);
    for (auto const& [key, value] : changes) {
        // Each change goes to both places: the live values show what the running Dock uses now,
        // and the domain is what the next Dock reads when it starts. The ending Dock writes back
        // only its item lists, so it does not undo these settings.
        live->values.insert_or_assign(key, value);
        preferences.setValue(key, value, dockDomain);
    }
    // The live values are written first, so they stay changed even when storing the domain fails
    // and the command reports an error.
    StandInWorld::writeDockLive(*world, *live);
    return preferences.synchronize(dockDomain) ? 0 : fail("the Dock's preferences could not be written");
}
