/*
 * Reads, writes and interprets the icon choices for apps, folders and the Trash. Decoding accepts
 * the current record or converts an older one, and `ofScene` builds the same record from a look.
 * The style and look methods then turn a choice into what is drawn. Styles are compared by key, so
 * a custom style that draws like the default is treated as the default.
 */
#include "TavraKit/AppIconSettings.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/TrashLook.hpp"

#include <map>
#include <string>

namespace tavras {

namespace {

// A choice without a preset falls back to the custom style; either one then goes through
// `drawn()`.
IconStyle drawnChoice(IconStyleChoice choice, IconStyle const& custom)
{
    return preset(choice).value_or(custom).drawn();
}

// Tries the older forms in order: a full style, the active scene's theme, then the general theme.
// A scene theme that cannot be converted falls through to the general one, and the default record
// is the last resort.
AppIconSettings olderForm(platform::Decoder const& d, std::string_view activeLookID)
{
    if (auto style = d.tolerant<IconStyle>("style"))
        return AppIconSettings::migrating(*style);
    auto const sceneThemes = d.tolerant<std::map<std::string, std::string>>("sceneThemes").value_or(std::map<std::string, std::string> {});
    auto const theme = d.tolerant<std::string>("theme");
    if (auto entry = sceneThemes.find(std::string(activeLookID)); entry != sceneThemes.end()) {
        if (auto style = IconStyle::fromLegacyTheme(entry->second))
            return AppIconSettings::migrating(*style);
    }
    if (theme) {
        if (auto style = IconStyle::fromLegacyTheme(*theme))
            return AppIconSettings::migrating(*style);
    }
    return {};
}

}

AppIconSettings AppIconSettings::decode(platform::Decoder const& d, std::string_view activeLookID)
{
    if (!d.isObject())
        return {};
    // One of the two current keys is enough to take the record as current; older keys beside it
    // are then ignored.
    if (!d.contains("selected") && !d.contains("custom"))
        return olderForm(d, activeLookID);
    // The values are matched to fields by position, so their order must follow the struct's.
    return {
        d.tolerant<IconStyleChoice>("selected").value_or(IconStyleChoice::original),
        d.tolerant<IconStyle>("custom").value_or(IconStyle::original),
        d.tolerant<TrashIconChoice>("trash").value_or(TrashIconChoice::likeApps),
        d.tolerant<IconStyle>("trashCustom").value_or(IconStyle::original),
        d.tolerant<IconStyleChoice>("folderChoice").value_or(IconStyleChoice::original),
        d.tolerant<IconStyle>("folderCustom").value_or(IconStyle::original),
    };
}

AppIconSettings AppIconSettings::decode(platform::Decoder const& d)
{
    return decode(d, "");
}

void AppIconSettings::encode(platform::Encoder& e) const
{
    // Writing "selected" and "custom" each time is what makes `decode` take the record as current
    // when it is read back.
    e.set("selected", selected);
    e.set("custom", custom);
    e.set("trash", trash);
    e.set("trashCustom", trashCustom);
    e.set("folderChoice", folderChoice);
    e.set("folderCustom", folderCustom);
}

// A style whose key equals a preset's becomes that choice, the first match winning, and `custom`
// stays at its default. Otherwise the style is kept as the custom one. Trash and folders take
// their defaults in both cases.
AppIconSettings AppIconSettings::migrating(IconStyle const& style)
{
    auto const key = style.key();
    for (auto choice : platform::allCases<IconStyleChoice>()) {
        auto const fixed = preset(choice);
        if (fixed && fixed->key() == key)
            return { .selected = choice };
    }
    return { .selected = IconStyleChoice::custom, .custom = style };
}

AppIconSettings AppIconSettings::ofScene(Look const* scene)
{
    AppIconSettings settings;
    if (!scene)
        return settings;
    // Each part the scene leaves out keeps its default, independent of the others.
    if (scene->iconStyle) {
        settings.selected = scene->iconStyle->choice;
        settings.custom = scene->iconStyle->custom;
    }
    if (scene->folderStyle) {
        settings.folderChoice = scene->folderStyle->choice;
        settings.folderCustom = scene->folderStyle->custom;
    }
    if (scene->trashLook) {
        settings.trash = scene->trashLook->choice;
        settings.trashCustom = scene->trashLook->custom;
    }
    return settings;
}

IconStyle AppIconSettings::style() const
{
    return drawnChoice(selected, custom);
}

IconStyle AppIconSettings::folderStyle() const
{
    return drawnChoice(folderChoice, folderCustom);
}

AppIconLook AppIconSettings::look() const
{
    auto const drawn = style();
    // Catches both the default choice and a custom style that draws the same, so neither leads to
    // styled icons.
    if (drawn.key() == IconStyle::original.key())
        return AppIconLook::own();
    return AppIconLook::styled(drawn);
}

TrashLook AppIconSettings::trashLook() const
{
    auto const ownUnlessStyled = [](IconStyle const& drawn) {
        return drawn.key() == IconStyle::original.key() ? TrashLook::of(TrashLook::Kind::own) : TrashLook::styled(drawn);
    };
    switch (trash) {
    case TrashIconChoice::own:
        return TrashLook::of(TrashLook::Kind::own);
    case TrashIconChoice::pixelBin:
        return TrashLook::of(TrashLook::Kind::pixelBin);
    case TrashIconChoice::minimal:
        return TrashLook::of(TrashLook::Kind::minimal);
    case TrashIconChoice::custom:
        // The stored custom style is raw and needs `drawn()` first; `style()` below has already
        // applied it.
        return ownUnlessStyled(trashCustom.drawn());
    case TrashIconChoice::likeApps:
        return ownUnlessStyled(style());
    }
    return TrashLook::of(TrashLook::Kind::own);
}

// Compares results, not records: the default choice and a custom style with the default's key are
// alike here. Trash and folder settings play no part.
bool AppIconSettings::drawsAppsLike(AppIconSettings const& other) const
{
    return look() == other.look();
}

// Moves a copy to the default wherever `other` stands at it, then asks for full equality. Going
// from a custom choice to the original passes if all else is the same; an edited custom style does
// not, even if it is not selected. Equal settings pass too.
bool AppIconSettings::onlyGoesBackToDefault(AppIconSettings const& other) const
{
    AppIconSettings copy = *this;
    if (other.selected == IconStyleChoice::original)
        copy.selected = IconStyleChoice::original;
    if (other.trash == TrashIconChoice::own)
        copy.trash = TrashIconChoice::own;
    if (other.folderChoice == IconStyleChoice::original)
        copy.folderChoice = IconStyleChoice::original;
    return copy == other;
}

// Accepts an absolute path ending in ".app", in lower case, without a ".." component.
// "/A/../B.app" is refused, while "/A/B..app" passes because whole components are compared.
bool AppIconSettings::isAppPath(std::string_view path)
{
    if (!path.starts_with('/') || !path.ends_with(".app"))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Limiting the end to the size makes the last round end the loop; `npos` plus one would
        // wrap to zero and start over.
        auto const end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

}
