/*
 * Stores which wheels differ from the defaults and supplies the slices for each kind. Lists pass
 * through ConverterWheelMenu::sanitized() both when set and when decoded, while slices() returns
 * what is stored without checking again.
 */
#include "TavraKit/Morph/ConverterWheelSettings.hpp"

#include "TavraKit/Morph/ConverterWheelMenu.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::vector<ConverterSlice> ConverterWheelSettings::slices(MorphKind kind) const
{
    // The lookup tests for the key, not for content, so an empty stored list is returned as an
    // empty wheel instead of the defaults.
    if (auto const found = custom.find(std::string(platform::rawValue(kind))); found != custom.end())
        return found->second;
    return ConverterWheelMenu::defaults(kind);
}

bool ConverterWheelSettings::isCustom(MorphKind kind) const
{
    return custom.contains(std::string(platform::rawValue(kind)));
}

void ConverterWheelSettings::setSlices(std::vector<ConverterSlice> const& slices, MorphKind kind)
{
    auto cleaned = ConverterWheelMenu::sanitized(slices, kind);
    std::string const key(platform::rawValue(kind));
    // Dropping the entry makes isCustom() false again and lets the wheel follow the defaults if
    // they change.
    if (cleaned == ConverterWheelMenu::defaults(kind))
        custom.erase(key);
    else
        custom[key] = std::move(cleaned);
}

ConverterWheelSettings ConverterWheelSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    ConverterWheelSettings settings;
    settings.enabled = d.tolerant<bool>("enabled").value_or(false);
    settings.key = d.tolerant<ConverterWheelKey>("openKey").value_or(ConverterWheelKey::shift);
    auto const stored = d.tolerant<std::map<std::string, std::vector<ConverterSlice>>>("custom").value_or(
        std::map<std::string, std::vector<ConverterSlice>> {});
    // Walking the known kinds rather than the stored keys is what drops entries for folders and
    // unknown names.
    for (auto const kind : MorphKinds::wheelKinds()) {
        std::string const key(platform::rawValue(kind));
        auto const found = stored.find(key);
        if (found == stored.end())
            continue;
        auto cleaned = ConverterWheelMenu::sanitized(found->second, kind);
        // An emptied wheel was stale; only a wheel stored empty stays empty.
        if (!cleaned.empty() || found->second.empty())
            settings.custom[key] = std::move(cleaned);
    }
    return settings;
}

void ConverterWheelSettings::encode(platform::Encoder& e) const
{
    e.set("enabled", enabled);
    e.set("openKey", key);
    e.set("custom", custom);
}

}
