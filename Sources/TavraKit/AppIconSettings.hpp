#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/AppIconLook.hpp"
#include "TavraKit/IconStyle.hpp"
#include "TavraKit/IconStyleChoice.hpp"
#include "TavraKit/TrashIconChoice.hpp"

#include <optional>
#include <string_view>

namespace tavras {

struct Look;
struct TrashLook;

// The person's icon settings for apps, folders and the Trash.
struct AppIconSettings {
    IconStyleChoice selected = IconStyleChoice::original;
    IconStyle custom {};
    TrashIconChoice trash = TrashIconChoice::own;
    IconStyle trashCustom {};
    IconStyleChoice folderChoice = IconStyleChoice::original;
    IconStyle folderCustom {};

    // Never fails: what cannot be read takes its fallback, and the forms of
    // older versions ("style", "theme", "sceneThemes") are converted.
    static AppIconSettings decode(platform::Decoder const& d, std::string_view activeLookID);
    static AppIconSettings decode(platform::Decoder const& d);
    void encode(platform::Encoder&) const;

    // The settings an older version's single style becomes.
    static AppIconSettings migrating(IconStyle const& style);
    // What a look asks for; the default record without a look.
    static AppIconSettings ofScene(Look const* scene);

    IconStyle style() const;
    IconStyle folderStyle() const;
    AppIconLook look() const;
    // The Trash's choice; a style that draws like the default is the Trash's own icon.
    TrashLook trashLook() const;
    bool drawsAppsLike(AppIconSettings const& other) const;
    // Whether `other` differs from these at most where it went back to a default choice.
    bool onlyGoesBackToDefault(AppIconSettings const& other) const;

    static bool isAppPath(std::string_view path);

    bool operator==(AppIconSettings const&) const = default;
};

}
