#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavras::test {

// `inner` wrapped in `depth` arrays: "[[inner]]".
inline std::string nestedArrays(std::size_t depth, std::string_view inner = "")
{
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// `inner` wrapped in `depth` objects under `key`: {"a":{"a":inner}}.
inline std::string nestedObjects(std::size_t depth, std::string_view inner = "1", std::string_view key = "a")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"" + std::string(key) + "\":";
    text += inner;
    text.append(depth, '}');
    return text;
}

}
