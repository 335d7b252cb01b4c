#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tavras::platform {

// The events of an XML text as the parser meets them: names as written
// (namespace processing off), attributes keyed by their names as written,
// character data entity-decoded, possibly in several pieces.
struct XMLHandler {
    std::function<void(std::string_view name, std::map<std::string, std::string, std::less<>> const& attributes)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

// Delivers the events of the text up to its end or its first fault;
// whether the whole text was well-formed. Entity expansion is bounded by
// the parser's own limits, and no external entity is loaded.
bool parseXML(std::string_view xml, XMLHandler const& handler);

}
