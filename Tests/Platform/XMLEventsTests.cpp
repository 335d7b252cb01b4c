#include "Platform/XMLEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavras::platform;

namespace {

// Every event as a line, character data joined.
struct EventLog {
    std::vector<std::string> lines;

    XMLHandler handler()
    {
        return { [this](std::string_view name, XMLAttributes const& attributes) {
                    std::string line = "<" + std::string(name);
                    attributes.forEach([&](std::string_view key, std::string_view value) { line += " " + std::string(key) + "=" + std::to_string(value.size()) + ":" + std::string(value.substr(0, 8)); });
                    lines.push_back(line);
                },
            [this](std::string_view name) { lines.push_back("</" + std::string(name)); },
            [this](std::string_view text) {
                if (lines.empty() || !lines.back().starts_with("#"))
                    lines.push_back("#");
                lines.back() += text;
            } };
    }
};

// A token far longer than a piece (a comment, an attribute, a processing
// instruction) is held by the parser across pieces; whatever the pieces,
// the events are those of the whole text.
TEST(XMLEvents, LongTokensGiveTheSameEventsInAnyPieces)
{
    std::string const longText(300'000, 'x');
    struct Case {
        char const* name;
        std::string xml;
    };
    Case const cases[] = {
        { "comment before the root", "<!--" + longText + "--><a>t</a>" },
        { "comment", "<a>1<!--" + longText + "-->2</a>" },
        { "attribute", "<a><b v=\"" + longText + "\" w=\"&amp;\"/>after</a>" },
        { "processing instruction", "<a><?p " + longText + "?><c/></a>" },
        { "text and CDATA", "<a>" + longText + "<![CDATA[" + longText + "]]></a>" },
        { "unclosed comment", "<a>1<!--" + longText },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog whole;
        bool const wellFormed = parseXML(c.xml, whole.handler());
        EXPECT_EQ(wellFormed, std::string_view(c.name) != "unclosed comment");
        for (std::size_t const size : { std::size_t { 1 }, std::size_t { 4099 }, std::size_t { 70'000 } }) {
            SCOPED_TRACE(size);
            EventLog pieces;
            XMLHandler const handler = pieces.handler();
            XMLPieceParser parser(handler);
            for (std::size_t at = 0; at < c.xml.size(); at += size)
                parser.take(std::string_view(c.xml).substr(at, size));
            EXPECT_EQ(parser.finish(), wellFormed);
            EXPECT_EQ(pieces.lines, whole.lines);
        }
    }
}

// What the parser holds of an unfinished token is counted whole from its
// start, across the moves of the parser's buffer as the token grows.
TEST(XMLEvents, HeldCountsAnUnfinishedTokenWhole)
{
    std::string const xml = "<a><!--" + std::string(3'000'000, 'c') + "-->x</a>";
    XMLHandler const handler;
    XMLPieceParser parser(handler);
    std::size_t const tokenStart = 3;
    constexpr std::size_t piece = 1 << 16;
    for (std::size_t at = 0; at + piece < xml.size() - 8; at += piece) {
        parser.take(std::string_view(xml).substr(at, piece));
        ASSERT_EQ(parser.held(), at + piece - tokenStart) << at;
    }
}

}
