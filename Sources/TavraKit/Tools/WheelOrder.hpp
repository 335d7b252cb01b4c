#pragma once

#include <cstddef>
#include <vector>

namespace tavras {

// Reordering the slices of a wheel.
namespace WheelOrder {

// The element at `from` moved to end at `to`; unchanged for positions out of range.
template<class T>
std::vector<T> moved(std::vector<T> list, std::ptrdiff_t from, std::ptrdiff_t to)
{
    auto const count = static_cast<std::ptrdiff_t>(list.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return list;
    T element = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(element));
    return list;
}

// Where position p ends up when the element at `from` moves to `to`.
constexpr std::ptrdiff_t position(std::ptrdiff_t p, std::ptrdiff_t from, std::ptrdiff_t to)
{
    if (p == from)
        return to;
    if (from < p && p <= to)
        return p - 1;
    if (to <= p && p < from)
        return p + 1;
    return p;
}

}

}
