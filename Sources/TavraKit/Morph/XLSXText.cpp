#include "TavraKit/Morph/XLSXFormat.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <iterator>

// The texts of cells and sheet names as a workbook holds them: escapes and
// the rules of a sheet's name.
namespace tavras {

namespace {

// The code unit of "_xHHHH" at `at`, whatever follows it.
std::optional<char16_t> escapeOpeningAt(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '_' || text[at + 1] != 'x')
        return std::nullopt;
    unsigned unit = 0;
    for (char const c : text.substr(at + 2, 4)) {
        int const digit = platform::hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(unit);
}

// The code unit of an "_xHHHH_" escape that begins at `at`.
std::optional<char16_t> escapeAt(std::string_view text, std::size_t at)
{
    if (at + 7 > text.size() || text[at + 6] != '_')
        return std::nullopt;
    return escapeOpeningAt(text, at);
}

// The escape of a U+FFFE or U+FFFF at `at`: UTF-8 text, but no character
// XML holds.
std::optional<std::string_view> nonCharacterEscapeAt(std::string_view text, std::size_t at)
{
    if (at + 3 > text.size() || text.compare(at, 2, "\xEF\xBF") != 0)
        return std::nullopt;
    if (text[at + 2] == '\xBE')
        return "_xFFFE_";
    if (text[at + 2] == '\xBF')
        return "_xFFFF_";
    return std::nullopt;
}

}

std::string XLSXFormat::sanitizedSheetName(std::string_view name)
{
    // A file's name may be any bytes, and spreadsheets refuse a workbook
    // whose sheet name breaks their rules (they offer to repair it).
    std::u32string kept;
    for (char32_t const scalar : platform::scalars(platform::repairedUTF8(name))) {
        // Not what XML cannot hold, nor what escaping drops.
        if (scalar == 0xFFFE || scalar == 0xFFFF || (scalar < 0x20 && scalar != '\t' && scalar != '\n' && scalar != '\r'))
            continue;
        bool const reserved = std::u32string_view(U"[]:*?/\\").find(scalar) != std::u32string_view::npos;
        kept.push_back(reserved ? U'-' : scalar);
    }
    auto const trimmed = [](char32_t scalar) { return scalar == '\'' || platform::isWhitespace(scalar); };
    auto const first = std::ranges::find_if_not(kept, trimmed);
    auto const last = std::find_if_not(kept.rbegin(), std::make_reverse_iterator(first), trimmed).base();
    auto const whole = platform::fromScalars(std::u32string_view(kept).substr(static_cast<std::size_t>(first - kept.begin()), static_cast<std::size_t>(last - first)));

    // Spreadsheets count a name's length in UTF-16 units.
    constexpr std::size_t mostUnits = 31;
    auto result = platform::prefixUTF16(whole, mostUnits);
    // Only a character of more than 31 units leaves nothing whole: its
    // leading scalars stand for it.
    if (result.empty()) {
        std::size_t used = 0;
        for (char32_t const scalar : platform::scalars(whole)) {
            auto const next = platform::fromScalars(std::u32string_view(&scalar, 1));
            used += platform::utf16Length(next);
            if (used > mostUnits)
                break;
            result += next;
        }
    }
    while (!result.empty() && result.back() == '\'')
        result.pop_back();
    // The cut may leave only blanks; a line break is written as it is, and
    // XML reads it back as a blank.
    if (std::ranges::all_of(platform::scalars(result), [](char32_t scalar) { return scalar == '\n' || scalar == '\r' || platform::isWhitespace(scalar); }))
        return "Sheet1";
    // The name spreadsheets keep for a workbook's change history.
    if (platform::lowercased(result) == "history")
        result += "-1";
    return result;
}

std::string XLSXFormat::xmlEscaped(std::string_view text)
{
    std::string storage;
    text = platform::repairedUTF8(text, storage);
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            result.push_back(c);
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                result.push_back(c);
        }
    }
    return result;
}

std::string XLSXFormat::cellTextEscaped(std::string_view text)
{
    auto escaped = xmlEscaped(text);
    // Escapes are looked for after control characters were dropped, which
    // may have joined one.
    if (escaped.find("_x") == std::string::npos && escaped.find("\xEF\xBF\xBE") == std::string::npos
        && escaped.find("\xEF\xBF\xBF") == std::string::npos)
        return escaped;
    std::string kept;
    kept.reserve(escaped.size() + 12);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // XML holds no U+FFFE or U+FFFF; spreadsheets write them as escapes.
        if (auto const written = nonCharacterEscapeAt(escaped, i)) {
            kept += *written;
            i += 2;
            continue;
        }
        // The closing "_" of one may open the next: "_x0041_x0042_" holds
        // two; and the escape of a U+FFFE closes an "_x0041" before it.
        if (escapeAt(escaped, i) || (escapeOpeningAt(escaped, i) && nonCharacterEscapeAt(escaped, i + 6)))
            kept += "_x005F";
        kept.push_back(escaped[i]);
    }
    return kept;
}

void XLSXFormat::decodeEscapes(std::string& text, std::size_t from)
{
    auto next = text.find("_x", from);
    if (next == std::string::npos)
        return;
    // Every escape is longer than the UTF-8 of what it stands for, so the
    // text is decoded in place, shrinking behind the reading position.
    auto* const data = text.data();
    auto write = next;
    auto read = next;
    while (next != std::string::npos) {
        if (write != read)
            std::copy(data + read, data + next, data + write);
        write += next - read;
        read = next;
        auto const unit = escapeAt(text, read);
        if (!unit) {
            data[write++] = data[read++];
        } else {
            read += 7;
            char32_t scalar = *unit;
            if (*unit >= 0xD800 && *unit <= 0xDFFF) {
                auto const low = *unit <= 0xDBFF ? escapeAt(text, read) : std::nullopt;
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    scalar = static_cast<char32_t>(0x10000 + ((*unit - 0xD800u) << 10) + (*low - 0xDC00u));
                    read += 7;
                } else {
                    scalar = 0xFFFD;
                }
            }
            auto const bytes = platform::fromScalars(std::u32string_view(&scalar, 1));
            std::ranges::copy(bytes, data + write);
            write += bytes.size();
        }
        next = text.find("_x", read);
    }
    std::copy(data + read, data + text.size(), data + write);
    text.resize(write + (text.size() - read));
}

}
