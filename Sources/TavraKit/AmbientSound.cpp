/*
 * Checks a background sound before it is played, and converts it to and from JSON. The volume is
 * stored as it stands and clamped only in the copy that playable() returns.
 */
#include "TavraKit/AmbientSound.hpp"

#include "Platform/Json.hpp"

namespace tavras {

std::optional<AmbientSound> AmbientSound::playable() const
{
    if (media) {
        // A sound with both a kind and a file is refused, not resolved in favour of one.
        if (kind || media->kind != MediaKind::audio || media->problem())
            return std::nullopt;
    } else if (!kind) {
        return std::nullopt;
    }
    AmbientSound result = *this;
    if (result.volume <= 0)
        result.volume = 0;
    else if (result.volume > 1)
        result.volume = 1;
    return result;
}

AmbientSound AmbientSound::decode(platform::Decoder const& d)
{
    // A kind from a newer version leaves the sound without one.
    auto kind = d.tolerant<AmbienceKind>("kind");
    auto media = d.optional<MediaReference>("media");
    return { kind, std::move(media), d.required<double>("volume") };
}

void AmbientSound::encode(platform::Encoder& e) const
{
    e.setIfPresent("kind", kind);
    e.setIfPresent("media", media);
    e.set("volume", volume);
}

}
