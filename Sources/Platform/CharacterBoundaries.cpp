/*
 * Answers boundary questions in one of two ways, settled once in the constructor. ASCII text is
 * answered from its bytes alone, and other text by an ICU iterator that reads the UTF-8 in place,
 * so offsets are byte offsets in both cases. The iterator has a current position that the const
 * methods move, so one object must not serve two threads at once.
 */
#include "Platform/CharacterBoundaries.hpp"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <stdexcept>

namespace tavras::platform {

// Members are destroyed in reverse order, so the iterator goes before the text it reads.
struct CharacterBoundaries::Segmenter {
    std::unique_ptr<UText, UText* (*)(UText*)> text { nullptr, utext_close };
    std::unique_ptr<icu::BreakIterator> iterator;
};

CharacterBoundaries::CharacterBoundaries(std::string_view text)
    : m_text(text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return;
    UErrorCode status = U_ZERO_ERROR;
    auto segmenter = std::make_unique<Segmenter>();
    segmenter->text.reset(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    segmenter->iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status))
        segmenter->iterator->setText(segmenter->text.get(), status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU character iterator unavailable");
    m_segmenter = std::move(segmenter);
}

CharacterBoundaries::~CharacterBoundaries() = default;

bool CharacterBoundaries::isBoundary(std::size_t offset) const
{
    // Settles both ends and offsets past the end, so the byte reads below stay in range.
    if (offset == 0 || offset >= m_text.size())
        return offset <= m_text.size();
    if (!m_segmenter)
        return !(m_text[offset - 1] == '\r' && m_text[offset] == '\n');
    return m_segmenter->iterator->isBoundary(static_cast<int32_t>(offset));
}

std::size_t CharacterBoundaries::previous(std::size_t offset) const
{
    // CR LF is one character: in "a\r\n" the character ending at 3 begins at 1.
    if (!m_segmenter)
        return offset >= 2 && m_text[offset - 2] == '\r' && m_text[offset - 1] == '\n' ? offset - 2 : offset - 1;
    return static_cast<std::size_t>(m_segmenter->iterator->preceding(static_cast<int32_t>(offset)));
}

}
