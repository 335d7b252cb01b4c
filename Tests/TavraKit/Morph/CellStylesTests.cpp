/*
 * Checks how a spreadsheet cell's stored value becomes the text a reader sees. CellStyles::kind
 * sorts a number format, given by id and optional code, into a Shown value, and CellStyles::text
 * formats the stored value by it. The two steps are tested apart, with Shown as the link between
 * them.
 */
#include "TavraKit/Morph/CellStyles.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

using Shown = CellStyles::Shown;

}

TEST(CellStyles, Texts)
{
    struct Case {
        char const* value;
        Shown shown;
        bool date1904;
        char const* text;
    };
    // Dates count days from 1899-12-30, and the fraction is the time of day: .5 is 12:00, left out
    // when zero. The 1904 system starts 1462 days later, which moves 45000 from 2023-03-15 to
    // 2027-03-16. Days below zero or past 9999-12-31, which is 2958465, stay as stored. So does
    // text that isn't a plain decimal number, such as inf, 0x10 or a value with a leading space.
    // Numbers are rounded to 15 significant digits.
    Case const cases[] = {
        { "45000", Shown::date, false, "2023-03-15" },
        { "45000.5", Shown::dateTime, false, "2023-03-15 12:00" },
        { "45000", Shown::dateTime, false, "2023-03-15" },
        { "0.75", Shown::time, false, "18:00" },
        { "0.7500115740740741", Shown::time, false, "18:00:01" },
        { "0.125", Shown::percent, false, "12.5%" },
        { "45000", Shown::date, true, "2027-03-16" },
        { "-1", Shown::date, false, "-1" },
        { "2958466", Shown::date, false, "2958466" },
        { "0", Shown::date, false, "1899-12-30" },
        { "0.30000000000000004", Shown::number, false, "0.3" },
        { "0.1", Shown::number, false, "0.1" },
        { "1234567890123456", Shown::number, false, "1.23456789012346e+15" },
        { "abc", Shown::date, false, "abc" },
        { " 1", Shown::percent, false, " 1" },
        { "inf", Shown::percent, false, "inf" },
        { "0x10", Shown::percent, false, "0x10" },
        { "1e2", Shown::percent, false, "10000%" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CellStyles::text(c.value, c.shown, c.date1904), c.text);
    }
}

// Quoted text, escaped characters and bracketed parts make no date or time;
// a quote or bracket never closed is an ordinary character, and what
// follows it is read on.
TEST(CellStyles, FormatCodes)
{
    struct Kind {
        std::int64_t id;
        std::optional<std::string> code;
        Shown shown;
    };
    // A built-in id beats its code: 14 is a date even with 0.00. An m means minutes when h or s
    // stands outside brackets and months otherwise, so the [h] in [h]"mm doesn't count and the
    // result is a date. With 20000 quotes all pair off, while 20001 leave one open before yyyy,
    // and both must find the date.
    Kind const kinds[] = {
        { 9, std::nullopt, Shown::percent }, { 14, std::nullopt, Shown::date }, { 46, std::nullopt, Shown::time }, { 22, std::nullopt, Shown::dateTime },
        { 2, std::nullopt, Shown::number }, { 14, "0.00", Shown::date }, { 164, std::nullopt, Shown::number }, { 164, "", Shown::number },
        { 164, "General", Shown::number }, { 164, "0.00%", Shown::percent }, { 164, "[Red]0.00%", Shown::percent }, { 164, "mm:ss", Shown::time },
        { 164, "yyyy-mm", Shown::date }, { 164, "mmm", Shown::date }, { 164, "YYYY-MM-DD", Shown::date }, { 164, "h:mm AM/PM", Shown::time },
        { 164, "[h]:mm:ss", Shown::time }, { 164, "yyyy-mm-dd hh:mm", Shown::dateTime }, { 164, "[$-409]mmm d, yyyy", Shown::date },
        { 164, "[$-409]0.00", Shown::number }, { 164, "[Red][<0]0;0", Shown::number }, { 164, "\"Date\" dd", Shown::date },
        { 164, "\"d\"0", Shown::number }, { 164, "\"%\"0", Shown::number }, { 164, "[%]0", Shown::number }, { 164, "\\%0", Shown::number },
        { 164, "\\d0", Shown::number }, { 164, "\\\\h", Shown::time }, { 164, "\\[h]", Shown::time }, { 164, "\\\"yyyy\"", Shown::date },
        { 164, "0\\", Shown::number }, { 164, "s\\", Shown::time }, { 164, "\\\nd", Shown::date },
        { 164, "\"[\" hh", Shown::time }, { 164, "[$\"-409]d", Shown::date }, { 164, "\"\u00e9\" h", Shown::time },
        { 164, "\"yyyy", Shown::date }, { 164, "[dd", Shown::date }, { 164, "0]d", Shown::date }, { 164, "\"[h]0", Shown::number },
        { 164, "[h]\"mm", Shown::date }, { 164, "[h][d", Shown::date }, { 164, "[[[[yyyy", Shown::date }, { 164, "\"\"\"\"yyyy\"", Shown::date },
        { 164, "\"x\"[s\"y\"", Shown::time }, { 164, std::string(20000, '[') + "yyyy", Shown::date },
        { 164, std::string(20000, '"') + "yyyy", Shown::date }, { 164, std::string(20001, '"') + "yyyy", Shown::date },
    };
    for (auto const& k : kinds) {
        // Cut to 40 characters because some codes are over 20000 long.
        SCOPED_TRACE(k.code.value_or("none").substr(0, 40));
        EXPECT_EQ(CellStyles::kind(k.id, k.code), k.shown);
    }
}
