/*
 * Records how one look differs from another and lays that difference over a look. Both directions
 * work on the look's JSON object and skip its id, so an edit cannot change which look it is. The
 * comparison stops at the top level: a change deep inside one key stores that key's whole new
 * value.
 */
#include "TavraKit/BuiltIn/SceneCandidateEdit.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/Look.hpp"

#include <set>

namespace tavras {

namespace {

constexpr std::string_view idKey = "id";

JSONValue::Object lookObject(Look const& look, Look const& base)
{
    auto value = JSONValue::of(look);
    if (!value.isObject())
        throw ContentError::invalidLook(base.name, "doesn't encode as an object");
    return std::get<JSONValue::Object>(std::move(value.value));
}

}

SceneCandidateEdit SceneCandidateEdit::between(Look const& base, Look const& edited)
{
    auto const from = lookObject(base, base);
    auto const to = lookObject(edited, base);
    // Keys of both sides are gathered, so additions and removals show up as well as changes.
    std::set<std::string> keys;
    for (auto const& [key, value] : from)
        keys.insert(key);
    for (auto const& [key, value] : to)
        keys.insert(key);

    SceneCandidateEdit edit;
    for (auto const& key : keys) {
        if (key == idKey)
            continue;
        auto const before = from.find(key);
        auto const after = to.find(key);
        if (before != from.end() && after != to.end() && before->second == after->second)
            continue;
        // From {a: 1, b: 2} to {a: 1, c: 3} the edit holds b as null and c as 3.
        edit.fields[key] = after == to.end() ? JSONValue {} : after->second;
    }
    return edit;
}

std::optional<Look> SceneCandidateEdit::applied(Look const& look) const
{
    try {
        auto value = JSONValue::of(look);
        if (!value.isObject())
            return std::nullopt;
        auto& object = std::get<JSONValue::Object>(value.value);
        for (auto const& [key, field] : fields) {
            // `between` leaves the id out, but an edit decoded from a file may still hold one.
            if (key == idKey)
                continue;
            if (field.isNull())
                object.erase(key);
            else
                object[key] = field;
        }
        return platform::decodeJson<Look>(platform::encodeJson(value));
    } catch (platform::DecodingError const&) {
        // Only coding errors become an empty result; other exceptions reach the caller.
        return std::nullopt;
    } catch (platform::EncodingError const&) {
        return std::nullopt;
    }
}

SceneCandidateEdit SceneCandidateEdit::decode(platform::Decoder const& d)
{
    // The edit is stored as the bare object of its fields, with no key around it.
    return { d.as<std::map<std::string, JSONValue>>() };
}

void SceneCandidateEdit::encode(platform::Encoder& e) const
{
    e.single(fields);
}

}
