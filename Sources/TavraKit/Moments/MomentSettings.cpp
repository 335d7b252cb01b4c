/*
 * Answers which moments may show and which settings rows take effect, and reads and writes the
 * choices. Turning the island off silences the cards, but the drop setting still applies.
 */
#include "TavraKit/Moments/MomentSettings.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <vector>

namespace tavras {

bool MomentSettings::shows(MomentKind kind) const
{
    return isEnabled && !hiddenKinds.contains(kind);
}

bool MomentSettings::quietsDuringFocus(FocusAccess access) const
{
    return quietDuringFocus && access == FocusAccess::allowed;
}

bool MomentSettings::shows(MomentKind kind, FocusAccess access, std::optional<bool> focused) const
{
    if (!shows(kind))
        return false;
    // This comes after the hidden check, so a kind the person has hidden stays hidden even when
    // they started it.
    if (isStartedByPerson(kind))
        return true;
    // An unknown Focus state is not equal to true, so it holds nothing back.
    return !(focused == true && quietsDuringFocus(access));
}

bool MomentSettings::applies(MomentOption option) const
{
    return isEnabled || option == MomentOption::drops;
}

std::optional<std::string> MomentSettings::inactiveReason(MomentOption option) const
{
    if (applies(option))
        return std::nullopt;
    return std::string(islandOffReason);
}

MomentSettings MomentSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    MomentSettings settings;
    // The fallbacks here repeat the member defaults in the struct; change both together, or a new
    // settings value and one read from an empty object will differ.
    settings.isEnabled = d.tolerant<bool>("isEnabled").value_or(true);
    if (auto texts = d.tolerant<std::vector<std::string>>("hiddenKinds")) {
        for (auto const& text : *texts) {
            // An unknown kind is skipped by itself, so the other hidden kinds in the list survive.
            if (auto kind = platform::fromRawValue<MomentKind>(text))
                settings.hiddenKinds.insert(*kind);
        }
    }
    settings.dropsEnabled = d.tolerant<bool>("dropsEnabled").value_or(true);
    settings.musicControls = d.tolerant<bool>("musicControls").value_or(true);
    settings.quietDuringFocus = d.tolerant<bool>("quietDuringFocus").value_or(true);
    settings.islandStyle = d.tolerant<IslandStyle>("islandStyle").value_or(IslandStyle::compact);
    return settings;
}

void MomentSettings::encode(platform::Encoder& e) const
{
    // Sorted by text, so equal sets always write alike.
    std::vector<std::string> hidden;
    for (auto kind : hiddenKinds)
        hidden.emplace_back(platform::rawValue(kind));
    // The set is ordered by enum value, so `focus` and `countdown` are written as "countdown",
    // "focus" only after this sort.
    std::sort(hidden.begin(), hidden.end());
    e.set("isEnabled", isEnabled);
    e.set("hiddenKinds", hidden);
    e.set("dropsEnabled", dropsEnabled);
    e.set("musicControls", musicControls);
    e.set("quietDuringFocus", quietDuringFocus);
    e.set("islandStyle", islandStyle);
}

}
