#pragma once

#include "TavraKit/IconStyle.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace tavras {

// What an icon pass gives the apps: a style, or each app's own icon.
struct AppIconLook {
    enum class Kind { styled, own };

    Kind kind = Kind::own;
    // Only meaningful while styled; kept at the default otherwise so that
    // every `own` compares equal.
    IconStyle style {};

    static AppIconLook styled(IconStyle const& style) { return { Kind::styled, style }; }
    static AppIconLook own() { return {}; }

    // "own" for `own`, else the style's key; a style that draws like the
    // default shares "own".
    std::string key() const;

    bool operator==(AppIconLook const&) const = default;
};

}

template<>
struct std::hash<tavras::AppIconLook> {
    std::size_t operator()(tavras::AppIconLook const& look) const noexcept
    {
        return std::hash<tavras::IconStyle> {}(look.style) ^ static_cast<std::size_t>(look.kind);
    }
};
