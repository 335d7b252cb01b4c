#pragma once
// A URL is stored as its absolute text. Include only from .cpp files.
#include "Platform/Json.hpp"
#include "Platform/URL.hpp"

namespace tavras::platform {

template<>
struct Coding<URL> {
    static URL decode(Decoder const& d)
    {
        auto url = URL::parse(d.as<std::string>());
        if (!url)
            d.corrupted("Invalid URL string.");
        return *url;
    }
    static void encode(Encoder& e, URL const& url) { e.single(url.text()); }
};

}
