/*
 * Reads XML property lists into PropertyList values, writes them back, and tells XML from OpenStep
 * text. On reading, parser events drive a Reader: containers go straight to a builder, while the
 * text of a key or plain value is collected and converted when its element ends. An error raised
 * in an event is stored, later events are skipped, and it is thrown once the parser has returned.
 * On writing, a recursive function appends each value to one string, indented by depth, and throws
 * for values the form cannot hold.
 */
#include "Platform/PropertyListXML.hpp"

#include "Platform/Base64.hpp"
#include "Platform/CivilDate.hpp"
#include "Platform/PropertyListCoding.hpp"
#include "Platform/Text.hpp"
#include "Platform/XMLEvents.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

namespace tavras::platform::PropertyListXML {

namespace {

using namespace propertylistcoding;

// Days from 1970-01-01 to 2001-01-01: 31 years of 365 days make 11,315, and the 8 leap days from
// 1972 to 2000 make 11,323.
constexpr std::int64_t unixDaysAtReferenceDate = 11'323;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// "2024-03-15T12:00:00Z", also cut short after the year, month, day, hour
// or minute, with a fraction of a second (dropped) or without the "Z".
std::optional<Date> dateFromText(std::string_view text)
{
    std::size_t at = 0;
    // Reads up to `most` digits and moves `at` past them; fewer than `least` is a failure. The
    // year's limit of nine digits keeps the later seconds well inside 64 bits.
    auto digits = [&](std::size_t least, std::size_t most) -> std::optional<std::int64_t> {
        std::size_t const start = at;
        std::int64_t value = 0;
        while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        if (at - start < least)
            return std::nullopt;
        return value;
    };
    // An absent separator counts as success and leaves `at` and the default value alone, which is
    // how a shortened date gets through. Once the separator is there, exactly two digits must
    // follow, so "2024-3" fails.
    auto field = [&](char separator, std::int64_t& value) -> bool {
        if (at >= text.size() || text[at] != separator)
            return true;
        ++at;
        auto const read = digits(2, 2);
        if (!read)
            return false;
        value = *read;
        return true;
    };
    bool const negative = !text.empty() && text.front() == '-';
    if (negative)
        ++at;
    auto year = digits(1, 9);
    if (!year)
        return std::nullopt;
    std::int64_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::size_t const afterYear = at;
    if (!field('-', month))
        return std::nullopt;
    // An unmoved `at` means that the month was absent, so no day is looked for. The afterDay test
    // below does the same for minutes without an hour.
    if (at != afterYear && !field('-', day))
        return std::nullopt;
    std::size_t const afterDay = at;
    if (!field('T', hour) || (at != afterDay && (!field(':', minute) || !field(':', second))))
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        std::size_t const fraction = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == fraction)
            return std::nullopt;
    }
    if (at < text.size() && text[at] == 'Z')
        ++at;
    if (at != text.size())
        return std::nullopt;
    std::int64_t const y = negative ? -*year : *year;
    // The month is checked first, so daysInMonth() gets only 1 to 12. Second 60 is let in for leap
    // seconds and runs into the next minute: 23:59:60 adds up to 86400, the following midnight.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(y, static_cast<unsigned>(month)) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    auto const days = daysFromCivil({ y, static_cast<unsigned>(month), static_cast<unsigned>(day) }) - unixDaysAtReferenceDate;
    return Date { static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second) };
}

std::string dateText(Date date)
{
    // Rounds down, not toward zero, so a time before 2001 lands on the second it lies in: -0.5
    // becomes -1, written as 2000-12-31T23:59:59Z.
    double const seconds = std::floor(date.secondsSinceReferenceDate);
    // Beyond the years 0 to 9999 the text would need another form.
    if (!(seconds >= -63'145'526'400.0 && seconds < 252'423'993'600.0))
        throw PropertyListError("The date cannot be written to an XML property list.");
    auto const whole = static_cast<std::int64_t>(seconds);
    auto days = whole / 86400;
    auto rest = whole % 86400;
    // Division truncates toward zero, so a negative time can leave a negative remainder. For -1
    // that is day 0, rest -1, which becomes day -1, rest 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    auto const civil = civilFromDays(days + unixDaysAtReferenceDate);
    return format("%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(civil.year), civil.month, civil.day,
        static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
}

// Reads decimal or, after "0x", hexadecimal text with an optional sign into an unsigned magnitude
// and applies the sign last, which covers the whole range from -2^63 to 2^64 - 1. "-0x10" gives
// -16.
PropertyList integerFromText(std::string_view text)
{
    bool const negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t magnitude = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars() moves past all the digits even when the number is too large, so text with
    // something else at its end is told apart from a well-formed number out of range. It takes no
    // sign for an unsigned type, which rules out "--5".
    if (text.empty() || end != text.data() + text.size() || (error != std::errc {} && error != std::errc::result_out_of_range))
        notAPropertyList();
    if (error == std::errc::result_out_of_range || (negative && magnitude > (std::uint64_t(1) << 63)))
        beyondLimits();
    if (negative)
        return static_cast<std::int64_t>(0 - magnitude);
    return magnitude;
}

PropertyList::Data dataFromText(std::string_view text)
{
    std::string letters;
    letters.reserve(text.size());
    for (char c : text) {
        if (!isSpace(c))
            letters += c;
    }
    // Four letters carry three bytes, so one letter left over holds just 6 bits and cannot make a
    // byte. Two or three left over are padded below: "TWE" becomes "TWE=".
    if (letters.size() % 4 == 1)
        damaged();
    while (letters.size() % 4 != 0)
        letters += '=';
    auto bytes = base64Decoded(letters);
    if (!bytes)
        damaged();
    return { std::move(*bytes) };
}

enum class Leaf { none, key, string, integer, real, date, data, yes, no };

Leaf leafOf(std::string_view name)
{
    static constexpr std::pair<std::string_view, Leaf> leaves[] = {
        { "key", Leaf::key }, { "string", Leaf::string }, { "integer", Leaf::integer }, { "real", Leaf::real },
        { "date", Leaf::date }, { "data", Leaf::data }, { "true", Leaf::yes }, { "false", Leaf::no },
    };
    for (auto const& [text, leaf] : leaves) {
        if (name == text)
            return leaf;
    }
    return Leaf::none;
}

class Reader {
public:
    PropertyList read(std::string_view bytes)
    {
        XMLHandler handler;
        handler.start = [this](std::string_view name, XMLAttributes const&) { guarded([&] { start(name); }); };
        handler.end = [this](std::string_view name) { guarded([&] { end(name); }); };
        handler.text = [this](std::string_view text) {
            if (m_leaf != Leaf::none)
                m_text += text;
        };
        parseXML(bytes, handler);
        // The fault of a whole text is ours; what follows a complete
        // value is not looked at, as the system reads.
        if (m_error)
            std::rethrow_exception(m_error);
        return m_builder.take();
    }

private:
    template<class Step>
    void guarded(Step&& step)
    {
        // The first error wins; later events would work on a state that the failed step left half
        // done.
        if (m_error)
            return;
        // Nothing is thrown through the parser's C frames.
        try {
            step();
        } catch (...) {
            m_error = std::current_exception();
        }
    }

    void start(std::string_view name)
    {
        // Counts the elements open now, this one included, so 1 means the outermost. A plist is
        // accepted only there, yet a dict, array or plain value may be outermost without one.
        ++m_elements;
        if (m_leaf != Leaf::none)
            notAPropertyList();
        if (name == "plist") {
            if (m_elements != 1)
                notAPropertyList();
        } else if (name == "dict") {
            m_builder.openDictionary();
        } else if (name == "array") {
            m_builder.openArray();
        } else {
            m_leaf = leafOf(name);
            if (m_leaf == Leaf::none || (m_leaf == Leaf::key && (!m_builder.inDictionary() || m_builder.hasKey())))
                notAPropertyList();
        }
    }

    void end(std::string_view name)
    {
        --m_elements;
        if (m_leaf == Leaf::none) {
            // write() spells an archive reference as a dictionary with the key CF$UID, so
            // dictionaries are closed in a way that arrays are not.
            if (name == "dict")
                m_builder.close(Builder::Closing::archiveReference);
            else if (name == "array")
                m_builder.close();
            return;
        }
        auto const leaf = m_leaf;
        // Reset so that the next element can start and the whitespace between elements is not
        // collected.
        m_leaf = Leaf::none;
        auto text = std::move(m_text);
        m_text.clear();
        switch (leaf) {
        case Leaf::key:
            m_builder.setKey(std::move(text));
            return;
        case Leaf::string:
            m_builder.add(std::move(text));
            return;
        case Leaf::integer:
            m_builder.add(integerFromText(trimmed(text)));
            return;
        case Leaf::real:
            if (auto value = doubleFromText(trimmed(text)))
                return m_builder.add(*value);
            // With no break here, this relies on notAPropertyList() not returning; the same holds
            // for dates below.
            notAPropertyList();
        case Leaf::date:
            if (auto value = dateFromText(trimmed(text)))
                return m_builder.add(*value);
            notAPropertyList();
        case Leaf::data:
            m_builder.add(dataFromText(text));
            return;
        case Leaf::yes:
        case Leaf::no:
            m_builder.add(leaf == Leaf::yes);
            return;
        case Leaf::none:
            break;
        }
    }

    Builder m_builder;
    Leaf m_leaf = Leaf::none;
    std::string m_text;
    std::size_t m_elements = 0;
    std::exception_ptr m_error;
};

void appendText(std::string& out, std::string_view text)
{
    // Checking the encoding first lets the loop go byte by byte: the bytes of a longer character
    // never equal an ASCII one, and \xEF is sure to have two bytes after it.
    if (!isValidUTF8(text))
        textNotUTF8();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        // A raw carriage return would read back as a line feed.
        case '\r': out += "&#13;"; continue;
        case '\t':
        case '\n': out += c; continue;
        default: break;
        }
        bool const control = static_cast<unsigned char>(c) < 0x20;
        bool const nonCharacter = c == '\xEF' && (text.compare(i + 1, 2, "\xBF\xBE") == 0 || text.compare(i + 1, 2, "\xBF\xBF") == 0);
        if (control || nonCharacter)
            throw PropertyListError("The text holds a character that an XML property list cannot hold.");
        out += c;
    }
}

void write(std::string& out, PropertyList const& value, std::size_t depth)
{
    std::string const indent(depth, '\t');
    out += indent;
    switch (value.kind()) {
    case PropertyList::Kind::dictionary:
    case PropertyList::Kind::array: {
        // The outermost container has depth 0, so exactly as many containers may nest as the limit
        // says; a plain value inside the last of them still passes.
        if (depth >= maximumPropertyListNesting)
            writtenTooDeep();
        bool const isDictionary = value.kind() == PropertyList::Kind::dictionary;
        std::string_view const tag = isDictionary ? "dict" : "array";
        if (isDictionary ? value.dictionary()->empty() : value.array()->empty()) {
            out.append("<").append(tag).append("/>\n");
            return;
        }
        out.append("<").append(tag).append(">\n");
        if (isDictionary) {
            for (auto const& [key, member] : *value.dictionary()) {
                out.append(indent).append("\t<key>");
                appendText(out, key);
                out += "</key>\n";
                write(out, member, depth + 1);
            }
        } else {
            for (auto const& member : *value.array())
                write(out, member, depth + 1);
        }
        out.append(indent).append("</").append(tag).append(">\n");
        return;
    }
    case PropertyList::Kind::string:
        out += "<string>";
        appendText(out, *value.string());
        out += "</string>\n";
        return;
    case PropertyList::Kind::integer:
        out += "<integer>";
        if (auto const signedValue = value.integer())
            out += std::to_string(*signedValue);
        else
            out += std::to_string(*value.unsignedInteger());
        out += "</integer>\n";
        return;
    case PropertyList::Kind::real: {
        double const real = *value.number();
        out += "<real>";
        if (std::isinf(real))
            out += real < 0 ? "-infinity" : "+infinity";
        else
            out += swiftDescription(real);
        out += "</real>\n";
        return;
    }
    case PropertyList::Kind::boolean:
        out += *value.boolean() ? "<true/>\n" : "<false/>\n";
        return;
    case PropertyList::Kind::date:
        out.append("<date>").append(dateText(*value.date())).append("</date>\n");
        return;
    case PropertyList::Kind::data: {
        auto const text = base64Encoded(value.data()->bytes);
        out += "<data>\n";
        // Lines of at most 76 letters: 60 bytes encode to 80 letters, hence one line of 76 and one
        // of 4. dataFromText() drops the breaks and tabs again.
        for (std::size_t at = 0; at < text.size(); at += 76)
            out.append(indent).append(text, at, 76).append("\n");
        out.append(indent).append("</data>\n");
        return;
    }
    case PropertyList::Kind::uid:
        // Read back only up to 2^32 - 1, as the system reads it.
        if (value.uid()->value > 0xFFFF'FFFF)
            throw PropertyListError("The archive reference cannot be written to an XML property list.");
        out.append("<dict>\n").append(indent).append("\t<key>CF$UID</key>\n").append(indent).append("\t<integer>");
        out.append(std::to_string(value.uid()->value)).append("</integer>\n").append(indent).append("</dict>\n");
        return;
    }
}

}

bool isXML(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    auto const text = trimmed(bytes);
    if (!text.starts_with('<'))
        return false;
    // OpenStep data: hexadecimal digits and spaces between "<" and ">".
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The first character that is neither a hexadecimal digit nor space settles it: "<dict>"
        // is XML at the "i", while "<dead beef>" reaches ">" first and is not. The cast keeps
        // isxdigit() from getting a negative value.
        char const c = text[i];
        if (c == '>')
            return false;
        if (!isSpace(c) && !std::isxdigit(static_cast<unsigned char>(c)))
            return true;
    }
    return true;
}

PropertyList read(std::string_view bytes)
{
    return Reader().read(bytes);
}

std::string written(PropertyList const& value)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    write(out, value, 0);
    out += "</plist>\n";
    return out;
}

}
