/*
 * Holds either a shift in seconds or the reason why the text gave none, with kind telling which.
 * Callers start with read and then ask seconds or reason; exactly one of the two has a value. The
 * factories keep the unused field at 0 or empty, so the defaulted comparison treats equal outcomes
 * as equal.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// How far subtitle lines are moved, read from what the person typed.
struct ShiftAmount {
    enum class Kind { seconds, invalid };

    // 24 hours.
    static constexpr double longest = 86400;
    static constexpr std::string_view emptyReason = "Type how many seconds to move the lines, such as 2.5 or -1.";
    static constexpr std::string_view unreadableReason = "Type a number of seconds, such as 2.5 or -1.";
    static constexpr std::string_view zeroReason = "0 seconds leaves every line where it is.";
    static constexpr std::string_view tooLongReason = "Move the lines by at most 24 hours.";

    Kind kind = Kind::invalid;
    // Negative moves lines earlier.
    double value = 0;
    std::string why;

    // Both factories fill the fields by position, so they depend on the declaration order.
    static ShiftAmount bySeconds(double value) { return { Kind::seconds, value, {} }; }
    static ShiftAmount invalid(std::string_view reason) { return { Kind::invalid, 0, std::string(reason) }; }

    std::optional<double> seconds() const;
    std::optional<std::string> reason() const;

    static ShiftAmount read(std::string_view text);

    bool operator==(ShiftAmount const&) const = default;
};

}
