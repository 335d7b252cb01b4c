/*
 * Parses the OpenStep text form in a single loop, without recursion. Reader draws characters
 * through next(), which skips white space and comments, and passes values to a Builder, whose
 * innermost open container tells the loop whether array or dictionary rules apply. m_justOpened
 * records whether that container is still empty, and so whether a separator must come first. Input
 * that breaks the grammar ends in an exception, so a caller gets one whole value or none.
 */
#include "Platform/PropertyListOpenStep.hpp"

#include "Platform/PropertyListCoding.hpp"
#include "Platform/Text.hpp"

namespace tavras::platform::PropertyListOpenStep {

namespace {

using namespace propertylistcoding;

// The slash counts, so a//b is one bare word: text() scans the word directly, and a comment is
// recognised only between tokens.
bool isBare(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '/' || c == ':' || c == '.' || c == '-';
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_at = 3;
    }

    PropertyList read()
    {
        // A lone text or data value finishes the builder here, and the loop doesn't run.
        value(next());
        while (!m_builder.finished()) {
            char c = next();
            if (m_builder.inArray()) {
                // For (a, b,) the first item needs no comma, the second comma is followed by the
                // closing bracket, and the list ends with two items. In (,) the comma is taken as
                // a value and refused.
                if (!m_justOpened && c != ')') {
                    if (c != ',')
                        notAPropertyList();
                    // A comma may end the list.
                    c = next();
                }
                if (c == ')')
                    close();
                else
                    value(c);
            } else {
                // Unlike the comma, the semicolon is required after the last entry too: { a = 1; }
                // is read, { a = 1 } is refused.
                if (!m_justOpened) {
                    if (c != ';')
                        notAPropertyList();
                    c = next();
                }
                if (c == '}') {
                    close();
                    continue;
                }
                m_builder.setKey(text(c));
                if (next() != '=')
                    notAPropertyList();
                // If this opens a container, the loop carries on inside it while the key waits in
                // the outer frame until close() adds the result.
                value(next());
            }
        }
        if (peek() != '\0')
            notAPropertyList();
        return m_builder.take();
    }

private:
    // The next character after white space and comments; '\0' at the end.
    char peek()
    {
        for (;;) {
            while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\f' || m_text[m_at] == '\v'))
                ++m_at;
            // m_at may equal the size here; compare then sees an empty rest and doesn't throw.
            if (m_text.compare(m_at, 2, "//") == 0) {
                auto const end = m_text.find_first_of("\n\r", m_at);
                m_at = end == std::string_view::npos ? m_text.size() : end;
            } else if (m_text.compare(m_at, 2, "/*") == 0) {
                auto const end = m_text.find("*/", m_at + 2);
                if (end == std::string_view::npos)
                    notAPropertyList();
                m_at = end + 2;
            } else {
                break;
            }
        }
        if (m_at >= m_text.size())
            return '\0';
        return m_text[m_at];
    }

    // Consumes one significant character. The end of the text is refused here, so callers needn't
    // test for it.
    char next()
    {
        char const c = peek();
        if (c == '\0')
            notAPropertyList();
        ++m_at;
        return c;
    }

    // One value from its first character: a container is opened, anything
    // else added.
    void value(char first)
    {
        m_justOpened = first == '(' || first == '{';
        if (first == '(')
            m_builder.openArray();
        else if (first == '{')
            m_builder.openDictionary();
        else if (first == '<')
            m_builder.add(data());
        else
            m_builder.add(text(first));
    }

    void close()
    {
        m_builder.close();
        // The closed container is now an item of the outer one, which must see a separator next.
        m_justOpened = false;
    }

    // Reads hexadecimal digits up to the closing bracket, in pairs. White space may stand anywhere
    // between them, since next() skips it: <0f bd> gives the bytes 0F and BD.
    PropertyList::Data data()
    {
        std::string bytes;
        // The first digit of an unfinished pair, or -1. One still waiting at the end means an odd
        // number of digits, which is refused.
        int high = -1;
        for (;;) {
            char const c = next();
            if (c == '>')
                break;
            int const digit = hexDigitValue(c);
            if (digit < 0)
                notAPropertyList();
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high << 4 | digit);
                high = -1;
            }
        }
        if (high >= 0)
            notAPropertyList();
        return { std::move(bytes) };
    }

    // A bare word or a quoted text whose first character has been read.
    std::string text(char first)
    {
        if (first != '"' && first != '\'') {
            if (!isBare(first))
                notAPropertyList();
            // The first character has already been consumed, so the word starts one back.
            std::size_t const start = m_at - 1;
            while (m_at < m_text.size() && isBare(m_text[m_at]))
                ++m_at;
            return std::string(m_text.substr(start, m_at - start));
        }
        std::string result;
        for (;;) {
            if (m_at >= m_text.size())
                notAPropertyList();
            // Read directly and not through next(), which would drop spaces and comment marks
            // inside the quotes.
            char const c = m_text[m_at++];
            if (c == first)
                break;
            if (c != '\\') {
                result += c;
                continue;
            }
            escape(result);
        }
        // Checked on the whole text, because the loop copies single bytes and can't judge a
        // character of several.
        if (!isValidUTF8(result))
            notAPropertyList();
        return result;
    }

    void escape(std::string& result)
    {
        if (m_at >= m_text.size())
            notAPropertyList();
        char const c = m_text[m_at++];
        switch (c) {
        case 'a': result += '\a'; return;
        case 'b': result += '\b'; return;
        case 'f': result += '\f'; return;
        case 'n': result += '\n'; return;
        case 'r': result += '\r'; return;
        case 't': result += '\t'; return;
        case 'v': result += '\v'; return;
        case 'U': {
            // Up to four hexadecimal digits: one UTF-16 unit; a surrogate
            // pair is two escapes.
            std::u16string units;
            // A high surrogate followed by another escape keeps the loop going, so both halves
            // reach appendUTF16 together: \Ud83d\Ude00 becomes one character of four bytes.
            // Converted one by one, they would give two sequences of three.
            do {
                if (!units.empty())
                    m_at += 2;
                unsigned unit = 0;
                std::size_t digits = 0;
                while (digits < 4 && m_at < m_text.size() && hexDigitValue(m_text[m_at]) >= 0) {
                    unit = unit << 4 | static_cast<unsigned>(hexDigitValue(m_text[m_at++]));
                    ++digits;
                }
                units += static_cast<char16_t>(unit);
            } while (units.back() >= 0xD800 && units.back() < 0xDC00 && m_text.compare(m_at, 2, "\\U") == 0);
            appendUTF16(result, units);
            return;
        }
        default:
            break;
        }
        if (c >= '0' && c <= '7') {
            unsigned value = static_cast<unsigned>(c - '0');
            // At most three octal digits in all: \101 is 65, the letter A, and \200 is 128, which
            // is refused below.
            for (int i = 0; i < 2 && m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '7'; ++i)
                value = value * 8 + static_cast<unsigned>(m_text[m_at++] - '0');
            // Above 127 an octal escape names a character of an old
            // encoding of the system's own, which is not kept here.
            if (value > 0x7F)
                beyondLimits();
            result += static_cast<char>(value);
            return;
        }
        // Any other character stands for itself, which is how a quote or a backslash gets into
        // quoted text.
        result += c;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_justOpened = false;
    Builder m_builder;
};

}

PropertyList read(std::string_view bytes)
{
    return Reader(bytes).read();
}

}
