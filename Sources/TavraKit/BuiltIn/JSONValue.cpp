/*
 * Carries JSON of any shape in a variant, with arrays and objects nesting further values.
 * `encoded` writes a record out as text and reads it back, so the result has the shape a reader of
 * that text would see.
 */
#include "TavraKit/BuiltIn/JSONValue.hpp"

#include "Platform/Json.hpp"

namespace tavras {

JSONValue JSONValue::encoded(std::function<void(platform::Encoder&)> const& encode)
{
    platform::Encoder encoder;
    encode(encoder);
    return platform::decodeJson<JSONValue>(platform::writeJson(encoder.take()));
}

JSONValue JSONValue::decode(platform::Decoder const& d)
{
    auto const& json = d.json();
    if (json.is_null())
        return {};
    if (json.is_boolean())
        return { json.get<bool>() };
    // Integers become doubles too, so beyond 2^53 neighbours can merge: 9007199254740993 is held
    // as 9007199254740992.
    if (json.is_number())
        return { json.get<double>() };
    if (json.is_string())
        return { json.get<std::string>() };
    if (json.is_array())
        return { d.as<Array>() };
    if (json.is_object())
        return { d.as<Object>() };
    d.typeMismatch("a JSON value");
}

void JSONValue::encode(platform::Encoder& e) const
{
    std::visit([&](auto const& payload) {
        using T = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<T, Null>)
            e.json() = nullptr;
        else
            e.single(payload);
    },
        value);
}

bool JSONValue::operator==(JSONValue const& other) const
{
    // Variants of different alternatives are unequal, so true does not equal 1.
    return value == other.value;
}

}
