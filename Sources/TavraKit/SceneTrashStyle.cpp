/*
 * Reads and writes a look's Trash icon choice together with its custom style.
 */
#include "TavraKit/SceneTrashStyle.hpp"

#include "Platform/Json.hpp"

namespace tavras {

SceneTrashStyle SceneTrashStyle::decode(platform::Decoder const& d)
{
    auto choice = d.required<TrashIconChoice>("choice");
    // An unreadable custom style falls back to original.
    return { choice, d.tolerant<IconStyle>("custom").value_or(IconStyle::original) };
}

void SceneTrashStyle::encode(platform::Encoder& e) const
{
    e.set("choice", choice);
    e.set("custom", custom);
}

}
