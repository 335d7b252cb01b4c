/*
 * Estimates the heap memory of strings, grows them within a reading's budget and words the errors
 * for a workbook that is too large. A string is counted by its capacity, so what was added for it
 * can be released later.
 */
#include "TavraKit/Morph/XLSXReadingBudget.hpp"

#include "TavraKit/Morph/XLSXFormat.hpp"

#include "Platform/ByteCountText.hpp"

namespace tavras {

WorkbookTooLarge::WorkbookTooLarge(std::size_t largest)
    : std::runtime_error("The workbook unpacks to more than " + platform::byteCountText(static_cast<std::int64_t>(largest), {}) + ", the most that is read.")
{
}

WorkbookTooLarge::WorkbookTooLarge(std::string_view what, std::size_t most)
    : std::runtime_error("The workbook's " + std::string(what) + " need more than " + platform::byteCountText(static_cast<std::int64_t>(most), {})
        + " of memory, the most that reading a workbook keeps.")
{
}

namespace XLSXFormat::detail {

std::size_t heapBytes(std::size_t capacity)
{
    if (capacity <= std::string().capacity())
        return 0;
    // Adds 9 and rounds up to a multiple of 16, with 32 the least: a capacity of 100 gives 112.
    return std::max<std::size_t>(32, (capacity + 1 + 8 + 15) / 16 * 16);
}

std::size_t heapBytes(std::string const& text)
{
    return heapBytes(text.capacity());
}

void appendKept(std::string& text, std::string_view piece, ReadingBudget& budget, std::string_view what)
{
    auto const size = text.size() + piece.size();
    if (size > text.capacity()) {
        auto const room = budget.most - budget.kept;
        // Near the budget it takes what is left, never growing by less.
        auto capacity = std::max({ size, 2 * text.capacity(), 2 * std::string().capacity() });
        // The estimate adds at most 24 to a capacity, so `room - 64` always fits.
        if (heapBytes(capacity) > room)
            capacity = std::max(size, room > 64 ? room - 64 : 0);
        budget.add(heapBytes(capacity), what);
        std::string grown;
        grown.reserve(capacity);
        grown += text;
        text.swap(grown);
        // After the swap `grown` holds the old buffer; both were counted while both existed.
        budget.release(heapBytes(grown));
    }
    text += piece;
}

}

}
