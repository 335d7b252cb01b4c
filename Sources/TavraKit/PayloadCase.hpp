#pragma once

// For .cpp files only: the stored form of an enumeration with a payload,
// {"case": {"_0": …}}, shared by the records that keep one.

#include "Platform/Json.hpp"

#include <initializer_list>
#include <string_view>

namespace tavras::payload {

// The one case key of `d` among `cases`; any other number of them fails.
// Other keys beside the case key are ignored.
inline std::string_view caseKey(platform::Decoder const& d, std::initializer_list<std::string_view> cases)
{
    d.requireObject();
    std::string_view found;
    int count = 0;
    for (auto key : cases) {
        if (d.contains(key)) {
            found = key;
            ++count;
        }
    }
    if (count != 1)
        d.fail(platform::DecodingErrorKind::typeMismatch, "Invalid number of keys found, expected one.");
    return found;
}

// The unlabelled payload of the case `key`.
template<class T>
T value(platform::Decoder const& d, std::string_view key)
{
    return d.at(key).required<T>("_0");
}

template<class T>
void set(platform::Encoder& e, std::string_view key, T const& value)
{
    platform::Encoder payload;
    payload.set("_0", value);
    e.json()[std::string(key)] = payload.take();
}

}
