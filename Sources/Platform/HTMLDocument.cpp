#include "Platform/HTMLDocument.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>
#include <mutex>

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
    // Text met before any element would be put in an implied paragraph;
    // an open body keeps it as written. A later html, head or body start
    // tag is merged into the open ones, as for any repeated one.
    std::string const opened = "<body>" + std::string(html);
    std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxtPtr)> parser(htmlNewParserCtxt(), htmlFreeParserCtxt);
    if (!parser || !parser->sax)
        return std::nullopt;
    parser->sax->startElement = startedWithinDepth;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        htmlCtxtReadMemory(parser.get(), opened.data(), static_cast<int>(opened.size()), nullptr, "UTF-8", options), xmlFreeDoc);
    if (!document)
        return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root)
        return std::nullopt;
    return converted(root, 0, deepest);
}

}
