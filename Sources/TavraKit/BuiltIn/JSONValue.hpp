#pragma once

#include "Platform/JsonFwd.hpp"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tavras {

// Any one JSON value, read loosely: the fields of an edit carry whatever a
// look's JSON form holds.
struct JSONValue {
    struct Null {
        bool operator==(Null const&) const = default;
    };
    using Array = std::vector<JSONValue>;
    using Object = std::map<std::string, JSONValue>;

    std::variant<bool, double, std::string, Array, Object, Null> value = Null {};

    bool isObject() const { return std::holds_alternative<Object>(value); }
    bool isNull() const { return std::holds_alternative<Null>(value); }

    // A record's JSON form as written and read back with default settings.
    // Throws the writer's or reader's error.
    template<class T>
    static JSONValue of(T const& record)
    {
        return encoded([&](platform::Encoder& e) { record.encode(e); });
    }
    static JSONValue encoded(std::function<void(platform::Encoder&)> const& encode);

    static JSONValue decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    // Numbers compare as doubles, so 1 equals 1.0; objects regardless of key order.
    bool operator==(JSONValue const&) const;
};

}
