/*
 * Gathers the notes of a restore without repeats and words its counts as one line.
 */
#include "TavraKit/Tools/RestoreReport.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

void RestoreReport::note(std::string const& text)
{
    if (std::ranges::none_of(notes, [&](std::string const& n) { return platform::sameText(n, text); }))
        notes.push_back(text);
}

std::string RestoreReport::line() const
{
    std::string result;
    // Zero must be tested first, because placed == total also holds for 0 and 0. A total of 5 with
    // 3 placed gives "Put back 3 of 5 windows"; a total of 1 with none placed gives "Put back 0 of
    // 1 window".
    if (total == 0)
        result = "There were no windows to put back";
    else if (total == 1 && placed == 1)
        result = "Put back the window";
    else if (placed == total)
        result = "Put back all " + std::to_string(total) + " windows";
    else
        result = "Put back " + std::to_string(placed) + " of " + std::to_string(total) + " window" + (total == 1 ? "" : "s");
    for (auto const& n : notes)
        result += ". " + n;
    return result;
}

}
