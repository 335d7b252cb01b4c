/*
 * Turns photo names into one-slide backdrops, picks the usable photos out of a list of names,
 * makes titles from file names, and maps withdrawn scenes to photos. The fixed backdrop and the
 * two sets of withdrawn names are built on first use and then shared by reference for the rest of
 * the run. Names built here get their prefix and extension from one helper, so they have the shape
 * that the filter looks for.
 */
#include "TavraKit/BuiltInPhoto.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

namespace {

std::string photoFile(std::string_view name)
{
    // The caller passes the bare name: "autumn-lake" gives "scene-autumn-lake.heic".
    return std::string(BuiltInPhoto::filePrefix) + std::string(name) + ".heic";
}

}

Backdrop const& BuiltInPhoto::fallback()
{
    static Backdrop const fallback = backdrop("scene-alpine-dawn.heic");
    return fallback;
}

std::set<std::string, std::less<>> const& BuiltInPhoto::removedSceneIDs()
{
    static std::set<std::string, std::less<>> const ids { "night-pixel-cat", "snowy-night", "pixel-sunset", "autumn-forest", "desert-dunes",
        "desert-night", "ocean-sunset", "moonlit-sea", "northern-lights", "snowy-mountains", "neon-city", "rainy-city", "lantern-festival",
        "haunted-night", "underwater", "starry-desert", "spring-meadow", "tropical-island", "misty-mountains", "windmill-fields",
        "campfire-night", "pastel-dream", "volcano", "golden-lake", "synthwave" };
    return ids;
}

std::set<std::string, std::less<>> const& BuiltInPhoto::removedFiles()
{
    // Holds complete file names, not bare ones, so that files() can look up a candidate exactly as
    // it was listed.
    static std::set<std::string, std::less<>> const files = [] {
        std::set<std::string, std::less<>> result;
        for (auto name : { "autumn-lake", "forest-night", "golden-hills", "lavender-fields", "misty-valley", "volcanic-night", "cream-paper",
                 "slate-ridges", "waterfall-forest" })
            result.insert(photoFile(name));
        return result;
    }();
    return files;
}

Backdrop BuiltInPhoto::backdrop(std::string file)
{
    return Backdrop::slideshow({ MediaReference { std::move(file), MediaKind::image, MediaFit::fill } }, Backdrop::defaultSlideSeconds);
}

std::vector<std::string> BuiltInPhoto::files(std::vector<std::string> const& among)
{
    std::vector<std::string> result;
    for (auto const& name : among) {
        if (name.starts_with(filePrefix) && name.ends_with(".heic") && !removedFiles().contains(name))
            result.push_back(name);
    }
    auto less = [](std::string const& a, std::string const& b) { return platform::compareTexts(a, b) < 0; };
    // Sorting has to come before std::unique, which drops only neighbours. Both use compareTexts,
    // so names that count as equal text are adjacent even if their bytes differ.
    std::ranges::sort(result, less);
    // std::unique rather than the ranges form: clang 14 cannot build the subrange it returns.
    result.erase(std::unique(result.begin(), result.end(), [](auto const& a, auto const& b) { return platform::compareTexts(a, b) == 0; }), result.end());
    return result;
}

// For "scene-alpine-dawn.heic" the first six characters go, then ".heic", and the pieces "alpine"
// and "dawn" become "Alpine Dawn". The prefix is dropped by length without being compared, so a
// name of six characters or fewer gives an empty title.
std::string BuiltInPhoto::title(std::string_view file)
{
    auto const characters = platform::characters(file);
    std::string rest;
    for (std::size_t i = std::min(filePrefix.size(), characters.size()); i < characters.size(); ++i)
        rest += characters[i];
    // One pass: text that joins up into ".heic" after a removal stays.
    for (auto at = rest.find(".heic"); at != std::string::npos; at = rest.find(".heic", at))
        rest.erase(at, 5);

    std::string title;
    std::size_t start = 0;
    while (start <= rest.size()) {
        auto end = rest.find('-', start);
        if (end == std::string::npos)
            end = rest.size();
        // Empty pieces, from doubled, leading or trailing hyphens, are skipped and add no extra
        // space.
        if (end > start) {
            std::string_view const piece(rest.data() + start, end - start);
            auto const first = platform::prefixCharacters(piece, 1);
            if (!title.empty())
                title += ' ';
            title += platform::uppercased(first);
            // The offset is the byte length of the original first character, since its uppercase
            // form may have a different length.
            title += piece.substr(first.size());
        }
        // After the last piece this passes rest.size(), which is what ends the loop.
        start = end + 1;
    }
    return title;
}

std::optional<Backdrop> BuiltInPhoto::replacement(std::optional<std::string> const& removedSceneID)
{
    constexpr std::string_view painted = "painted-";
    if (!removedSceneID || !removedSceneID->starts_with(painted))
        return std::nullopt;
    // "painted-volcano" gives "scene-volcano.heic". The name is not looked up in any list of
    // photos.
    return backdrop(photoFile(std::string_view(*removedSceneID).substr(painted.size())));
}

}
