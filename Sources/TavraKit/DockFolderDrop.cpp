/*
 * Plans what a drop on a folder does, without touching the disk itself. steps walks the files in
 * order, skips those already in the folder, settles a free name for each and picks move or copy;
 * it learns about the disk only through the two callbacks. liveExists and liveSameVolume make
 * callbacks that ask the real disk.
 */
#include "TavraKit/DockFolderDrop.hpp"

#include "Platform/FolderListing.hpp"
#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

namespace tavras::DockFolderDrop {

namespace {

struct NameParts {
    std::string stem;
    std::string extension;
};

NameParts split(std::string const& name)
{
    // A dot at the start or the end splits nothing, so ".profile" stays whole. Only the last dot
    // counts: "a.tar.gz" gives "a.tar" and "gz".
    auto const dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return { name, {} };
    return { name.substr(0, dot), name.substr(dot + 1) };
}

std::string joined(std::string const& folder, std::string const& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}

Transfer transfer(std::optional<bool> sameVolume)
{
    // An unknown volume is treated like a different one, so the source stays where it is.
    return sameVolume.value_or(false) ? Transfer::move : Transfer::copy;
}

std::string freeName(std::string const& name, std::function<bool(std::string const&)> const& isTaken)
{
    if (!isTaken(name))
        return name;
    auto [stem, extension] = split(name);
    std::uint64_t counter = 2;
    auto const space = stem.rfind(' ');
    // Needs text on both sides of the last space, so the tail is never empty and the digit test
    // can't pass on nothing.
    if (space != std::string::npos && space != 0 && space + 1 < stem.size()) {
        std::string_view const tail = std::string_view(stem).substr(space + 1);
        std::int64_t number = 0;
        // from_chars would accept a minus sign; this test rules it out.
        bool const digits = std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto const [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), number);
        // The largest number has no successor to count on to: it is taken as
        // part of the name, like any other text.
        if (digits && error == std::errc() && end == tail.data() + tail.size() && number >= 2 && number < std::numeric_limits<std::int64_t>::max()) {
            // "Report 4.pdf" goes on with "Report 5.pdf". "Report 1.pdf" fails the test above,
            // keeps its stem and becomes "Report 1 2.pdf".
            stem.resize(space);
            counter = static_cast<std::uint64_t>(number) + 1;
        }
    }
    // Ends only when isTaken answers no, so the predicate must leave some number free.
    for (;; ++counter) {
        auto candidate = stem + " " + std::to_string(counter);
        if (!extension.empty())
            candidate += "." + extension;
        if (!isTaken(candidate))
            return candidate;
    }
}

std::vector<Step> steps(std::vector<platform::URL> const& files, platform::URL const& into, Exists const& exists, SameVolume const& sameVolume)
{
    auto const folder = into.standardizedFileURL().path();
    auto const at = [&](std::string const& name) { return platform::URL::fileURL(joined(folder, name)); };
    std::set<std::string> chosen;
    auto const isTaken = [&](std::string const& name) { return chosen.contains(platform::lowercased(name)) || exists(at(name)); };
    std::vector<Step> planned;
    for (auto const& file : files) {
        auto const source = file.standardizedFileURL();
        std::filesystem::path const path = source.path();
        if (path.parent_path().string() == folder)
            continue;
        auto name = platform::lastPathComponent(path.native());
        if (isTaken(name))
            name = freeName(name, isTaken);
        // Must happen before the next file: the disk doesn't know the planned names yet. Two files
        // called "a.txt" from different folders get "a.txt" and "a 2.txt".
        chosen.insert(platform::lowercased(name));
        planned.push_back(Step { source, at(name), transfer(sameVolume(source)) });
    }
    return planned;
}

Exists liveExists()
{
    return [](platform::URL const& url) { return platform::itemFacts(url.path()).has_value(); };
}

SameVolume liveSameVolume(platform::URL const& folder)
{
    // Keeps its own copy of the path, so the function may outlive the URL. The facts are read
    // afresh on each call.
    return [folderPath = folder.path()](platform::URL const& source) -> std::optional<bool> {
        auto const target = platform::linkedItemFacts(folderPath);
        // A link is moved as itself, so its own device is the one that counts.
        auto const item = platform::itemFacts(source.path());
        if (!target || !item)
            return std::nullopt;
        return target->device == item->device;
    };
}

}
