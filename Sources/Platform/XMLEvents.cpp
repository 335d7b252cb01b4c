#include "Platform/XMLEvents.hpp"

#include <expat.h>

#include <climits>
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

bool parseXML(std::string_view xml, XMLHandler const& handler)
{
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        return false;
    XML_SetUserData(parser.get(), const_cast<XMLHandler*>(&handler));
    XML_SetElementHandler(parser.get(), started, ended);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    // Fed in slices, since one call takes at most INT_MAX bytes.
    constexpr std::size_t slice = 1 << 20;
    for (std::size_t at = 0; at < xml.size(); at += slice) {
        auto const piece = xml.substr(at, slice);
        bool const last = at + slice >= xml.size();
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()), last) != XML_STATUS_OK)
            return false;
    }
    if (xml.empty())
        return XML_Parse(parser.get(), "", 0, 1) == XML_STATUS_OK;
    return true;
}

}
