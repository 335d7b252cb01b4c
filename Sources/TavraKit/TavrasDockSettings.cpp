/*
 * Reads the macOS Dock's preferences, merges them with the Tavras Dock's own settings, and loads
 * and saves the latter. resolved goes through the own value, the macOS value and a default in that
 * order, then limits the numbers. The limits are applied there and not while decoding, so a stored
 * value outside them is kept as it is and only its resolved copy is changed.
 */
#include "TavraKit/TavrasDockSettings.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

using platform::PropertyList;

namespace {

std::optional<double> numberAt(PropertyList::Dictionary const& preferences, std::string const& key)
{
    auto found = preferences.find(key);
    return found == preferences.end() ? std::nullopt : found->second.number();
}

std::optional<int> integerAt(PropertyList::Dictionary const& preferences, std::string const& key)
{
    // The range has to be checked before the cast, because converting a double that does not fit
    // an int is undefined. The fraction is cut towards 0, so 47.9 gives 47.
    auto number = numberAt(preferences, key);
    if (!number || !std::isfinite(*number) || std::abs(*number) > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(std::trunc(*number));
}

// Goes through the number, so any value other than 0 is true, while a missing key stays nothing
// and can still fall back.
std::optional<bool> boolAt(PropertyList::Dictionary const& preferences, std::string const& key)
{
    auto number = numberAt(preferences, key);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<std::string> textAt(PropertyList::Dictionary const& preferences, std::string const& key)
{
    auto found = preferences.find(key);
    if (found == preferences.end() || !found->second.string())
        return std::nullopt;
    return *found->second.string();
}

// A value at or below 0 is 0.
double clamped(double value, double upper)
{
    return value <= 0 ? 0 : std::min(value, upper);
}

// Presence decides and not the value: an own false or 0 still wins over the macOS Dock's setting.
template<class T>
std::optional<T> either(std::optional<T> const& own, std::optional<T> const& mac)
{
    return own ? own : mac;
}

}

TavrasDockSettings::MacDock TavrasDockSettings::MacDock::fromPreferences(PropertyList::Dictionary const& preferences)
{
    MacDock mac;
    mac.iconSize = integerAt(preferences, "tilesize");
    mac.magnification = boolAt(preferences, "magnification");
    mac.magnifiedSize = integerAt(preferences, "largesize");
    if (auto orientation = textAt(preferences, "orientation"))
        mac.position = platform::fromRawValue<DockPosition>(*orientation);
    mac.autohide = boolAt(preferences, "autohide");
    mac.showIndicators = boolAt(preferences, "show-process-indicators");
    mac.showRecents = boolAt(preferences, "show-recents");
    mac.recentCount = integerAt(preferences, "show-recent-count");
    mac.minimizeIntoApp = boolAt(preferences, "minimize-to-application");
    mac.minimizeEffect = dock::minimizeEffect(textAt(preferences, "mineffect"));
    mac.animateLaunch = boolAt(preferences, "launchanim");
    mac.showOnlyOpenApps = boolAt(preferences, "static-only");
    mac.autohideDelay = numberAt(preferences, "autohide-delay");
    // 1000 is the product's own hiding value, not the person's.
    if (auto modifier = numberAt(preferences, "autohide-time-modifier"); modifier && *modifier != 1000)
        mac.autohideTimeModifier = modifier;
    return mac;
}

// Sets just the three look fields from the current look. The rest stays absent, which is what lets
// resolved fall through to the macOS Dock.
TavrasDockSettings TavrasDockSettings::standard()
{
    auto const look = MacDockLook::current();
    TavrasDockSettings settings;
    settings.outlineWidth = look.outlineWidth;
    settings.roundness = look.roundness;
    settings.glass = look.glass;
    return settings;
}

TavrasDockSettings::Resolved TavrasDockSettings::resolved(MacDock const& mac) const
{
    Resolved r;
    // The icon size has to be settled first, since the magnified size below is compared with it.
    r.iconSize = std::clamp(either(iconSize, mac.iconSize).value_or(64), smallestSize, largestSize);
    r.magnification = either(magnification, mac.magnification).value_or(false);
    int magnified = either(magnifiedSize, mac.magnifiedSize).value_or(largestSize);
    // A magnified size that would not enlarge anything is replaced: icon 64 with magnified 50
    // gives 64 + 48 = 112. With icon 128 the sum of 176 is clamped back to 128, so magnifiedSize
    // stays absent although magnification is on.
    if (magnified <= r.iconSize)
        magnified = r.iconSize + defaultMagnifiedGrowth;
    magnified = std::clamp(magnified, smallestSize, largestSize);
    if (r.magnification && magnified > r.iconSize)
        r.magnifiedSize = magnified;
    r.position = either(position, mac.position).value_or(DockPosition::bottom);
    r.autohide = either(autohide, mac.autohide).value_or(false);
    r.showIndicators = either(showIndicators, mac.showIndicators).value_or(true);
    // A count of 0 means that recents are off. While they are on the count stays within 1 to 10,
    // so a stored 0 still gives 1.
    r.recentCount = either(showRecents, mac.showRecents).value_or(true) ? std::clamp(either(recentCount, mac.recentCount).value_or(3), fewestRecents, mostRecents) : 0;
    r.showsWindowPreviews = windowPreviews.value_or(false);
    r.outlineWidth = clamped(outlineWidth.value_or(0.0), widestOutline);
    r.outlineColor = outlineColor;
    // An absent roundness is passed on as absent instead of getting a default here.
    if (roundness)
        r.roundness = clamped(*roundness, 1.0);
    r.glass = glass.value_or(Glass::standard);
    r.minimizesIntoApp = either(minimizeIntoApp, mac.minimizeIntoApp).value_or(false);
    // There is no own setting for the effect, so the macOS Dock's is taken directly.
    r.minimizeEffect = mac.minimizeEffect;
    r.animatesLaunch = either(animateLaunch, mac.animateLaunch).value_or(true);
    r.showsOnlyOpenApps = either(showOnlyOpenApps, mac.showOnlyOpenApps).value_or(false);
    // A negative delay becomes 0 and one of 8 becomes 5.
    r.autohideDelay = clamped(either(autohideDelay, mac.autohideDelay).value_or(standardAutohideDelay), longestAutohideDelay);
    r.autohideTimeModifier = clamped(either(autohideTimeModifier, mac.autohideTimeModifier).value_or(1.0), largestAutohideTimeModifier);
    return r;
}

// Collects the own options stored for this path and the macOS Dock's for the same path, then
// leaves merging them to DockStackOptions. A path found in neither map still resolves, from empty
// options.
DockStackOptions::Resolved TavrasDockSettings::stackOptions(std::string const& path, bool isDownloads, std::map<std::string, DockStackOptions> const& mac) const
{
    DockStackOptions own;
    if (stacks) {
        if (auto found = stacks->find(path); found != stacks->end())
            own = found->second;
    }
    // stackStyle only fills a gap: a view stored for the Downloads path itself wins over it.
    if (isDownloads && !own.view)
        own.view = stackStyle;
    std::optional<DockStackOptions> theirs;
    if (auto found = mac.find(path); found != mac.end())
        theirs = found->second;
    return own.resolved(theirs, isDownloads);
}

// Starts from empty settings and copies what stays, so a field added later is dropped here unless
// it is copied too. The stack choices are dropped as well.
TavrasDockSettings TavrasDockSettings::followingMacDock() const
{
    TavrasDockSettings kept;
    kept.windowPreviews = windowPreviews;
    kept.outlineWidth = outlineWidth;
    kept.outlineColor = outlineColor;
    kept.roundness = roundness;
    kept.glass = glass;
    return kept;
}

// A missing or unknown text gives the look's width, as does "subtle" without a colour; with a
// colour, "subtle" gives 1.0.
double TavrasDockSettings::legacyOutlineWidth(std::optional<std::string> const& outline, bool hasColor, MacDockLook const& look)
{
    if (outline == "none")
        return 0;
    if (outline == "subtle")
        return hasColor ? 1.0 : look.outlineWidth;
    if (outline == "bold")
        return 1.5;
    return look.outlineWidth;
}

TavrasDockSettings TavrasDockSettings::decode(platform::Decoder const& d)
{
    TavrasDockSettings s;
    s.iconSize = d.tolerant<int>("iconSize");
    s.magnification = d.tolerant<bool>("magnification");
    s.magnifiedSize = d.tolerant<int>("magnifiedSize");
    s.position = d.tolerant<DockPosition>("position");
    s.autohide = d.tolerant<bool>("autohide");
    s.showIndicators = d.tolerant<bool>("showIndicators");
    s.showRecents = d.tolerant<bool>("showRecents");
    s.recentCount = d.tolerant<int>("recentCount");
    s.minimizeIntoApp = d.tolerant<bool>("minimizeIntoApp");
    s.animateLaunch = d.tolerant<bool>("animateLaunch");
    s.showOnlyOpenApps = d.tolerant<bool>("showOnlyOpenApps");
    s.autohideDelay = d.tolerant<double>("autohideDelay");
    s.autohideTimeModifier = d.tolerant<double>("autohideTimeModifier");
    s.windowPreviews = d.tolerant<bool>("windowPreviews");
    s.stackStyle = d.tolerant<StackStyle>("stackStyle");
    s.stacks = d.tolerant<std::map<std::string, DockStackOptions>>("stacks");
    s.outlineColor = d.tolerant<RGBAColor>("outlineColor");
    s.outlineWidth = d.tolerant<double>("outlineWidth");
    // The colour must be decoded before this point, because the former text's width depends on
    // whether there is one. A stored outlineWidth takes precedence over the text.
    if (!s.outlineWidth)
        s.outlineWidth = legacyOutlineWidth(d.tolerant<std::string>("outline"), s.outlineColor.has_value(), MacDockLook::current());
    // Roundness and glass get a value here even when the keys are absent, so decoded settings
    // always carry an outline width, a roundness and a glass.
    s.roundness = d.tolerant<double>("roundness").value_or(MacDockLook::current().roundness);
    s.glass = d.tolerant<Glass>("glass").value_or(Glass::standard);
    return s;
}

// The keys have to match those in decode. The former "outline" text is not written; its width is
// saved as outlineWidth, which the next decode finds first.
void TavrasDockSettings::encode(platform::Encoder& e) const
{
    e.setIfPresent("iconSize", iconSize);
    e.setIfPresent("magnification", magnification);
    e.setIfPresent("magnifiedSize", magnifiedSize);
    e.setIfPresent("position", position);
    e.setIfPresent("autohide", autohide);
    e.setIfPresent("showIndicators", showIndicators);
    e.setIfPresent("showRecents", showRecents);
    e.setIfPresent("recentCount", recentCount);
    e.setIfPresent("minimizeIntoApp", minimizeIntoApp);
    e.setIfPresent("animateLaunch", animateLaunch);
    e.setIfPresent("showOnlyOpenApps", showOnlyOpenApps);
    e.setIfPresent("autohideDelay", autohideDelay);
    e.setIfPresent("autohideTimeModifier", autohideTimeModifier);
    e.setIfPresent("windowPreviews", windowPreviews);
    e.setIfPresent("stackStyle", stackStyle);
    e.setIfPresent("stacks", stacks);
    e.setIfPresent("outlineWidth", outlineWidth);
    e.setIfPresent("outlineColor", outlineColor);
    e.setIfPresent("roundness", roundness);
    e.setIfPresent("glass", glass);
}

}
