#pragma once

// The reading of each of a workbook's parts: event handlers that keep what
// the part gives, counted against the reading's budget. For XLSXFormat's own
// sources only.

#include "TavraKit/Morph/CellStyles.hpp"
#include "TavraKit/Morph/SpreadsheetTable.hpp"
#include "TavraKit/Morph/XLSXFormat.hpp"
#include "TavraKit/Morph/XLSXReadingBudget.hpp"

#include "Platform/XMLEvents.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavras::XLSXFormat::detail {

// Relationship ids and their targets.
struct Relationships {
    ReadingBudget& budget;
    std::map<std::string, std::string, std::less<>> targets {};

    platform::XMLHandler handler();
};

struct SheetEntry {
    std::string name;
    std::string relationship;
    bool hidden = false;
};

struct WorkbookSheets {
    ReadingBudget& budget;
    std::vector<SheetEntry> entries {};
    bool date1904 = false;

    platform::XMLHandler handler();
};

struct SharedStrings {
    ReadingBudget& budget;
    std::vector<std::string> strings {};
    std::string current {};
    std::size_t runStart = 0;
    bool inItem = false;
    bool inText = false;
    bool inPhonetic = false;

    platform::XMLHandler handler();
};

struct StyleElements {
    ReadingBudget& budget;
    CellStyles styles {};
    std::map<std::int64_t, std::string> custom {};
    // Each format code is classified once, however many cell formats use it.
    std::map<std::string, CellStyles::Shown, std::less<>> kinds {};
    bool inside = false;

    CellStyles::Shown shown(std::int64_t id);

    platform::XMLHandler handler();
};

// A worksheet's cells, kept as the table they make as they come. A later
// cell of the same column wins. The table holds at most mostCells cells,
// gaps included: from the first row that passes that on, the rows are left
// out, and since cells only ever widen a row, they are dropped as soon as
// that happens. What the table will hold is counted as it grows; a shared
// string's cell holds only the string's index until the sheet ends, so
// that a string many cells share is held once while it is counted for each.
struct SheetCells {
    std::vector<std::string> const& shared;
    CellStyles const& styles;
    ReadingBudget& budget;
    bool date1904 = false;
    SpreadsheetTable table {};
    std::size_t cells = 0;
    std::int64_t lastKeptRow = XLSXFormat::lastRow;
    std::int64_t rowNumber = 0;
    std::int64_t column = 0;
    std::string type {};
    std::string value {};
    std::size_t textStart = 0;
    bool inValue = false;
    bool inInlineText = false;
    std::optional<std::int64_t> style {};

    // No UTF-8 text holds this byte, and every text read is UTF-8.
    static constexpr char sharedMark = '\xFF';

    static std::string sharedReference(std::uint32_t index);

    std::optional<std::uint32_t> sharedIndex(std::string const& cell) const;

    // What a cell's text takes once the table is built.
    std::size_t textBytes(std::string const& cell) const;

    // A cell's text, and what of its memory is counted already: a long
    // value's, which moves into the cell.
    struct Text {
        std::string text;
        std::size_t counted = 0;
    };

    void store(Text given);

    // A row's room to grow is given back once it ends, when the copy that
    // gives it back fits beside it.
    void endRow();

    // Short texts are copied, so that the value's memory serves the next
    // cell; a long one moves with its memory, counted as it was.
    Text takenValue();

    Text cellText();

    // The table with every shared string's cell holding its copy, counted as
    // it was stored.
    SpreadsheetTable finished();

    platform::XMLHandler handler();
};

}
