#include "Platform/XMLEvents.hpp"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace tavras::platform {

struct XMLPieceParser::State {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser { XML_ParserCreate("UTF-8"), XML_ParserFree };
    XMLHandler const* handler = nullptr;
    bool wellFormed = true;
    // What a handler threw: the parser is stopped and it is thrown again
    // once the parser has returned, never through the parser's own frames.
    std::exception_ptr thrown;
    // Room in the parser's own buffer that taken bytes fill until it is
    // handed over, so that they are not held twice.
    char* room = nullptr;
    std::size_t roomSize = 0;
    std::size_t filled = 0;
    std::uint64_t fed = 0;
    // The bytes of an unfinished token the parser held after its last
    // parse. It scans them again from the token's start whenever bytes
    // arrive, so handing it fewer new bytes than that makes a long token (a
    // comment, an attribute) cost time in the square of its length. Where
    // the token starts is known only then: the parser forgets it when it
    // moves the token to a larger buffer.
    std::size_t heldAtParse = 0;

    void noteHeld()
    {
        auto const at = XML_GetCurrentByteIndex(parser.get());
        heldAtParse = at < 0 || static_cast<std::uint64_t>(at) > fed ? 0 : static_cast<std::size_t>(fed - static_cast<std::uint64_t>(at));
    }

    void feed(std::string_view bytes)
    {
        // One call takes at most INT_MAX bytes.
        constexpr std::size_t most = std::size_t { 1 } << 30;
        for (std::size_t at = 0; at < bytes.size() && wellFormed; at += most) {
            auto const part = bytes.substr(at, most);
            wellFormed = XML_Parse(parser.get(), part.data(), static_cast<int>(part.size()), 0) == XML_STATUS_OK;
            fed += part.size();
            noteHeld();
            rethrow();
        }
    }

    void parseRoom()
    {
        wellFormed = XML_ParseBuffer(parser.get(), static_cast<int>(filled), 0) == XML_STATUS_OK;
        fed += filled;
        room = nullptr;
        filled = 0;
        noteHeld();
        rethrow();
    }

    void rethrow()
    {
        if (thrown)
            std::rethrow_exception(std::exchange(thrown, nullptr));
    }

    template<class Call>
    static void deliver(void* data, Call&& call)
    {
        auto& state = *static_cast<State*>(data);
        // A stopped parser may still deliver the end of an empty element.
        if (state.thrown)
            return;
        try {
            call(*state.handler);
        } catch (...) {
            state.thrown = std::current_exception();
            XML_StopParser(state.parser.get(), XML_FALSE);
        }
    }

    static void XMLCALL started(void* data, XML_Char const* name, XML_Char const** attributes)
    {
        deliver(data, [&](XMLHandler const& handler) {
            if (handler.start)
                handler.start(name, XMLAttributes(attributes));
        });
    }

    static void XMLCALL ended(void* data, XML_Char const* name)
    {
        deliver(data, [&](XMLHandler const& handler) {
            if (handler.end)
                handler.end(name);
        });
    }

    static void XMLCALL characters(void* data, XML_Char const* text, int length)
    {
        deliver(data, [&](XMLHandler const& handler) {
            if (handler.text)
                handler.text(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }
};

XMLPieceParser::XMLPieceParser(XMLHandler const& handler)
    : m_state(std::make_unique<State>())
{
    auto* const parser = m_state->parser.get();
    if (!parser) {
        m_state->wellFormed = false;
        return;
    }
    m_state->handler = &handler;
    XML_SetUserData(parser, m_state.get());
    XML_SetElementHandler(parser, State::started, State::ended);
    XML_SetCharacterDataHandler(parser, State::characters);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XMLPieceParser::~XMLPieceParser() = default;

bool XMLPieceParser::take(std::string_view piece)
{
    // Small slices keep the parser's own buffer small and warm; once the
    // parser holds an unfinished token, bytes gather in its own buffer until
    // they come to most of the token, so that every byte is scanned a
    // bounded number of times.
    constexpr std::size_t slice = 1 << 16;
    auto& state = *m_state;
    while (!piece.empty() && state.wellFormed) {
        if (!state.room) {
            auto const least = state.heldAtParse;
            if (piece.size() >= least) {
                auto const size = std::min(piece.size(), std::max(slice, least));
                state.feed(piece.substr(0, size));
                piece.remove_prefix(size);
                continue;
            }
            // A little less than the token: the parser keeps some bytes
            // before it as well, and room for twice the token and those
            // would make it double its buffer twice.
            state.roomSize = std::min<std::size_t>(least - least / 8, INT_MAX / 2);
            state.room = static_cast<char*>(XML_GetBuffer(state.parser.get(), static_cast<int>(state.roomSize)));
            if (!state.room) {
                state.wellFormed = false;
                break;
            }
        }
        auto const size = std::min(piece.size(), state.roomSize - state.filled);
        std::copy_n(piece.data(), size, state.room + state.filled);
        state.filled += size;
        piece.remove_prefix(size);
        if (state.filled == state.roomSize)
            state.parseRoom();
    }
    return state.wellFormed;
}

bool XMLPieceParser::finish()
{
    if (m_state->wellFormed && m_state->room)
        m_state->parseRoom();
    if (m_state->wellFormed) {
        m_state->wellFormed = XML_Parse(m_state->parser.get(), "", 0, 1) == XML_STATUS_OK;
        m_state->rethrow();
    }
    return m_state->wellFormed;
}

std::size_t XMLPieceParser::held() const
{
    return m_state->heldAtParse + m_state->filled;
}

bool parseXML(std::string_view xml, XMLHandler const& handler)
{
    XMLPieceParser parser(handler);
    parser.take(xml);
    return parser.finish();
}

}
