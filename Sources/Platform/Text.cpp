/*
 * Provides Unicode operations on UTF-8 text, using ICU for segmentation, properties,
 * normalisation, collation and number formatting, with byte scans for the simple cases. Functions
 * on whole characters rest on boundaries, which finds grapheme clusters as byte offsets; functions
 * on single code points decode with ICU's U8 macros. Comparison normalises to NFC and compares
 * scalars, and the language-aware order falls back on that for ties. What is kept between calls is
 * the normalisers that folded looks up and a cache of collators for each thread.
 */
#include "Platform/Text.hpp"

#include <unicode/brkiter.h>
#include <unicode/dcfmtsym.h>
#include <unicode/ucnv.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>

namespace tavras::platform {

namespace {

// Ill-formed UTF-8 does not fail here: ICU puts U+FFFD in its place.
icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(icu::UnicodeString const& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Byte offsets of the grapheme boundaries of a UTF-8 text, including 0 and size.
std::vector<std::size_t> boundaries(std::string_view text)
{
    // Offset 0 is there even for an empty text, so the number of characters is the size less one.
    std::vector<std::size_t> result { 0 };
    if (text.empty())
        return result;
    // In ASCII only a carriage return before a line feed joins two bytes into
    // one character, so such text needs no break iterator.
    bool const plainAscii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })
        && text.find("\r\n") == std::string_view::npos;
    if (plainAscii) {
        result.resize(text.size() + 1);
        std::iota(result.begin(), result.end(), std::size_t { 0 });
        return result;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the result independent of the user's language settings.
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        throw std::runtime_error("ICU character iterator unavailable");
    // Over a UTF-8 UText the iterator reports byte offsets, not UTF-16 ones, so a lone two-byte
    // "é" gives 0 and 2. The bytes are not copied and must stay in place until the loop is done.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    it->setText(utext, status);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        result.push_back(static_cast<std::size_t>(b));
    utext_close(utext);
    return result;
}

// Trims whole scalars from the front, then from the back. Each loop decodes with a trial index and
// moves the real one only when the scalar is to go. An ill-formed sequence decodes as negative and
// ends the trimming, so it is kept.
template<class Predicate>
std::string trimmedBy(std::string_view text, Predicate shouldTrim)
{
    auto const* bytes = reinterpret_cast<uint8_t const*>(text.data());
    int32_t const length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !shouldTrim(static_cast<char32_t>(c)))
            break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        // Bounded by start, so the backward scan cannot enter what the first loop removed. When
        // that loop took everything, end equals start and the result is empty.
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !shouldTrim(static_cast<char32_t>(c)))
            break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}

std::size_t characterCount(std::string_view text)
{
    return boundaries(text).size() - 1;
}

std::vector<std::string> characters(std::string_view text)
{
    auto const b = boundaries(text);
    std::vector<std::string> result;
    for (std::size_t i = 1; i < b.size(); ++i)
        result.emplace_back(text.substr(b[i - 1], b[i] - b[i - 1]));
    return result;
}

std::string prefixCharacters(std::string_view text, std::size_t count)
{
    // A long text is cut in growing windows, so that a short prefix of a
    // large text does not find every boundary of it. A boundary followed by
    // a whole character in the window is final.
    for (std::size_t window = count * 4 + 64; window < text.size(); window *= 2) {
        std::size_t end = window;
        // Steps back to the start of a scalar, so that the window does not cut one in half.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        auto const b = boundaries(text.substr(0, end));
        // The size is one more than the number of characters. For a count of 3 this asks for at
        // least 6 offsets, which is 5 characters, so b[3] has whole characters after it and more
        // text cannot move it.
        if (b.size() > count + 2)
            return std::string(text.substr(0, b[count]));
    }
    auto const b = boundaries(text);
    // True when the text has no more than count characters; it is then returned whole, and
    // b[count] below is in range otherwise.
    if (count + 1 >= b.size())
        return std::string(text);
    return std::string(text.substr(0, b[count]));
}

std::string suffixCharacters(std::string_view text, std::size_t count)
{
    auto const b = boundaries(text);
    if (count + 1 >= b.size())
        return std::string(text);
    // Counts back from the last offset: three characters have four offsets, and a count of 1
    // starts at b[2].
    return std::string(text.substr(b[b.size() - 1 - count]));
}

std::size_t utf16Length(std::string_view text)
{
    // Every lead byte is a scalar, and a four-byte one is a surrogate pair.
    std::size_t units = 0;
    // Continuation bytes add 0, four-byte leads 2 and other bytes 1, so "é" and an emoji, 2 + 4
    // bytes, give 1 + 2 = 3 units.
    for (unsigned char const byte : text)
        units += byte >= 0xF0 ? 2 : (byte & 0xC0) != 0x80;
    return units;
}

std::string prefixUTF16(std::string_view text, std::size_t units)
{
    // A character is at least one unit, so no more than `units` of them fit.
    std::string result;
    std::size_t used = 0;
    // Only whole characters are taken. With 2 units, "a" followed by a two-unit emoji gives "a",
    // since the emoji would bring the total to 3.
    for (auto const& character : characters(prefixCharacters(text, units))) {
        used += utf16Length(character);
        if (used > units)
            break;
        result += character;
    }
    return result;
}

bool isWhitespace(char32_t scalar)
{
    // Tab is a control character to Unicode, not a space separator, so it is tested by itself.
    // Line breaks are not whitespace here; trimmed adds them through isNewline.
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

bool isLetterOrNumber(std::string_view character)
{
    auto const all = scalars(character);
    if (all.empty())
        return false;
    // The first scalar decides for the whole character, so a letter followed by combining accents
    // is still a letter. The numeric type also takes in signs such as "½".
    auto const first = static_cast<UChar32>(all.front());
    return u_hasBinaryProperty(first, UCHAR_ALPHABETIC) || u_getIntPropertyValue(first, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isAlphanumeric(char32_t scalar)
{
    // Goes by general category and counts marks too: a lone combining acute accent passes here,
    // though isLetterOrNumber refuses it.
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isFormatCharacter(char32_t scalar)
{
    return u_charType(static_cast<UChar32>(scalar)) == U_FORMAT_CHAR;
}

bool isDefaultIgnorable(char32_t scalar)
{
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isLetter(std::string_view character)
{
    auto const all = scalars(character);
    return !all.empty() && u_hasBinaryProperty(static_cast<UChar32>(all.front()), UCHAR_ALPHABETIC);
}

// The pieces are views into the text and last only as long as its bytes. Empty pieces are kept:
// "a,,b" split at "," gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    if (separator.empty())
        return { text };
    while (true) {
        auto const at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + separator.size());
    }
}

bool isNumber(std::string_view character)
{
    auto const all = scalars(character);
    return !all.empty() && u_getIntPropertyValue(static_cast<UChar32>(all.front()), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

namespace {

// The first scalar must have the wanted case and no scalar may have the other. Digits have
// neither, and so has a titlecase letter such as "ǅ", so both callers refuse them.
bool hasCase(std::string_view character, UProperty wanted, UProperty other)
{
    auto const all = scalars(character);
    if (all.empty() || !u_hasBinaryProperty(static_cast<UChar32>(all.front()), wanted))
        return false;
    for (auto scalar : all)
        if (u_hasBinaryProperty(static_cast<UChar32>(scalar), other))
            return false;
    return true;
}

}

bool isUppercaseCharacter(std::string_view character) { return hasCase(character, UCHAR_UPPERCASE, UCHAR_LOWERCASE); }
bool isLowercaseCharacter(std::string_view character) { return hasCase(character, UCHAR_LOWERCASE, UCHAR_UPPERCASE); }

bool isNewline(char32_t scalar)
{
    // The range covers line feed, vertical tab, form feed and carriage return; the rest are next
    // line, line separator and paragraph separator.
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

std::string_view withoutFinalLineBreak(std::string_view text)
{
    // Each of these begins with a lead byte, so reading from the start
    // decodes it as it stands whatever comes before.
    for (std::string_view const lineBreak : { "\r\n", "\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029" }) {
        // The pair "\r\n" is tried first, since "\n" alone would match it and leave the "\r"
        // behind. One break at most is removed: "a\n\n" gives "a\n".
        if (text.ends_with(lineBreak))
            return text.substr(0, text.size() - lineBreak.size());
    }
    return text;
}

bool isAllDecimalDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (std::size_t at = 0; at < text.size();) {
        if (isASCIIDigit(text[at])) {
            ++at;
            continue;
        }
        // Decimal digits of other scripts count as well. An ill-formed sequence reads as U+FFFD,
        // which is no digit, and so ends the test with false.
        auto const [scalar, length] = scalarAt(text, at);
        if (u_charType(static_cast<UChar32>(scalar)) != U_DECIMAL_DIGIT_NUMBER)
            return false;
        at += length;
    }
    return true;
}

bool hasWhiteSpaceProperty(char32_t scalar)
{
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE);
}

std::string trimmed(std::string_view text)
{
    return trimmedBy(text, [](char32_t c) { return isWhitespace(c) || isNewline(c); });
}

std::string trimmedWhitespace(std::string_view text)
{
    return trimmedBy(text, [](char32_t c) { return isWhitespace(c); });
}

std::string_view trimmedSpacesAndTabs(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Searching bytes is enough because a space or tab byte cannot occur inside a multi-byte UTF-8
    // sequence. The second search must succeed, as the first one found something to keep. The
    // result is a view into the text.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<char32_t> scalars(std::string_view text)
{
    std::vector<char32_t> result;
    auto const* bytes = reinterpret_cast<uint8_t const*>(text.data());
    int32_t const length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // On an ill-formed sequence the macro still moves i forward and makes c negative, so the
        // loop goes on and one U+FFFD stands for that sequence.
        U8_NEXT(bytes, i, length, c);
        result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return result;
}

ScalarAt scalarAt(std::string_view text, std::size_t at)
{
    // Four bytes are the longest UTF-8 sequence, so no more are looked at. The offset must point
    // at a byte of the text, because the macro reads the first byte without a length test.
    auto const piece = text.substr(at, 4);
    auto const* bytes = reinterpret_cast<uint8_t const*>(piece.data());
    int32_t next = 0;
    UChar32 c;
    U8_NEXT(bytes, next, static_cast<int32_t>(piece.size()), c);
    return { c < 0 ? U'\uFFFD' : static_cast<char32_t>(c), static_cast<std::size_t>(next) };
}

std::string repairedUTF8(std::string_view bytes)
{
    if (isValidUTF8(bytes))
        return std::string(bytes);
    std::string result;
    // Replacing a single bad byte adds two bytes, so the spare 8 cover four such repairs before
    // the string has to grow.
    result.reserve(bytes.size() + 8);
    auto const* data = reinterpret_cast<uint8_t const*>(bytes.data());
    int32_t const length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        int32_t const start = i;
        UChar32 c;
        U8_NEXT(data, i, length, c);
        // The three bytes are U+FFFD in UTF-8. Well-formed sequences are copied as they stand.
        if (c < 0)
            result += "\xEF\xBF\xBD";
        else
            result.append(bytes.data() + start, static_cast<std::size_t>(i - start));
    }
    return result;
}

// The view returned points into either the input or the storage, so both must outlive it. The
// storage is written only when a repair is needed.
std::string_view repairedUTF8(std::string_view bytes, std::string& storage)
{
    if (isValidUTF8(bytes))
        return bytes;
    storage = repairedUTF8(bytes);
    return storage;
}

bool isValidUTF8(std::string_view bytes)
{
    auto const* data = reinterpret_cast<uint8_t const*>(bytes.data());
    int32_t const length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        // Skips the decoder for ASCII bytes. Beyond them U8_NEXT also refuses overlong forms and
        // encoded surrogates.
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(data, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::optional<std::string> decodingWindows1252(std::string_view bytes)
{
    // The five bytes the code page leaves undefined; ICU would pass them
    // through as C1 controls.
    if (bytes.find_first_of("\x81\x8D\x8F\x90\x9D") != std::string_view::npos)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open("windows-1252", &status), ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    // Makes a byte that cannot be decoded an error, where the converter's default would put in a
    // substitute character.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString decoded(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    return toUtf8(decoded);
}

bool extendsPreviousCharacter(char32_t scalar)
{
    auto const kind = u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_GRAPHEME_CLUSTER_BREAK);
    // These classes attach to whatever character stands before them. Joins that depend on both
    // neighbours, such as Hangul jamo or flag pairs, give false.
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

std::optional<std::int64_t> int64FromText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with nothing after it is no number. A second sign is refused by the digit test in the
    // loop.
    if (text.empty())
        return std::nullopt;
    // Accumulated as a negative number, whose range is the larger.
    std::int64_t value = 0;
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        int const digit = c - '0';
        // Tests before multiplying, so the next step cannot overflow. With value at
        // -922337203685477580, a digit 8 gives the limit -922337203685477580 and passes, reaching
        // the lowest value exactly; a digit 9 gives -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The lowest value has no positive counterpart: 9223372036854775808 is accepted only with a
    // minus sign.
    if (value == lowest)
        return std::nullopt;
    return -value;
}

std::optional<std::int32_t> int32FromText(std::string_view text)
{
    auto const value = int64FromText(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string fromScalars(std::u32string_view scalars)
{
    std::string result;
    for (char32_t c : scalars) {
        uint8_t buffer[4];
        int32_t length = 0;
        UBool error = false;
        // Sets error for surrogates and for values above U+10FFFF, which are then left out of the
        // result.
        U8_APPEND(buffer, length, 4, static_cast<UChar32>(c), error);
        if (!error)
            result.append(reinterpret_cast<char const*>(buffer), static_cast<std::size_t>(length));
    }
    return result;
}

std::string folded(std::string_view text)
{
    // ASCII has no marks and no wide forms, and folds its case to lower case.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string result(text);
        for (char& c : result)
            c = asciiLowercased(c);
        return result;
    }
    // Case folded, then decomposed with the non-spacing marks dropped and
    // composed again, then wide and narrow forms folded: the steps of the
    // transliterator "NFD; [:Mn:] Remove; NFC" done with the normalisers,
    // which are much faster and safe to share between threads.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns these instances, so they must not be deleted. Where one could not be had, its step
    // below is skipped.
    static icu::Normalizer2 const* nfd = icu::Normalizer2::getNFDInstance(status);
    static icu::Normalizer2 const* nfc = icu::Normalizer2::getNFCInstance(status);
    static icu::Normalizer2 const* nfkc = icu::Normalizer2::getNFKCInstance(status);
    auto u = toUnicode(text);
    // Full case folding can lengthen the text: "ß" becomes "ss".
    u.foldCase();
    if (nfd && nfc) {
        // ICU calls do nothing when handed a status that already holds a failure, so an earlier
        // one has to be cleared.
        status = U_ZERO_ERROR;
        auto const decomposed = nfd->normalize(u, status);
        if (U_SUCCESS(status)) {
            icu::UnicodeString stripped;
            for (int32_t i = 0; i < decomposed.length();) {
                UChar32 const c = decomposed.char32At(i);
                i += U16_LENGTH(c);
                // "É", folded to "é", decomposes into "e" and U+0301; the mark is dropped here and
                // "e" remains.
                if (u_charType(c) != U_NON_SPACING_MARK)
                    stripped.append(c);
            }
            // Composing joins again what the decomposition split but did not drop, such as Hangul
            // syllables.
            auto composed = nfc->normalize(stripped, status);
            if (U_SUCCESS(status))
                u = std::move(composed);
        }
    }
    auto isWidthForm = [](UChar32 c) {
        auto const width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
        return width == U_EA_FULLWIDTH || width == U_EA_HALFWIDTH;
    };
    // A first scan looks for a width form, so that texts without one are not rebuilt.
    bool hasWidthForms = false;
    for (int32_t i = 0; i < u.length() && !hasWidthForms;) {
        UChar32 const c = u.char32At(i);
        i += U16_LENGTH(c);
        hasWidthForms = isWidthForm(c);
    }
    if (nfkc && hasWidthForms) {
        // Only the wide and narrow forms: full NFKC would also fold ligatures and fractions.
        icu::UnicodeString widthFolded;
        for (int32_t i = 0; i < u.length();) {
            UChar32 c = u.char32At(i);
            i += U16_LENGTH(c);
            if (isWidthForm(c)) {
                status = U_ZERO_ERROR;
                icu::UnicodeString single(c);
                auto normal = nfkc->normalize(single, status);
                // Takes a fullwidth "ａ" to a plain "a". A character that fails to normalise is
                // kept as it is.
                widthFolded += U_SUCCESS(status) ? normal : single;
            } else {
                widthFolded += c;
            }
        }
        u = widthFolded;
        u.foldCase();
    }
    return toUtf8(u);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    auto ua = toUnicode(a);
    auto ub = toUnicode(b);
    // Folds case but does not normalise: "straße" equals "STRASSE", while a composed "é" differs
    // from "e" with a combining accent.
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

std::string lowercased(std::string_view text)
{
    auto u = toUnicode(text);
    // With the root locale "I" becomes "i" whatever the user's language; Turkish rules would give
    // a dotless letter.
    u.toLower(icu::Locale::getRoot());
    return toUtf8(u);
}

std::string uppercased(std::string_view text)
{
    auto u = toUnicode(text);
    // The result may be longer than the input: "ß" becomes "SS".
    u.toUpper(icu::Locale::getRoot());
    return toUtf8(u);
}

std::string nfc(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    auto const* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return std::string(text);
    auto u = toUnicode(text);
    // A text already composed is returned with its own bytes, without conversion back from UTF-16.
    if (normalizer->isNormalized(u, status) && U_SUCCESS(status))
        return std::string(text);
    status = U_ZERO_ERROR;
    auto normal = normalizer->normalize(u, status);
    return U_SUCCESS(status) ? toUtf8(normal) : std::string(text);
}

std::strong_ordering compareTexts(std::string_view a, std::string_view b)
{
    // The order is by scalar value, not by language: "Z" (0x5A) comes before "a" (0x61). Equal
    // means canonically equivalent, even where the bytes differ.
    auto const na = scalars(nfc(a));
    auto const nb = scalars(nfc(b));
    return std::lexicographical_compare_three_way(na.begin(), na.end(), nb.begin(), nb.end());
}

bool sameText(std::string_view a, std::string_view b)
{
    // Equal bytes settle it without normalising either text.
    return a == b || compareTexts(a, b) == 0;
}

std::vector<std::string> letterNumberWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    // Adds a letter or digit to the current word; another character ends the word. "don't stop"
    // gives "don", "t" and "stop", and runs of separators make no empty words.
    auto take = [&](std::string_view character) {
        // One byte is one ASCII scalar: its letters and digits, quickly.
        bool const kept = character.size() == 1 ? std::isalnum(static_cast<unsigned char>(character[0])) != 0 : isLetterOrNumber(character);
        if (kept) {
            word += character;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is emptied before the next word.
            word.clear();
        }
    };
    auto const b = boundaries(text);
    for (std::size_t i = 1; i < b.size(); ++i)
        take(text.substr(b[i - 1], b[i] - b[i - 1]));
    // A word that runs to the end of the text has no separator after it to store it.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<double> doubleFromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign was taken off above because from_chars refuses a plus. It would accept a minus, so
    // without this test "+-1" would be read as a number.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    auto format = std::chars_format::general;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // from_chars expects hexadecimal digits without their "0x" prefix.
        text.remove_prefix(2);
        format = std::chars_format::hex;
        if (text.empty() || text.front() == '+' || text.front() == '-')
            return std::nullopt;
    }
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    // The whole text has to be used up: "1.5 " with a trailing space is refused.
    if (end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: Swift rounds to infinity or zero.
        bool const tiny = text.find_first_of("eEpP") != std::string_view::npos
            && text.find('-', text.find_first_of("eEpP")) != std::string_view::npos;
        // from_chars leaves the value untouched when it is out of range, so it is set here:
        // "1e-400" gives zero and "1e400" infinity.
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc {}) {
        return std::nullopt;
    }
    // Applying the sign last also covers the special results: "-0" keeps its negative zero and
    // "-1e400" is negative infinity.
    return negative ? -value : value;
}

std::string decimalSeparator(std::string_view localeIdentifier)
{
    UErrorCode status = U_ZERO_ERROR;
    // The view need not end in a zero byte, which ICU's locale constructor needs, hence the copy
    // into a string.
    icu::DecimalFormatSymbols symbols(icu::Locale(std::string(localeIdentifier).c_str()), status);
    if (U_FAILURE(status))
        return ".";
    return toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

namespace {

// One collator per thread and locale: a collator is not to be shared
// between threads while it compares.
icu::Collator* standardCollator(std::string_view locale)
{
    thread_local std::vector<std::pair<std::string, std::unique_ptr<icu::Collator>>> collators;
    for (auto& [name, collator] : collators) {
        if (name == locale)
            return collator.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    auto const where = locale.empty() ? icu::Locale::getRoot() : icu::Locale::createCanonical(std::string(locale).c_str());
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(where, status));
    if (U_FAILURE(status))
        made.reset();
    if (made) {
        // Secondary strength tells accents apart but not case, so "a" and "A" tie.
        made->setStrength(icu::Collator::SECONDARY);
        // Runs of digits compare by their value: "file2" comes before "file10".
        made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    // A failed creation is stored as null, so it is not tried again on this thread and callers
    // must test for null.
    collators.emplace_back(std::string(locale), std::move(made));
    // The collator lives on the heap, so this pointer stays good when the vector grows. It belongs
    // to the calling thread and must not be handed to another.
    return collators.back().second.get();
}

}

std::strong_ordering standardCompare(std::string_view a, std::string_view b, std::string_view locale)
{
    if (auto* collator = standardCollator(locale)) {
        UErrorCode status = U_ZERO_ERROR;
        auto const result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        // A tie goes on to compareTexts, which gives "A" and "a" a fixed order and leaves only
        // canonically equivalent texts equal.
        if (U_SUCCESS(status) && result != UCOL_EQUAL)
            return result == UCOL_LESS ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return compareTexts(a, b);
}

// Comparing two such keys byte by byte gives the collator's order without collating again. The
// tie-break of standardCompare is not in the key, so "a" and "A" share one. Without a collator the
// key is empty.
std::string standardSortKey(std::string_view text, std::string_view locale)
{
    auto* collator = standardCollator(locale);
    if (!collator)
        return {};
    auto const u = toUnicode(text);
    std::string key(64, '\0');
    auto length = collator->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    // getSortKey returns the length it needs even when the buffer is too small: for a key of 80
    // bytes the first call returns 80 and the second fills the enlarged buffer.
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        length = collator->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // Without the terminating zero byte.
    key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return key;
}

std::string swiftDescription(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // Zero is handled apart because it lies below the limit for plain notation and would come out
    // as "0e+00".
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    double const magnitude = std::fabs(value);
    bool const fixed = magnitude >= 1e-4 && magnitude < 18014398509481984.0; // 2^54
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // 0.1 stays "0.1", while 0.00001 is under the limit and becomes "1e-05".
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (fixed) {
        // A whole number has no point yet: 5 is written as "5" and becomes "5.0".
        if (text.find('.') == std::string::npos)
            text += ".0";
    } else {
        // The platform writes the mantissa of an integral one as "1e+20", like to_chars.
        auto e = text.find('e');
        auto exponent = text.substr(e + 1);
        char sign = exponent[0];
        auto digits = exponent.substr(1);
        if (digits.size() < 2)
            digits.insert(0, "0");
        text = text.substr(0, e) + "e" + sign + digits;
    }
    return text;
}

std::string fixedText(double value, int decimals)
{
    double const scale = std::pow(10.0, decimals);
    // Rounds halves away from zero before printing: 2.5 with no decimals gives "3", where printf's
    // own rounding to even would give "2".
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    return format("%.*f", decimals, rounded);
}

std::string format(char const* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list copy;
    // Measuring the length uses up an argument list, so it works on a copy and the original is
    // left for the real write.
    va_copy(copy, args);
    int const length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string result;
    if (length > 0) {
        // vsnprintf also writes a terminating zero, so the string is one byte longer until the
        // last resize. An empty output or a formatting error leaves the result empty.
        result.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(result.data(), result.size(), pattern, args);
        result.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return result;
}

std::string localizedInteger(std::int64_t value, std::string_view localeIdentifier)
{
    UErrorCode status = U_ZERO_ERROR;
    auto const locale = icu::Locale::createCanonical(std::string(localeIdentifier).c_str());
    // Digits and separators follow the locale: 1234567 in "en" gives "1,234,567".
    auto const formatted = icu::number::NumberFormatter::withLocale(locale)
                               .grouping(UNUM_GROUPING_AUTO)
                               .formatInt(value, status);
    auto const text = formatted.toString(status);
    // The status passes through both steps, so a failure in either ends here with plain digits.
    if (U_FAILURE(status))
        return std::to_string(value);
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

}
