/*
 * Packs four-character quit codes into integers and back, and judges a quit request by its code
 * and by who asked.
 */
#include "TavraKit/QuitReason.hpp"

#include "Platform/Text.hpp"

namespace tavras::QuitReason {

std::set<std::uint32_t> const& sessionEnding()
{
    static std::set<std::uint32_t> const codes { fourCharCode("rlgo"), fourCharCode("rest"), fourCharCode("shut") };
    return codes;
}

std::uint32_t fourCharCode(std::string_view text)
{
    std::uint32_t code = 0;
    // The unsigned cast keeps bytes above 0x7F from sign-extending over earlier ones; "rest"
    // becomes 0x72657374.
    for (std::size_t i = 0; i < text.size() && i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    return code;
}

std::string text(std::uint32_t code)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((code >> shift) & 0xFF));
    return platform::repairedUTF8(bytes);
}

bool endsSession(std::optional<std::uint32_t> reason, std::optional<std::string_view> askedBy)
{
    if (!reason || !sessionEnding().contains(*reason))
        return false;
    // An unnamed asker passes here, while meansToReopen needs a named one.
    return !askedBy || *askedBy == loginWindow;
}

bool meansToReopen(std::optional<std::string_view> askedBy)
{
    return askedBy && *askedBy == privacySettings;
}

}
