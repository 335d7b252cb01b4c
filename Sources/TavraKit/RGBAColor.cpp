/*
 * Turns colours into hex text and back, and blends two of them. JSON goes through the same pair,
 * hexString for writing and fromHex for reading, so a stored colour comes back with all four
 * channels unchanged.
 */
#include "TavraKit/RGBAColor.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

RGBAColor const RGBAColor::white { 255, 255, 255, 255 };
RGBAColor const RGBAColor::clear { 0, 0, 0, 0 };

std::string RGBAColor::hexString() const
{
    // Opaque colours leave out the alpha pair; fromHex puts the 255 back for six digits.
    if (a == 255)
        return platform::format("#%02X%02X%02X", r, g, b);
    return platform::format("#%02X%02X%02X%02X", r, g, b, a);
}

std::optional<RGBAColor> RGBAColor::fromHex(std::string_view text)
{
    auto digits = platform::trimmedWhitespace(text);
    if (!digits.empty() && digits.front() == '#')
        digits.erase(0, 1);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        int const digit = platform::hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Each digit pushes the earlier ones up four bits, so eight digits fill the 32 bits
        // exactly and none is lost.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    auto byte = [&](int shift) { return static_cast<std::uint8_t>(value >> shift & 0xFF); };
    // "#FF8000" gives 0xFF8000, which splits into 255, 128 and 0.
    if (digits.size() == 6)
        return RGBAColor { byte(16), byte(8), byte(0), 255 };
    return RGBAColor { byte(24), byte(16), byte(8), byte(0) };
}

RGBAColor RGBAColor::mixed(RGBAColor other, double amount) const
{
    double const t = std::clamp(amount, 0.0, 1.0);
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // Working in doubles lets a channel fall as well as rise: 200 towards 100 at 0.25 gives
        // 175.
        double const value = from + (double(to) - double(from)) * t;
        return static_cast<std::uint8_t>(std::round(value));
    };
    return { channel(r, other.r), channel(g, other.g), channel(b, other.b), channel(a, other.a) };
}

RGBAColor RGBAColor::decode(platform::Decoder const& d)
{
    auto text = d.as<std::string>();
    if (auto color = fromHex(text))
        return *color;
    d.corrupted("Invalid colour \"" + text + "\"");
}

void RGBAColor::encode(platform::Encoder& e) const
{
    e.single(hexString());
}

}
