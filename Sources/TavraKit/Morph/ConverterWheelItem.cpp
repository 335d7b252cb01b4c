/*
 * Compares the full slice id, so an editor slice that carries a choice does not match.
 */
#include "TavraKit/Morph/ConverterWheelItem.hpp"

namespace tavras {

bool ConverterWheelItem::opensEditor() const
{
    auto const itemID = id();
    if (offer.kind == MorphKind::image)
        return itemID == "tool.crop";
    if (offer.kind == MorphKind::video || offer.kind == MorphKind::audio)
        return itemID == "tool.edit";
    return false;
}

}
