#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace tavras::platform {

// Where the user-perceived characters of one UTF-8 text begin, asked at a
// few offsets of it: a long text is not split into all its characters
// first. Keeps a view of the text, which must outlive it; one owner at a
// time.
class CharacterBoundaries {
public:
    explicit CharacterBoundaries(std::string_view text);
    ~CharacterBoundaries();
    CharacterBoundaries(CharacterBoundaries const&) = delete;
    CharacterBoundaries& operator=(CharacterBoundaries const&) = delete;

    // Whether a character begins at byte `offset`; the start and the end of
    // the text count as boundaries.
    bool isBoundary(std::size_t offset) const;
    // Where the character that ends at the boundary `offset` (above 0)
    // begins.
    std::size_t previous(std::size_t offset) const;

private:
    struct Segmenter;
    std::string_view m_text;
    // None for ASCII text, whose characters are its bytes but CR LF.
    std::unique_ptr<Segmenter> m_segmenter;
};

}
