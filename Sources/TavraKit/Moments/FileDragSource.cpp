#include "TavraKit/Moments/FileDragSource.hpp"

#include <algorithm>

namespace tavras {

std::optional<FileDragSource> FileDragSources::of(std::vector<std::string> const& types, std::set<std::string> const& promiseTypes)
{
    // Checked before the promises, so a drag that offers both counts as real files and gets no
    // output folder.
    if (std::find(types.begin(), types.end(), fileURLType) != types.end())
        return FileDragSource::files;
    for (auto const& type : types) {
        if (promiseTypes.contains(type))
            return FileDragSource::promises;
    }
    return std::nullopt;
}

std::vector<std::string> FileDragSources::promisedNames(std::vector<std::optional<std::string>> const& extensions)
{
    std::vector<std::string> names;
    names.reserve(extensions.size());
    // An empty extension counts as none, so no name ends in a bare dot. Names may repeat: two
    // "png" entries both give "file.png".
    for (auto const& extension : extensions)
        names.push_back(extension && !extension->empty() ? "file." + *extension : "file");
    return names;
}

std::optional<std::filesystem::path> outputFolder(FileDragSource source, std::filesystem::path const& downloads)
{
    if (source == FileDragSource::promises)
        return downloads;
    return std::nullopt;
}

}
