/*
 * Gives each kind of file its colour and short title on the wheel, and edits the wheel's slices.
 * Both edits read a kind's list of slices, change it and hand the whole list back to the settings.
 */
#include "TavraKit/Tools/ConverterWheelColours.hpp"

#include "TavraKit/Morph/ConverterWheelItem.hpp"
#include "TavraKit/Morph/ConverterWheelSettings.hpp"
#include "TavraKit/Tools/WheelOrder.hpp"

namespace tavras {

RGBAColor wheelColour(MorphKind kind)
{
    switch (kind) {
    case MorphKind::image:
        return { 10, 132, 255, 255 };
    case MorphKind::video:
        return { 191, 90, 242, 255 };
    case MorphKind::audio:
        return { 255, 55, 95, 255 };
    case MorphKind::pdf:
        return { 255, 69, 58, 255 };
    case MorphKind::document:
        return { 94, 92, 230, 255 };
    case MorphKind::subtitle:
        return { 48, 176, 199, 255 };
    case MorphKind::folder:
    case MorphKind::other:
        return { 142, 142, 147, 255 };
    case MorphKind::spreadsheet:
        return { 48, 209, 88, 255 };
    }
    // Answers for a value that no case names, with the same grey as folders and other files.
    return { 142, 142, 147, 255 };
}

std::string_view wheelShortTitle(MorphKind kind)
{
    switch (kind) {
    case MorphKind::image:
        return "Picture";
    case MorphKind::video:
        return "Video";
    case MorphKind::audio:
        return "Sound";
    case MorphKind::pdf:
        return "PDF";
    case MorphKind::document:
        return "Document";
    case MorphKind::subtitle:
        return "Subtitles";
    case MorphKind::folder:
    case MorphKind::other:
        return "Other";
    case MorphKind::spreadsheet:
        return "Table";
    }
    return "Other";
}

RGBAColor ConverterWheelItem::automaticColour(MorphKind kind) const
{
    // Tools share one colour whatever the kind; the kind matters only for the other slices.
    return offer.action.isTool() ? toolColour : wheelColour(kind);
}

RGBAColor ConverterWheelItem::colour(MorphKind kind) const
{
    return slice.colour.value_or(automaticColour(kind));
}

// Passing no colour clears the slice's own, so the automatic one shows again.
void ConverterWheelSettings::setColour(std::optional<RGBAColor> colour, std::string const& sliceID, MorphKind kind)
{
    // This is a copy: the changes take effect only through setSlices below. An unknown id changes
    // no slice, but the list is still written back.
    auto list = slices(kind);
    for (auto& slice : list) {
        if (slice.id() == sliceID)
            slice.colour = colour;
    }
    setSlices(list, kind);
}

void ConverterWheelSettings::moveSlice(std::ptrdiff_t from, std::ptrdiff_t to, MorphKind kind)
{
    setSlices(WheelOrder::moved(slices(kind), from, to), kind);
}

}
