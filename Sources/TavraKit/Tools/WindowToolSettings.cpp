/*
 * Holds the rules for changing, reading and storing the window tools' settings. A position's key
 * is looked for in the switched-off list, then among the person's own keys, then in the defaults,
 * and setCombo keeps a name in at most one of the first two. decode drops unknown position names
 * and empty bundle ids and cuts lists that are too long, so loaded settings respect the same
 * limits as keep.
 */
#include "TavraKit/Tools/WindowToolSettings.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

namespace {

bool isPositionName(std::string const& name)
{
    return platform::fromRawValue<SnapPosition>(name).has_value();
}

}

std::optional<HotKeyCombo> WindowToolSettings::combo(SnapPosition position) const
{
    std::string const name(platform::rawValue(position));
    if (std::ranges::find(snapOff, name) != snapOff.end())
        return std::nullopt;
    if (auto found = snapKeys.find(name); found != snapKeys.end())
        return found->second;
    return defaultCombo(position);
}

void WindowToolSettings::setCombo(std::optional<HotKeyCombo> const& combo, SnapPosition position)
{
    std::string const name(platform::rawValue(position));
    // Clearing both records first puts the position back on its default, so choosing the default
    // key needs no further step.
    std::erase(snapOff, name);
    snapKeys.erase(name);
    if (!combo)
        snapOff.push_back(name);
    else if (!(*combo == defaultCombo(position)))
        snapKeys[name] = *combo;
}

bool WindowToolSettings::keep(KeptApp const& app)
{
    if (app.bundleID.empty() || keepRunning.size() >= maxKeptApps)
        return false;
    if (std::ranges::any_of(keepRunning, [&](KeptApp const& kept) { return platform::equalsIgnoringCase(kept.bundleID, app.bundleID); }))
        return false;
    keepRunning.push_back(app);
    return true;
}

WindowToolSettings WindowToolSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    WindowToolSettings s;
    s.snapEnabled = d.tolerant<bool>("snapEnabled").value_or(false);
    s.snapKeys = d.tolerant<std::map<std::string, HotKeyCombo>>("snapKeys").value_or(std::map<std::string, HotKeyCombo> {});
    // combo looks up only the names of known positions, so any other entry would never be found
    // and encode would just write it out again.
    std::erase_if(s.snapKeys, [](auto const& entry) { return !isPositionName(entry.first); });
    s.snapOff = d.tolerant<std::vector<std::string>>("snapOff").value_or(std::vector<std::string> {});
    std::erase_if(s.snapOff, [](std::string const& name) { return !isPositionName(name); });
    s.layouts = d.tolerant<std::vector<WindowLayout>>("layouts").value_or(std::vector<WindowLayout> {});
    if (s.layouts.size() > maxLayouts)
        s.layouts.resize(maxLayouts);
    s.quitOnClose = d.tolerant<bool>("quitOnClose").value_or(false);
    s.keepRunning = d.tolerant<std::vector<KeptApp>>("keepRunning").value_or(std::vector<KeptApp> {});
    // Done before the cut so that empty ids use up no places: of 101 entries with one empty, the
    // other 100 all stay.
    std::erase_if(s.keepRunning, [](KeptApp const& app) { return app.bundleID.empty(); });
    if (s.keepRunning.size() > maxKeptApps)
        s.keepRunning.resize(maxKeptApps);
    return s;
}

void WindowToolSettings::encode(platform::Encoder& e) const
{
    e.set("snapEnabled", snapEnabled);
    e.set("snapKeys", snapKeys);
    e.set("snapOff", snapOff);
    e.set("layouts", layouts);
    e.set("quitOnClose", quitOnClose);
    e.set("keepRunning", keepRunning);
}

}
