#pragma once

#include "Platform/JsonFwd.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// An sRGB colour with straight alpha. Its text form is binding byte for
// byte: stored JSON, the built-in content and cache keys all use it.
struct RGBAColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static RGBAColor const white;
    static RGBAColor const clear;

    // "#RRGGBB", or "#RRGGBBAA" when not opaque.
    std::string hexString() const;
    // Six or eight hex digits, an optional "#", spaces and tabs around.
    static std::optional<RGBAColor> fromHex(std::string_view text);

    RGBAColor withAlpha(std::uint8_t alpha) const { return { r, g, b, alpha }; }
    // `amount` is the weight of `other`, clamped to 0...1.
    RGBAColor mixed(RGBAColor other, double amount) const;

    static RGBAColor decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(RGBAColor const&) const = default;
};


}

template<>
struct std::hash<tavras::RGBAColor> {
    std::size_t operator()(tavras::RGBAColor c) const noexcept
    {
        return std::hash<std::uint32_t> {}((std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a);
    }
};
