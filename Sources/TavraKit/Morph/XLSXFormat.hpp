#pragma once

#include "TavraKit/Morph/SpreadsheetTable.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// A workbook whose parts inflate to more than the reader takes, or whose
// reading would keep more than it may; the message says which.
class WorkbookTooLarge : public std::runtime_error {
public:
    explicit WorkbookTooLarge(std::size_t largest);
    // `what` is what would not fit, such as "cells and their text".
    WorkbookTooLarge(std::string_view what, std::size_t most);
};

// A table with more rows or columns than a sheet holds.
class TableTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table as the parts of a one-sheet workbook, and a workbook's visible
// sheets as the texts a person sees. The ZIP container is the caller's.
namespace XLSXFormat {

using Part = std::pair<std::string, std::string>;
using Sheet = std::pair<std::string, SpreadsheetTable>;
// Hands a part's bytes to `take` piece by piece, in order; false when
// there is no part at the path. It may throw when a part cannot be read.
using PartReader = std::function<bool(std::string_view path, std::function<void(std::string_view piece)> const& take)>;

// Cells beyond the sheet's edges are ignored, so that a crafted reference
// cannot build a huge table.
inline constexpr std::int64_t lastRow = 1048576;
inline constexpr std::int64_t lastColumn = 16383;
// The most cells a sheet's table is filled out to, gaps included.
inline constexpr std::size_t mostCells = std::size_t { 1 } << 24;
// The most bytes the reader takes from a workbook's parts together, so that
// a crafted archive cannot keep it inflating; three times a sheet of
// mostCells cells as the writer writes them.
inline constexpr std::size_t largestWorkbook = 4'000'000'000;
// The most bytes of memory a read keeps: the tables it gives and what it
// holds to build them (shared strings, the sheet list, relationships, cell
// formats, a cell's text as it comes). Enough for a sheet of mostCells
// cells as the writer writes it: each cell's place, the row lists with
// room to grow, and text no longer than the part, a third of
// largestWorkbook.
inline constexpr std::size_t mostKept
    = mostCells * sizeof(std::string) + 2 * static_cast<std::size_t>(lastRow) * sizeof(std::vector<std::string>) + largestWorkbook / 3;

// Throws TableTooLarge, before writing anything, for a table of more rows
// or columns than a sheet holds.
std::vector<Part> parts(SpreadsheetTable const& table, std::string_view sheetName);
// Throws WorkbookTooLarge once the parts it reads come to more than
// `largest` bytes, or once what it keeps would come to more than `kept`
// bytes of memory; what `file` throws passes through. A part that several
// sheets name is read once.
std::vector<Sheet> sheets(PartReader const& file, std::size_t largest = largestWorkbook, std::size_t kept = mostKept);
// "A" for 0, "AA" for 26; empty for a negative index.
std::string columnName(std::int64_t index);
// Of the leading letters of a reference such as "B12"; saturates far beyond the last column.
std::optional<std::int64_t> columnIndex(std::string_view reference);

// A name spreadsheets open without a repair: UTF-8 throughout, nothing XML
// cannot hold or would drop, never blank, at most 31 UTF-16 units of whole
// characters, no apostrophe at either end, and not the reserved "History"
// in any case (that becomes "History-1" in the case given).
std::string sanitizedSheetName(std::string_view name);
// Bytes that are not UTF-8 are written as U+FFFD.
std::string xmlEscaped(std::string_view text);
// A cell's text as its <t> element holds it, and a sheet's name: escaped for XML, U+FFFE and
// U+FFFF as "_xFFFE_" and "_xFFFF_", and every "_x" with four hex digits and
// "_" in it written with its "_" as "_x005F_", so that it reads back as
// written rather than as an escape.
std::string cellTextEscaped(std::string_view text);
// The "_xHHHH_" escapes of cell text or a sheet name from `from` on, decoded in place as
// spreadsheets write them: each a UTF-16 code unit, two in a row a surrogate
// pair, a surrogate without its partner U+FFFD.
void decodeEscapes(std::string& text, std::size_t from = 0);

}

}
