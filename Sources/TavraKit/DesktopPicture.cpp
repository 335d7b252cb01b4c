/*
 * Converts a desktop picture to and from JSON; only the URL is required, and options that are not
 * set are left out.
 */
#include "TavraKit/DesktopPicture.hpp"

#include "Platform/URLCoding.hpp"

namespace tavras {

DesktopPicture DesktopPicture::decode(platform::Decoder const& d)
{
    // The values are matched by position, so they must follow the order of the members.
    return { d.required<platform::URL>("url"), d.optional<std::int64_t>("scaling"), d.optional<bool>("allowClipping"),
        d.optional<std::vector<double>>("fillColor") };
}

void DesktopPicture::encode(platform::Encoder& e) const
{
    e.set("url", url);
    e.setIfPresent("scaling", scaling);
    e.setIfPresent("allowClipping", allowClipping);
    e.setIfPresent("fillColor", fillColor);
}

}
