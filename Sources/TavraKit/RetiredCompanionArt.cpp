/*
 * Finds picture files that only former custom companions still name. collect walks each parsed
 * document and sorts its strings into art names and other names. unusedFiles gathers both sets
 * over all documents before comparing them, because a mention in one document must keep a file
 * that another lists as art.
 */
#include "TavraKit/RetiredCompanionArt.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/MediaReference.hpp"

namespace tavras::RetiredCompanionArt {

namespace {

using platform::Json;

struct Names {
    std::set<std::string> art;
    std::set<std::string> other;
};

void collect(Json const& value, Names& names)
{
    if (value.is_string()) {
        names.other.insert(value.get<std::string>());
    } else if (value.is_array()) {
        for (auto const& element : value)
            collect(element, names);
    } else if (value.is_object()) {
        auto const kind = value.find("kind");
        auto const states = value.find("states");
        // A custom companion is recognised by its shape, wherever it sits in the document.
        if (kind != value.end() && *kind == "custom" && states != value.end() && states->is_object()) {
            for (auto const& state : *states) {
                if (!state.is_object())
                    continue;
                if (auto file = state.find("file"); file != state.end() && file->is_string())
                    names.art.insert(file->get<std::string>());
            }
            // Going on into the members would put the art names into other as well, and then no
            // file would ever count as unused.
            return;
        }
        for (auto const& member : value)
            collect(member, names);
    }
}

}

std::set<std::string> unusedFiles(std::vector<std::string> const& jsonDocuments)
{
    Names names;
    for (auto const& document : jsonDocuments) {
        Json parsed;
        try {
            parsed = platform::parseJson(document);
        } catch (std::exception const&) {
            continue;
        }
        if (parsed.is_array() || parsed.is_object())
            collect(parsed, names);
    }
    std::set<std::string> unused;
    for (auto const& name : names.art) {
        if (!names.other.contains(name) && MediaReference::isSafeFileName(name))
            unused.insert(name);
    }
    return unused;
}

}
