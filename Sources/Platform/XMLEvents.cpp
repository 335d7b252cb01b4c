#include "Platform/XMLEvents.hpp"

#include <expat.h>

#include <memory>

namespace tavras::platform {

namespace {

void XMLCALL started(void* data, XML_Char const* name, XML_Char const** attributes)
{
    auto const& handler = *static_cast<XMLHandler const*>(data);
    if (!handler.start)
        return;
    handler.start(name, XMLAttributes(attributes));
}

void XMLCALL ended(void* data, XML_Char const* name)
{
    auto const& handler = *static_cast<XMLHandler const*>(data);
    if (handler.end)
        handler.end(name);
}

void XMLCALL characters(void* data, XML_Char const* text, int length)
{
    auto const& handler = *static_cast<XMLHandler const*>(data);
    if (handler.text)
        handler.text(std::string_view(text, static_cast<std::size_t>(length)));
}

}

struct XMLPieceParser::State {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser { XML_ParserCreate("UTF-8"), XML_ParserFree };
    bool wellFormed = true;
};

XMLPieceParser::XMLPieceParser(XMLHandler const& handler)
    : m_state(std::make_unique<State>())
{
    auto* const parser = m_state->parser.get();
    if (!parser) {
        m_state->wellFormed = false;
        return;
    }
    XML_SetUserData(parser, const_cast<XMLHandler*>(&handler));
    XML_SetElementHandler(parser, started, ended);
    XML_SetCharacterDataHandler(parser, characters);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XMLPieceParser::~XMLPieceParser() = default;

bool XMLPieceParser::take(std::string_view piece)
{
    // Fed in slices, since one call takes at most INT_MAX bytes.
    constexpr std::size_t slice = 1 << 20;
    for (std::size_t at = 0; at < piece.size() && m_state->wellFormed; at += slice) {
        auto const part = piece.substr(at, slice);
        m_state->wellFormed = XML_Parse(m_state->parser.get(), part.data(), static_cast<int>(part.size()), 0) == XML_STATUS_OK;
    }
    return m_state->wellFormed;
}

bool XMLPieceParser::finish()
{
    if (m_state->wellFormed)
        m_state->wellFormed = XML_Parse(m_state->parser.get(), "", 0, 1) == XML_STATUS_OK;
    return m_state->wellFormed;
}

bool parseXML(std::string_view xml, XMLHandler const& handler)
{
    XMLPieceParser parser(handler);
    parser.take(xml);
    return parser.finish();
}

}
