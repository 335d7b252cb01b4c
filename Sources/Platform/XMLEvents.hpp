#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

// The events of an XML text as the parser meets them: names as written
// (namespace processing off), attributes keyed by their names as written,
// character data entity-decoded, possibly in several pieces.
// The attributes of a start tag, valid during the call that delivers them.
class XMLAttributes {
public:
    explicit XMLAttributes(char const* const* pairs)
        : m_pairs(pairs)
    {
    }

    std::optional<std::string_view> operator[](std::string_view name) const
    {
        std::optional<std::string_view> found;
        for (std::size_t i = 0; m_pairs[i]; i += 2) {
            if (name == m_pairs[i])
                found = m_pairs[i + 1];
        }
        return found;
    }

    // Calls `visit` with each name and value in document order.
    template<class Visit>
    void forEach(Visit&& visit) const
    {
        for (std::size_t i = 0; m_pairs[i]; i += 2)
            visit(std::string_view(m_pairs[i]), std::string_view(m_pairs[i + 1]));
    }

private:
    char const* const* m_pairs;
};

struct XMLHandler {
    std::function<void(std::string_view name, XMLAttributes const& attributes)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

// Delivers the events of the text up to its end or its first fault;
// whether the whole text was well-formed. Entity expansion is bounded by
// the parser's own limits, and no external entity is loaded.
bool parseXML(std::string_view xml, XMLHandler const& handler);

// The same for a text that arrives in pieces, so that no one needs to hold
// it whole: the events of each piece are delivered as it is taken. The
// handler must outlive the parser.
class XMLPieceParser {
public:
    explicit XMLPieceParser(XMLHandler const& handler);
    explicit XMLPieceParser(XMLHandler&&) = delete;
    XMLPieceParser(XMLPieceParser const&) = delete;
    XMLPieceParser& operator=(XMLPieceParser const&) = delete;
    ~XMLPieceParser();

    // Whether the text is well-formed so far; after its first fault the
    // pieces that follow are ignored.
    bool take(std::string_view piece);
    // Whether the whole text was well-formed.
    bool finish();
    // The bytes of an unfinished token (a tag, a comment) held so far.
    std::size_t held() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}
