#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/PropertyList.hpp"

#include <string_view>

namespace tavras {

// Why an app's icon is left alone.
enum class AppIconBlock { notAnApp, partOfMacOS, appStore, ownedByOthers, readOnly, othersCanWrite, noIcon };

constexpr platform::EnumTable<AppIconBlock, 7> storedTexts(AppIconBlock)
{
    using enum AppIconBlock;
    return { "AppIconBlock",
        { {
            { notAnApp, "notAnApp" },
            { partOfMacOS, "partOfMacOS" },
            { appStore, "appStore" },
            { ownedByOthers, "ownedByOthers" },
            { readOnly, "readOnly" },
            { othersCanWrite, "othersCanWrite" },
            { noIcon, "noIcon" },
        } } };
}

std::string_view reason(AppIconBlock block);
// Whether the block keeps an existing app that has an icon from being changed.
bool isProtection(AppIconBlock block);

namespace AppIconBlocks {

// Whether an Info.plist names an icon; with no Info.plist at all the app is given the benefit.
bool namesIcon(platform::PropertyList::Dictionary const* info);

}

}
