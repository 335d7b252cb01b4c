#pragma once

// Text as a person sees it: lengths and cuts in user-perceived characters
// (extended grapheme clusters), trimming with the platform's character
// sets, folding, and locale-free number texts. All texts are UTF-8.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

std::size_t characterCount(std::string_view text);
std::vector<std::string> characters(std::string_view text);
// The first `count` characters (all of them when there are fewer).
std::string prefixCharacters(std::string_view text, std::size_t count);
std::string suffixCharacters(std::string_view text, std::size_t count);
// The length in UTF-16 code units, as the platform's own strings count it
// (a scalar beyond U+FFFF is two).
std::size_t utf16Length(std::string_view text);
// The longest prefix of whole characters that is at most `units` UTF-16
// code units long (empty when the first character alone is longer).
std::string prefixUTF16(std::string_view text, std::size_t units);

// Zs and tab.
bool isWhitespace(char32_t scalar);
// Whether a character (one grapheme cluster) is a letter or a number of any
// script, judged by its first scalar: Alphabetic, or any numeric type.
bool isLetterOrNumber(std::string_view character);
// A scalar of the letter, mark or number categories (L, M, N) of any script.
bool isAlphanumeric(char32_t scalar);
// Whether a character's first scalar is of any numeric type ("7", "٣", "½").
bool isNumber(std::string_view character);
// The same judgement of the first scalar for letters (Alphabetic) alone,
// and for case: a character is upper case when its first scalar is
// Uppercase and no scalar of it is Lowercase, lower case the other way round.
bool isLetter(std::string_view character);
bool isUppercaseCharacter(std::string_view character);
bool isLowercaseCharacter(std::string_view character);
// The format category Cf: invisible marks such as U+200B, U+2060, U+FEFF
// and the soft hyphen.
bool isFormatCharacter(char32_t scalar);
// The Default_Ignorable_Code_Point property: what a text draws as nothing,
// such as variation selectors, the combining grapheme joiner, Hangul
// fillers and most format characters (not the few that show a sign, such
// as U+0600).
bool isDefaultIgnorable(char32_t scalar);
// U+000A-000D, U+0085, U+2028, U+2029.
bool isNewline(char32_t scalar);
// The text without one final line break (CR LF as one): where a pattern's
// "$" matches besides the very end.
std::string_view withoutFinalLineBreak(std::string_view text);
// One or more decimal digits of any script (category Nd, what "\d"
// matches) and nothing else; an ill-formed byte is no digit.
bool isAllDecimalDigits(std::string_view text);
// The pieces between every occurrence of a non-empty separator, empty
// pieces kept (n separators give n + 1 pieces).
std::vector<std::string_view> split(std::string_view text, std::string_view separator);
// The Unicode White_Space property (line breaks included).
bool hasWhiteSpaceProperty(char32_t scalar);
// Trims white space and line breaks from both ends.
std::string trimmed(std::string_view text);
// Trims white space (no line breaks) from both ends.
std::string trimmedWhitespace(std::string_view text);
// Trims U+0020 and U+0009 alone from both ends: a no-break space stays.
std::string_view trimmedSpacesAndTabs(std::string_view text);

std::vector<char32_t> scalars(std::string_view text);
// The scalar whose UTF-8 starts at byte `at` (before the end), with its
// length in bytes; an ill-formed sequence reads as U+FFFD over its maximal
// subpart, as `scalars` reads it.
struct ScalarAt {
    char32_t scalar = 0;
    std::size_t length = 0;
};
ScalarAt scalarAt(std::string_view text, std::size_t at);
std::string fromScalars(std::u32string_view scalars);
// Bytes read as UTF-8 text, each ill-formed sequence (its maximal
// subpart) replaced by U+FFFD.
std::string repairedUTF8(std::string_view bytes);
// The same without a copy of valid text: the text itself, or its repair
// kept in `storage`.
std::string_view repairedUTF8(std::string_view bytes, std::string& storage);
// Well-formed UTF-8 throughout (no surrogates, no overlong forms).
bool isValidUTF8(std::string_view bytes);
// Windows-1252 bytes as UTF-8 text; nothing when a byte has no character
// there (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<std::string> decodingWindows1252(std::string_view bytes);

// Whether a scalar joins the character before it (grapheme cluster break
// Extend, ZWJ or SpacingMark).
bool extendsPreviousCharacter(char32_t scalar);

// A 32-bit integer from whole decimal digits with an optional leading "+"
// or "-", as Swift reads one; nothing for anything else or out of range.
std::optional<std::int32_t> int32FromText(std::string_view text);
std::optional<std::int64_t> int64FromText(std::string_view text);

// Case, diacritic and width folding, for insensitive comparison and search.
std::string folded(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Locale-independent (root locale: no Turkish i).
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
std::string nfc(std::string_view text);
// Equality and order of texts: NFC, then code points.
std::strong_ordering compareTexts(std::string_view a, std::string_view b);
// Equality under canonical equivalence, quick when the bytes are equal.
bool sameText(std::string_view a, std::string_view b);
// The runs of letters and numbers (as isLetterOrNumber); every other
// character separates them.
std::vector<std::string> letterNumberWords(std::string_view text);

// The order a file browser shows names in under a locale ("en_US"; the
// empty text is the root locale): numbers inside names compare by value,
// letter case only breaks ties; texts the collation finds equal fall back
// to compareTexts.
std::strong_ordering standardCompare(std::string_view a, std::string_view b, std::string_view locale);
// The collation part of standardCompare as bytes, to be taken once per text
// when sorting many: two keys compare as bytes the way their texts collate.
std::string standardSortKey(std::string_view text, std::string_view locale);

// The value of one hexadecimal digit in either case; -1 for any other
// character.
int hexDigitValue(char c);

// ASCII alone, whatever the locale: what "[A-Za-z]", "[0-9]" and
// "[A-Za-z0-9]" match in a pattern.
constexpr bool isASCIILetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isASCIIDigit(char c)
{
    return c >= '0' && c <= '9';
}
constexpr bool isASCIILetterOrDigit(char c)
{
    return isASCIILetter(c) || isASCIIDigit(c);
}
// An ASCII capital as its small letter; any other byte as it is.
constexpr char asciiLowercased(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A double from the whole text as Swift reads one: an optional sign, then a
// decimal or "0x" hexadecimal number, "inf", "infinity" or "nan"; no spaces.
std::optional<double> doubleFromText(std::string_view text);

// The text of a double as the platform prints it: shortest round trip,
// integral values with ".0", fixed point from 1e-4 up to 2^54.
std::string swiftDescription(double value);
// Fixed decimals, halves rounded away from zero, "." separator, no grouping.
std::string fixedText(double value, int decimals);
// A whole number in the locale's own integer format, with its grouping
// separators ("1,200" in "en_US"); an unknown locale reads as ICU's root.
std::string localizedInteger(std::int64_t value, std::string_view localeIdentifier);
// The decimal separator of a locale's numbers ("," in "de_DE"); an
// unknown locale reads as ICU's root.
std::string decimalSeparator(std::string_view localeIdentifier);
// The texts with the separator between them.
template<class Texts>
std::string joined(Texts const& texts, std::string_view separator)
{
    std::string result;
    bool first = true;
    for (auto const& text : texts) {
        if (!first)
            result += separator;
        result += text;
        first = false;
    }
    return result;
}

// printf-style formatting in the C locale.
std::string format(char const* pattern, ...) __attribute__((format(printf, 1, 2)));

}
