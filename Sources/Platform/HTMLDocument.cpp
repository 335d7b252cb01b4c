#include "Platform/HTMLDocument.hpp"

#include "Platform/Text.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace tavras::platform {

namespace {

std::string text(xmlChar const* value)
{
    return value ? std::string(reinterpret_cast<char const*>(value)) : std::string();
}

std::string content(xmlNode* node)
{
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlNodeGetContent(node), xmlFree);
    return text(value.get());
}

// The parser's names of tags and attributes are ASCII only.
bool startsTagName(char c)
{
    return isASCIILetter(c) || c == '_' || c == ':' || c == '.';
}

bool continuesTagName(char c)
{
    return startsTagName(c) || isASCIIDigit(c) || c == '-';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix)
{
    if (text.size() < lowerCasePrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerCasePrefix.size(); ++i) {
        if (asciiLowercased(text[i]) != lowerCasePrefix[i])
            return false;
    }
    return true;
}

// Where a text next occurs, asked from places that only move on, so that
// asking again and again reads the page once.
struct NextPlace {
    std::string_view sought;
    std::size_t found = 0;
    bool looked = false;

    std::size_t from(std::string_view page, std::size_t at)
    {
        if (!looked || (found != std::string_view::npos && found < at)) {
            found = page.find(sought, at);
            looked = true;
        }
        return found;
    }
};

// A page with every start tag cut to its first `most` attribute items
// (malformed ones and repeated names counted): the parser checks each
// attribute of a tag against all before it, so a tag of many would take
// time in their square. The page is read as the parser reads it (comments,
// declarations, processing instructions, end tags, the raw text of scripts
// and styles), so that only attributes are left out. One thing the parser
// decides from the elements open, which only the whole parse knows: an end
// tag at the start of a script's or style's text closes it when the end
// tag's element is open above it, and is dropped otherwise. So every
// reading the page allows is followed first, up to a few; a page none of
// them finds a long tag in is passed on as it is. Otherwise each such end
// tag is made to close the script or style, so that the parser's reading is
// the one whose long tags are cut.
class AttributeBound {
public:
    AttributeBound(std::string_view page, std::size_t most)
        : m_page(page)
        , m_most(most)
    {
    }

    void appendTo(std::string& out)
    {
        if (!anyReadingFindsALongTag()) {
            out.append(m_page);
            return;
        }
        m_editing = true;
        m_reading = {};
        m_commentEnd = { "-->" };
        m_badCommentEnd = { "--!>" };
        std::optional<Reading> unused;
        while (step(unused)) { }
        std::size_t copied = 0;
        for (auto const& edit : m_edits) {
            out.append(m_page.substr(copied, edit.at - copied));
            out.append(edit.inserted);
            copied = edit.cutTo;
        }
        out.append(m_page.substr(copied));
    }

private:
    struct Reading {
        std::size_t at = 0;
        // While a script or a style is open, its name: its text is raw.
        std::string raw;

        bool operator==(Reading const&) const = default;
    };

    // Bytes from `at` to `cutTo` left out, and `inserted` put in their place.
    struct Edit {
        std::size_t at = 0;
        std::size_t cutTo = 0;
        std::string inserted;
    };

    static constexpr std::size_t mostReadings = 8;

    bool anyReadingFindsALongTag()
    {
        // Readings that keep apart may each read much of the page; past a
        // few times its length, it is taken as a page with a long tag.
        auto const mostRead = 4 * m_page.size() + (std::size_t { 1 } << 20);
        std::size_t read = 0;
        std::vector<Reading> readings { Reading {} };
        while (!readings.empty() && !m_foundLongTag) {
            // The reading furthest behind moves on, so that two that meet
            // are seen to be one.
            auto const behind = std::ranges::min_element(readings, {}, &Reading::at);
            m_reading = std::move(*behind);
            readings.erase(behind);
            auto const from = m_reading.at;
            std::optional<Reading> other;
            bool const goesOn = step(other);
            read += (goesOn ? m_reading.at : m_page.size()) - from;
            if (read > mostRead)
                return true;
            for (auto* reading : { goesOn ? &m_reading : nullptr, other ? &*other : nullptr }) {
                if (!reading || std::ranges::find(readings, *reading) != readings.end())
                    continue;
                // Past a few readings, the page is taken as one with a long tag.
                if (readings.size() == mostReadings)
                    return true;
                readings.push_back(std::move(*reading));
            }
        }
        return m_foundLongTag;
    }

    // A NUL byte ends a tag or a declaration as the end of the page does,
    // and the parser reads no further.
    char byte(std::size_t at) const { return at < m_page.size() ? m_page[at] : '\0'; }

    void skipBlanks()
    {
        while (IS_BLANK_CH(byte(m_reading.at)))
            ++m_reading.at;
    }

    // At most 100 bytes, lower-cased; a longer name's rest starts the next.
    std::string tagName()
    {
        std::string name;
        for (char c = byte(m_reading.at); name.size() < 100 && continuesTagName(c); c = byte(++m_reading.at))
            name.push_back(asciiLowercased(c));
        return name;
    }

    // A character as the parser decodes it: a byte that starts no UTF-8
    // character stands for itself, as Latin-1.
    std::pair<int, std::size_t> characterAt(std::size_t at) const
    {
        if (at >= m_page.size())
            return { 0, 0 };
        auto const lead = static_cast<unsigned char>(m_page[at]);
        if (lead < 0x80)
            return { lead == 0 ? ' ' : lead, 1 };
        std::pair<int, std::size_t> const latin1 { lead, 1 };
        auto const following = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(byte(at + i))); };
        auto const continues = [&](std::size_t i) { return (following(i) & 0xC0) == 0x80; };
        if ((lead & 0x40) == 0 || !continues(1))
            return latin1;
        if ((lead & 0xE0) != 0xE0) {
            int const value = ((lead & 0x1F) << 6) | (following(1) & 0x3F);
            return value < 0x80 ? latin1 : std::pair { value, std::size_t { 2 } };
        }
        if (!continues(2))
            return latin1;
        if ((lead & 0xF0) != 0xF0) {
            int const value = ((lead & 0x0F) << 12) | ((following(1) & 0x3F) << 6) | (following(2) & 0x3F);
            return value < 0x800 ? latin1 : std::pair { value, std::size_t { 3 } };
        }
        if ((lead & 0xF8) != 0xF0 || !continues(3))
            return latin1;
        int const value = ((lead & 0x07) << 18) | ((following(1) & 0x3F) << 12) | ((following(2) & 0x3F) << 6) | (following(3) & 0x3F);
        return value < 0x10000 ? latin1 : std::pair { value, std::size_t { 4 } };
    }

    // Whether a declaration's name or an instruction's target starts here.
    bool startsName(std::size_t at) const
    {
        auto const c = characterAt(at).first;
        return c != ' ' && (IS_LETTER(c) || c == '_' || c == ':');
    }

    // A declaration's name; nothing when the page has none there.
    void skipDeclarationName()
    {
        auto& at = m_reading.at;
        auto in = at;
        if (isASCIILetter(byte(in)) || byte(in) == '_' || byte(in) == ':') {
            while (continuesTagName(byte(++in))) { }
            // A name that runs to the end of the page counts as none.
            if (in == m_page.size())
                return;
            if (byte(in) != '\0' && static_cast<unsigned char>(byte(in)) < 0x80) {
                at = in;
                return;
            }
        }
        if (!startsName(at))
            return;
        for (auto [c, length] = characterAt(at); c != ' ' && c != '>' && c != '/'
             && (IS_LETTER(c) || IS_DIGIT(c) || c == '.' || c == '-' || c == '_' || c == ':' || IS_COMBINING(c) || IS_EXTENDER(c));
             std::tie(c, length) = characterAt(at))
            at += length;
    }

    // A quoted literal of a declaration, if there is one; false when it
    // never closes.
    bool literal()
    {
        auto& at = m_reading.at;
        char const quote = byte(at);
        if (quote != '"' && quote != '\'')
            return true;
        for (++at; byte(at) != quote; ++at) {
            if (byte(at) == '\0')
                return false;
        }
        ++at;
        return true;
    }

    // Up to the next ">", which is passed.
    bool pastClose()
    {
        auto& at = m_reading.at;
        for (; byte(at) != '>'; ++at) {
            if (byte(at) == '\0')
                return false;
        }
        ++at;
        return true;
    }

    // Past the next construct; false once the parser reads no further.
    // `other` is given the second reading where the page allows two.
    bool step(std::optional<Reading>& other)
    {
        auto& at = m_reading.at;
        if (!m_reading.raw.empty())
            return rawStep(other);
        at = m_page.find('<', at);
        if (at == std::string_view::npos)
            return false;
        if (byte(at + 1) == '/')
            return !endTag() || pastClose();
        return construct();
    }

    // What starts with "<" other than an end tag.
    bool construct()
    {
        auto& at = m_reading.at;
        char const next = byte(at + 1);
        if (next == '!' && byte(at + 2) == '-' && byte(at + 3) == '-') {
            auto const closed = m_commentEnd.from(m_page, at + 4);
            auto const closedBadly = m_badCommentEnd.from(m_page, at + 4);
            if (closed == std::string_view::npos && closedBadly == std::string_view::npos)
                return false;
            at = closed < closedBadly ? closed + 3 : closedBadly + 4;
            return true;
        }
        if (next == '!' && startsWithIgnoringCase(m_page.substr(at + 2), "doctype"))
            return declaration();
        if (next == '?') {
            // Without a target, "<?" is dropped and what follows is text.
            if (!startsName(at + 2)) {
                at += 2;
                return true;
            }
            at = m_page.find('>', at + 2);
            if (at == std::string_view::npos)
                return false;
            ++at;
            return true;
        }
        if (isASCIILetter(next))
            return startTag();
        ++at;
        return true;
    }

    bool declaration()
    {
        auto& at = m_reading.at;
        at += 9;
        skipBlanks();
        skipDeclarationName();
        skipBlanks();
        auto const rest = m_page.substr(at);
        bool const system = startsWithIgnoringCase(rest, "system");
        if (system || startsWithIgnoringCase(rest, "public")) {
            at += 6;
            skipBlanks();
            if (!literal())
                return false;
            if (!system) {
                skipBlanks();
                if (!literal())
                    return false;
            }
        }
        skipBlanks();
        if (!pastClose())
            return false;
        // What follows at once is read without end tags or declarations:
        // their "<" is text.
        if (byte(at) == '<' && (byte(at + 1) == '/' || (byte(at + 1) == '!' && startsWithIgnoringCase(m_page.substr(at + 2), "doctype"))))
            ++at;
        return true;
    }

    // The name of an end tag, with the reading at its rest; nothing when
    // "</" is followed by no name and so is dropped, what follows being text.
    std::optional<std::string> endTag()
    {
        m_reading.at += 2;
        if (!startsTagName(byte(m_reading.at)))
            return std::nullopt;
        return tagName();
    }

    // Within a script or a style: an end tag, a start tag that closes it,
    // or its text up to "</" and its name.
    bool rawStep(std::optional<Reading>& other)
    {
        auto& at = m_reading.at;
        auto& raw = m_reading.raw;
        if (byte(at) == '\0')
            return false;
        if (byte(at) == '<' && byte(at + 1) == '/') {
            auto const endTagAt = at;
            auto const name = endTag();
            if (!name)
                return true;
            if (!pastClose())
                return false;
            if (*name != raw && m_editing)
                m_edits.push_back({ endTagAt, endTagAt, "</" + raw + ">" });
            else if (*name != raw)
                other = Reading { at, {} };
            if (*name == raw || m_editing)
                raw.clear();
            return true;
        }
        if (byte(at) == '<') {
            // A start tag whose element may not hold the open one closes it
            // and is read as any other.
            std::string name;
            for (auto in = at + 1; name.size() < 100 && continuesTagName(byte(in)) && byte(in) != '.'; ++in)
                name.push_back(asciiLowercased(byte(in)));
            if ((raw == "script" && name == "noscript") || (raw == "style" && (name == "body" || name == "frameset"))) {
                raw.clear();
                return true;
            }
        }
        for (auto close = m_page.find("</", at);; close = m_page.find("</", close + 1)) {
            if (close == std::string_view::npos)
                return false;
            if (startsWithIgnoringCase(m_page.substr(close + 2), raw)) {
                at = close;
                return true;
            }
        }
    }

    bool startTag()
    {
        auto& at = m_reading.at;
        ++at;
        auto name = tagName();
        skipBlanks();
        std::size_t count = 0;
        std::size_t cutFrom = std::string_view::npos;
        for (char c = byte(at); c != '\0' && c != '>' && !(c == '/' && byte(at + 1) == '>'); c = byte(at)) {
            if (++count == m_most + 1)
                cutFrom = at;
            attribute();
            skipBlanks();
        }
        if (cutFrom != std::string_view::npos) {
            m_foundLongTag = true;
            if (m_editing)
                m_edits.push_back({ cutFrom, at, {} });
        }
        if (byte(at) == '\0')
            return false;
        if (byte(at) == '/') {
            at += 2;
            return true;
        }
        ++at;
        if (name == "script" || name == "style")
            m_reading.raw = std::move(name);
        return true;
    }

    void attribute()
    {
        auto& at = m_reading.at;
        auto const ends = [](char c) { return c == '\0' || c == '>' || IS_BLANK_CH(c); };
        // What starts no name is dropped up to a blank or the tag's end.
        if (!startsTagName(byte(at))) {
            for (char c = byte(at); !ends(c) && !(c == '/' && byte(at + 1) == '>'); c = byte(++at)) { }
            return;
        }
        tagName();
        skipBlanks();
        if (byte(at) != '=')
            return;
        ++at;
        skipBlanks();
        char const quote = byte(at);
        if (quote != '"' && quote != '\'') {
            while (!ends(byte(at)))
                ++at;
            return;
        }
        for (++at; byte(at) != quote && byte(at) != '\0'; ++at) { }
        if (byte(at) == quote)
            ++at;
    }

    std::string_view m_page;
    std::size_t m_most;
    Reading m_reading;
    bool m_foundLongTag = false;
    bool m_editing = false;
    std::vector<Edit> m_edits;
    NextPlace m_commentEnd { "-->" };
    NextPlace m_badCommentEnd { "--!>" };
};

// The parser's huge mode lifts its cap on a text node's length and its
// cap on nesting alike; the nesting cap is put back here, with the same
// outcome: the parse ends at the element that passes it.
void XMLCALL startedWithinDepth(void* context, xmlChar const* name, xmlChar const** attributes)
{
    auto* const parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser->nodeNr > static_cast<int>(xmlParserMaxDepth)) {
        xmlStopParser(parser);
        return;
    }
    xmlSAX2StartElement(context, name, attributes);
}

HTMLNode converted(xmlNode* node, std::size_t depth, std::size_t deepest)
{
    HTMLNode result;
    if (depth > deepest) {
        result.kind = HTMLNode::Kind::text;
        result.text = content(node);
        return result;
    }
    switch (node->type) {
    case XML_ELEMENT_NODE:
        result.kind = HTMLNode::Kind::element;
        result.name = text(node->name);
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
            result.attributes.emplace_back(text(attribute->name), content(reinterpret_cast<xmlNode*>(attribute)));
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        result.kind = HTMLNode::Kind::text;
        result.text = text(node->content);
        return result;
    case XML_COMMENT_NODE:
        result.kind = HTMLNode::Kind::comment;
        result.text = text(node->content);
        return result;
    default:
        result.kind = HTMLNode::Kind::other;
        break;
    }
    for (xmlNode* child = node->children; child; child = child->next)
        result.children.push_back(converted(child, depth + 1, deepest));
    return result;
}

}

std::optional<std::string> HTMLNode::attribute(std::string_view attributeName) const
{
    for (auto const& [name, value] : attributes) {
        if (name == attributeName)
            return value;
    }
    return std::nullopt;
}

std::optional<HTMLNode> parseHTML(std::string_view html, std::size_t deepest)
{
    if (html.size() > INT_MAX - 6)
        return std::nullopt;
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    int const options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_HUGE;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(nullptr, xmlFreeDoc);
    {
        // Text met before any element would be put in an implied paragraph;
        // an open body keeps it as written. A later html, head or body start
        // tag is merged into the open ones, as for any repeated one.
        std::string opened = "<body>";
        opened.reserve(opened.size() + html.size());
        AttributeBound(html, mostAttributes).appendTo(opened);
        std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxtPtr)> parser(htmlNewParserCtxt(), htmlFreeParserCtxt);
        if (!parser || !parser->sax)
            return std::nullopt;
        parser->sax->startElement = startedWithinDepth;
        document.reset(htmlCtxtReadMemory(parser.get(), opened.data(), static_cast<int>(opened.size()), nullptr, "UTF-8", options));
        // The parser's copies of the page go before the tree is converted;
        // the document holds its own share of the parser's names.
    }
    if (!document)
        return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root)
        return std::nullopt;
    return converted(root, 0, deepest);
}

}
