#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// How numbers of a cell format are shown.
struct CellStyles {
    enum class Shown { number,
        date,
        time,
        dateTime,
        percent };

    // One per cell format of the style sheet, by the cell's style number.
    std::vector<Shown> shown;

    static Shown kind(std::int64_t id, std::optional<std::string> const& code);
    // The text a person sees for a number cell's value.
    static std::string text(std::string_view value, Shown shown, bool date1904);
    // Whole numbers below 10^15 as integers, else "%.15g" without trailing zeros.
    static std::string plain(double value);

    bool operator==(CellStyles const&) const = default;
};

}
