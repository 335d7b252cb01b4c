/*
 * Sorts clipboard type names into groups and decides which representations of a copy to keep
 * within a byte budget. The lookups are exact matches against the header's lists, except for
 * promises, which are recognised by a substring.
 */
#include "TavraKit/Clipboard/ClipboardFormats.hpp"

#include <algorithm>

namespace tavras {

bool ClipboardFormats::isImage(std::string_view type)
{
    return std::ranges::find(images, type) != images.end();
}

bool ClipboardFormats::isRichText(std::string_view type)
{
    return std::ranges::find(richText, type) != richText.end();
}

std::optional<std::string> ClipboardFormats::pictureType(std::vector<std::string> const& among)
{
    // The preference list drives the outer loop, so the order of the offered types does not
    // matter: JPEG listed before PNG still gives PNG.
    for (auto type : imagePreference) {
        if (std::ranges::find(among, type) != among.end())
            return std::string(type);
    }
    return std::nullopt;
}

bool ClipboardFormats::isPromise(std::string_view type)
{
    return type.find("promise") != std::string_view::npos;
}

std::optional<std::vector<std::string>> ClipboardFormats::kept(std::vector<Representation> const& sizes, std::int64_t budget)
{
    std::vector<std::string> types;
    std::int64_t total = 0;
    for (auto const& r : sizes) {
        types.push_back(r.type);
        total += r.bytes;
    }
    if (total <= budget)
        return types;
    types.clear();
    total = 0;
    Representation const* smallestPicture = nullptr;
    for (auto const& r : sizes) {
        // Pictures are tested first because PNG and TIFF are also in the essential list and would
        // otherwise both be kept. With a budget of 10 and RTF 3, PNG 9 and TIFF 6, the total of 18
        // is too large, but RTF and TIFF make 9 and are kept.
        if (isImage(r.type)) {
            if (!smallestPicture || r.bytes < smallestPicture->bytes)
                smallestPicture = &r;
        } else if (std::ranges::find(essential, r.type) != essential.end()) {
            types.push_back(r.type);
            total += r.bytes;
        }
    }
    if (smallestPicture) {
        types.push_back(smallestPicture->type);
        total += smallestPicture->bytes;
    }
    if (types.empty() || total > budget)
        return std::nullopt;
    return types;
}

}
