/*
 * Supplies the full capability set and the values derived from an offer. An id rests on kind and
 * action alone, so offers differing only in input, detail or availability share it.
 */
#include "TavraKit/Morph/MorphOffer.hpp"

namespace tavras {

MorphCapabilities const& MorphCapabilities::everything()
{
    using enum MorphFormat;
    static MorphCapabilities const all { { png, jpeg, heic, tiff, gif, bmp, avif, webp, pdf }, { m4a, alac, wav, aiff, caf, flac, mp3 }, true,
        { 540, 720, 1080, 2160 } };
    return all;
}

std::optional<std::string> MorphAvailability::reason() const
{
    if (isReady)
        return std::nullopt;
    return why;
}

std::string MorphOffer::id() const
{
    return std::string(platform::rawValue(kind)) + "." + action.id();
}

MorphOffer MorphOffer::doing(MorphAction other) const
{
    return { other, kind, MorphInput::none(), detail, availability };
}

}
