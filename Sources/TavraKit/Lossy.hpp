#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// One element of a stored list read tolerantly: an element that cannot be
// read is nothing instead of failing the whole list.
template<class T>
struct Lossy {
    std::optional<T> value;

    template<class Decoder>
    static Lossy decode(Decoder const& d)
    {
        try {
            return { d.template as<T>() };
        } catch (...) {
            return { std::nullopt };
        }
    }
};

template<class T>
std::vector<T> presentValues(std::vector<Lossy<T>> const& elements)
{
    std::vector<T> result;
    for (auto const& element : elements) {
        if (element.value)
            result.push_back(*element.value);
    }
    return result;
}

template<class T>
std::map<std::string, T> presentValues(std::map<std::string, Lossy<T>> const& entries)
{
    std::map<std::string, T> result;
    for (auto const& [key, element] : entries) {
        if (element.value)
            result.emplace(key, *element.value);
    }
    return result;
}

}
