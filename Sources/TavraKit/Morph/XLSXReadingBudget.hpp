#pragma once

// What a workbook's reading keeps, counted against its budget. For
// XLSXFormat's own sources only.

#include "TavraKit/Morph/XLSXFormat.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::XLSXFormat::detail {

// What a reading keeps, against its budget. Memory is counted before it is
// taken, so that passing the budget throws instead of allocating.
struct ReadingBudget {
    std::size_t most = 0;
    std::size_t kept = 0;

    void add(std::size_t bytes, std::string_view what)
    {
        if (bytes > most - kept)
            throw WorkbookTooLarge(what, most);
        kept += bytes;
    }

    void release(std::size_t bytes) { kept -= std::min(bytes, kept); }

    void change(std::size_t from, std::size_t to, std::string_view what)
    {
        if (to > from)
            add(to - from, what);
        else
            release(from - to);
    }
};

// What would not fit, as WorkbookTooLarge names it.
inline constexpr std::string_view cellsKept = "cells and their text";
inline constexpr std::string_view sharedKept = "shared strings";
inline constexpr std::string_view formatsKept = "cell formats";
inline constexpr std::string_view sheetsKept = "sheet list";

// What the heap holds for a text of `capacity` bytes: nothing while it fits
// in the string itself, else the allocator's chunk.
std::size_t heapBytes(std::size_t capacity);
std::size_t heapBytes(std::string const& text);

// What the heap holds for a map's node: its pair and three links and a
// colour (the pair's texts count on their own).
template<class Map>
inline constexpr std::size_t nodeBytes = sizeof(typename Map::value_type) + 32;

// Room for `size` elements, in steps that double, counted before it is
// taken. Growing holds the old room and the new at once, so the old stays
// counted until the elements have left it.
template<class T>
void reserveKept(std::vector<T>& list, std::size_t size, ReadingBudget& budget, std::string_view what)
{
    if (size <= list.capacity())
        return;
    auto const before = list.capacity();
    auto const capacity = std::max(size, 2 * before);
    budget.add(capacity * sizeof(T), what);
    list.reserve(capacity);
    budget.release(before * sizeof(T));
}

// Character data added to a text that is kept, its growth counted first;
// it doubles as a string would, short of passing the budget. As for a
// list, the old memory stays counted until the text has left it.
void appendKept(std::string& text, std::string_view piece, ReadingBudget& budget, std::string_view what);

}
