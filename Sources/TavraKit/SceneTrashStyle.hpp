#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/IconStyle.hpp"
#include "TavraKit/TrashIconChoice.hpp"

namespace tavras {

// A look's Trash icon; the custom style is kept whatever the choice.
struct SceneTrashStyle {
    TrashIconChoice choice = TrashIconChoice::own;
    IconStyle custom;

    static SceneTrashStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SceneTrashStyle const&) const = default;
};

}
