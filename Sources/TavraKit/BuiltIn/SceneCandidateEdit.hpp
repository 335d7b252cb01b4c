#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/BuiltIn/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>

namespace tavras {

struct Look;

// An adjustment of a candidate look: the top-level keys of the look's JSON
// form that changed, with their new values; null removes a key. Working on
// the JSON form lets an edit hold any part of a look.
struct SceneCandidateEdit {
    std::map<std::string, JSONValue> fields;

    bool isEmpty() const { return fields.empty(); }

    // The keys in which `edited` differs from `base`, never the id. Throws
    // the JSON coding errors, or ContentError::invalidLook naming `base`.
    static SceneCandidateEdit between(Look const& base, Look const& edited);

    // Read back through the look's own tolerant reading; nothing when the
    // result is no readable look. The look is not validated here.
    std::optional<Look> applied(Look const& look) const;

    static SceneCandidateEdit decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(SceneCandidateEdit const&) const = default;
};

}
