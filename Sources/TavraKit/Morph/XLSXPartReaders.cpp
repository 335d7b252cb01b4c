/*
 * Turns the XML events of a workbook's parts into lists, maps and a table, counting the memory
 * they take against one shared budget. The shared strings and styles must be read before a sheet,
 * whose cells point into both by index. The start of a cell sets its place, type and style, its
 * text gathers in `value`, and its end turns that into the shown text and stores it. The handlers
 * capture `this`, so a struct must stay where it is while its events come.
 */
#include "TavraKit/Morph/XLSXPartReaders.hpp"

#include <algorithm>
#include <cstring>

namespace tavras::XLSXFormat::detail {

namespace {

using Attributes = platform::XMLAttributes;

// Elements are matched by what follows the prefix, so "x:row" and "row" are both "row".
std::string_view localName(std::string_view name)
{
    auto const colon = name.rfind(':');
    if (colon == std::string_view::npos)
        return name;
    // Empty pieces are ignored: "a:" is "a".
    auto const last = name.substr(colon + 1);
    if (!last.empty())
        return last;
    return localName(name.substr(0, colon));
}

std::optional<std::string> attribute(Attributes const& attributes, std::string_view name)
{
    if (auto const found = attributes[name])
        return std::string(*found);
    return std::nullopt;
}

// An optional sign, then digits only.
std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eighteen digits stay below 10^18, so the sum below cannot overflow. A sign alone leaves
    // nothing and gives no number.
    if (text.empty() || text.size() > 18 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

}

platform::XMLHandler Relationships::handler()
{
    return { [this](std::string_view name, Attributes const& attributes) {
                if (localName(name) != "Relationship")
                    return;
                auto const id = attributes["Id"];
                auto const target = attributes["Target"];
                if (!id || !target)
                    return;
                constexpr std::string_view what = "relationships";
                auto const found = targets.find(*id);
                if (found != targets.end()) {
                    // A repeated id keeps its node and key and takes the later target, so only the
                    // difference in text is counted.
                    budget.change(heapBytes(found->second), heapBytes(target->size()), what);
                    found->second = std::string(*target);
                    return;
                }
                budget.add(nodeBytes<decltype(targets)> + heapBytes(id->size()) + heapBytes(target->size()), what);
                targets.emplace(std::string(*id), std::string(*target));
            },
        {}, {} };
}

platform::XMLHandler WorkbookSheets::handler()
{
    return { [this](std::string_view name, Attributes const& attributes) {
                auto const local = localName(name);
                if (local == "workbookPr") {
                    auto const flag = attribute(attributes, "date1904");
                    // Once set, the flag stays set, whatever a later element says.
                    date1904 = date1904 || flag == "1" || flag == "true";
                } else if (local == "sheet") {
                    auto relationship = attribute(attributes, "r:id");
                    if (!relationship) {
                        // A file may bind the relationships namespace to a prefix other than "r",
                        // so the first attribute ending in ":id" serves instead. Without one the
                        // entry cannot lead to a part and is left out.
                        attributes.forEach([&](std::string_view key, std::string_view value) {
                            if (!relationship && key.ends_with(":id"))
                                relationship = std::string(value);
                        });
                    }
                    if (!relationship)
                        return;
                    auto const state = attribute(attributes, "state");
                    reserveKept(entries, entries.size() + 1, budget, sheetsKept);
                    // Counted from the raw attribute before it is copied. Decoding does not
                    // lengthen the name: a seven-byte escape becomes at most three bytes.
                    budget.add(heapBytes(attributes["name"].value_or("Sheet").size()) + heapBytes(*relationship), sheetsKept);
                    // A name holds escapes as cell text does.
                    auto sheetName = attribute(attributes, "name").value_or("Sheet");
                    XLSXFormat::decodeEscapes(sheetName);
                    // A sheet without a state is visible; any state other than "visible" hides it.
                    entries.push_back({ std::move(sheetName), *relationship, state && *state != "visible" });
                }
            },
        {}, {} };
}

platform::XMLHandler SharedStrings::handler()
{
    return { [this](std::string_view name, Attributes const&) {
                auto const local = localName(name);
                if (local == "si") {
                    inItem = true;
                    current.clear();
                } else if (local == "t") {
                    // Text counts only inside an item and outside its phonetic runs, which would
                    // otherwise repeat the reading of the text within it.
                    inText = inItem && !inPhonetic;
                    // Each run is decoded from its own start, so that "_x00" ending one run and
                    // "41_" opening the next do not join into an escape.
                    runStart = current.size();
                } else if (local == "rPh") {
                    inPhonetic = true;
                }
            },
        [this](std::string_view name) {
            auto const local = localName(name);
            if (local == "rPh") {
                inPhonetic = false;
            } else if (local == "t") {
                if (inText)
                    XLSXFormat::decodeEscapes(current, runStart);
                inText = false;
            } else if (local == "si") {
                // An empty item is kept as well, since cells name strings by position and a
                // skipped one would shift all that follow.
                reserveKept(strings, strings.size() + 1, budget, sharedKept);
                // The text's memory goes with it.
                strings.push_back(std::move(current));
                current = {};
                inItem = false;
            }
        },
        [this](std::string_view text) {
            if (inText)
                appendKept(current, text, budget, sharedKept);
        } };
}

CellStyles::Shown StyleElements::shown(std::int64_t id)
{
    auto const builtIn = CellStyles::kind(id, std::nullopt);
    auto const found = custom.find(id);
    // The id alone decides when it already means something other than a plain number; a custom
    // code is looked at only for the rest.
    if (builtIn != CellStyles::Shown::number || found == custom.end())
        return builtIn;
    auto const known = kinds.find(found->second);
    if (known != kinds.end())
        return known->second;
    budget.add(nodeBytes<decltype(kinds)> + heapBytes(found->second.size()), formatsKept);
    return kinds.emplace(found->second, CellStyles::kind(id, found->second)).first->second;
}

// Custom codes must be in `custom` before the cell formats that use them arrive, because each
// format is classified as its element starts.
platform::XMLHandler StyleElements::handler()
{
    return { [this](std::string_view name, Attributes const& attributes) {
                auto const local = localName(name);
                if (local == "numFmt") {
                    auto const idText = attribute(attributes, "numFmtId");
                    if (auto const id = idText ? decimalInteger(*idText) : std::nullopt) {
                        auto const code = attributes["formatCode"].value_or("");
                        auto const found = custom.find(*id);
                        // A new id counts its node and text; a repeated one replaces the earlier
                        // code, so only the change in text is counted.
                        if (found == custom.end())
                            budget.add(nodeBytes<decltype(custom)> + heapBytes(code.size()), formatsKept);
                        else
                            budget.change(heapBytes(found->second), heapBytes(code.size()), formatsKept);
                        custom[*id] = std::string(code);
                    }
                } else if (local == "cellXfs") {
                    // Cells index the formats in "cellXfs" only. "xf" elements elsewhere, such as
                    // in "cellStyleXfs", would shift the positions.
                    inside = true;
                } else if (local == "xf" && inside) {
                    auto const idText = attribute(attributes, "numFmtId");
                    reserveKept(styles.shown, styles.shown.size() + 1, budget, formatsKept);
                    // A format without a readable id still takes its place in the list, as id 0.
                    styles.shown.push_back(shown((idText ? decimalInteger(*idText) : std::nullopt).value_or(0)));
                }
            },
        [this](std::string_view name) {
            if (localName(name) == "cellXfs")
                inside = false;
        },
        {} };
}

// The mark and then the index's bytes as they lie in memory, five in all. It never leaves the
// process, so byte order does not matter.
std::string SheetCells::sharedReference(std::uint32_t index)
{
    std::string cell(1 + sizeof index, sharedMark);
    std::memcpy(cell.data() + 1, &index, sizeof index);
    return cell;
}

std::optional<std::uint32_t> SheetCells::sharedIndex(std::string const& cell) const
{
    std::uint32_t index = 0;
    // Length and mark must both match, so an ordinary five-byte text such as "Total" is not taken
    // for a reference. The index needs no range check here: `cellText` makes references only to
    // strings that exist.
    if (cell.size() != 1 + sizeof index || cell.front() != sharedMark)
        return std::nullopt;
    std::memcpy(&index, cell.data() + 1, sizeof index);
    return index;
}

std::size_t SheetCells::textBytes(std::string const& cell) const
{
    // A reference counts as the string it stands for, not as its own five bytes. As `shared` does
    // not change meanwhile, replacing or dropping the cell releases the amount that was added.
    if (auto const index = sharedIndex(cell))
        return heapBytes(shared[*index].size());
    return heapBytes(cell);
}

void SheetCells::store(Text given)
{
    auto& text = given.text;
    // Empty text is not stored, so it neither widens the table nor clears an earlier cell at the
    // same place. What was already counted for a refused text is given back.
    if (text.empty() || rowNumber < 1 || rowNumber > lastKeptRow || column < 0 || column > XLSXFormat::lastColumn) {
        budget.release(given.counted);
        return;
    }
    auto const rowIndex = static_cast<std::size_t>(rowNumber - 1);
    auto const columnIndex = static_cast<std::size_t>(column);
    if (rowIndex >= table.rows.size()) {
        reserveKept(table.rows, rowIndex + 1, budget, cellsKept);
        table.rows.resize(rowIndex + 1);
    }
    auto& row = table.rows[rowIndex];
    if (columnIndex >= row.size()) {
        // Gaps count too: a row of 2 cells given column index 5 grows to 6 and adds 4.
        cells += columnIndex + 1 - row.size();
        reserveKept(row, columnIndex + 1, budget, cellsKept);
        row.resize(columnIndex + 1);
    }
    // What the old text took and what the new one brought along already counted come off together,
    // so a moved value is not counted twice.
    budget.change(textBytes(row[columnIndex]) + given.counted, textBytes(text), cellsKept);
    row[columnIndex] = std::move(text);
    // Rows go from the bottom until the total fits, even when an earlier row was the one that
    // widened. Lowering `lastKeptRow` makes later cells for the dropped rows be refused above. The
    // row just written may be among them, so `row` must not be used from here on.
    while (cells > XLSXFormat::mostCells) {
        auto const& last = table.rows.back();
        // The room reserved was counted by capacity, so it is released by capacity, not by the
        // cells in use.
        std::size_t held = last.capacity() * sizeof(std::string);
        for (auto const& cell : last)
            held += textBytes(cell);
        budget.release(held);
        cells -= last.size();
        table.rows.pop_back();
        lastKeptRow = static_cast<std::int64_t>(table.rows.size());
    }
}

void SheetCells::endRow()
{
    // A row that stored nothing, or was dropped for passing the cell limit, may have no place in
    // the table.
    if (rowNumber < 1 || static_cast<std::size_t>(rowNumber) > table.rows.size())
        return;
    auto& row = table.rows[static_cast<std::size_t>(rowNumber - 1)];
    auto const after = row.size() * sizeof(std::string);
    if (row.capacity() == row.size() || after > budget.most - budget.kept)
        return;
    auto const before = row.capacity() * sizeof(std::string);
    // Both buffers exist while the row is copied, so the new one is counted before the old one is
    // released. When both do not fit, the row keeps its spare room, which stays counted.
    budget.add(after, cellsKept);
    row.shrink_to_fit();
    budget.release(before);
}

SheetCells::Text SheetCells::takenValue()
{
    constexpr std::size_t copied = 4096;
    // The copy leaves `value` with its memory and its count, so nothing is reported as counted for
    // the new text.
    if (value.size() <= copied)
        return { value };
    // Read before the move, which takes the capacity away from `value`. The count travels with the
    // text, and `value` starts again with none.
    auto const counted = heapBytes(value);
    Text taken { std::move(value), counted };
    value = {};
    return taken;
}

SheetCells::Text SheetCells::cellText()
{
    if (type == "s") {
        auto const index = decimalInteger(value);
        // An index past the end, or one naming an empty string, leaves the cell empty: with 3
        // strings, "3" gives nothing.
        if (index && *index >= 0 && static_cast<std::size_t>(*index) < shared.size() && !shared[static_cast<std::size_t>(*index)].empty())
            return { sharedReference(static_cast<std::uint32_t>(*index)) };
        return {};
    }
    if (type == "b")
        return { value == "1" ? "TRUE" : "FALSE" };
    if (type == "n") {
        if (value.empty())
            return {};
        auto shown = CellStyles::Shown::number;
        // A missing style, or one outside the list, shows the value as a plain number.
        if (style && *style >= 0 && static_cast<std::size_t>(*style) < styles.shown.size())
            shown = styles.shown[static_cast<std::size_t>(*style)];
        // The shown text is at most the value's length, or a short number.
        auto const room = heapBytes(value.size() + 32);
        // Room is counted before the text is made: a value of 10 bytes counts as a capacity of 42,
        // which comes to 64 bytes.
        budget.add(room, cellsKept);
        auto text = CellStyles::text(value, shown, date1904);
        // The limit keeps the subtraction below from wrapping round zero.
        auto const counted = std::min(room, heapBytes(text));
        budget.release(room - counted);
        return { std::move(text), counted };
    }
    // Other types, inline text among them, show what was gathered as it stands.
    return takenValue();
}

// The copies made here need no counting, since `store` counted each reference at its string's
// size. The table is moved out, so this is called once, after the sheet's last event.
SpreadsheetTable SheetCells::finished()
{
    for (auto& row : table.rows) {
        for (auto& cell : row) {
            if (auto const index = sharedIndex(cell))
                cell = shared[*index];
        }
    }
    return std::move(table);
}

platform::XMLHandler SheetCells::handler()
{
    return { [this](std::string_view name, Attributes const& attributes) {
                auto const local = localName(name);
                if (local == "row") {
                    auto const r = attributes["r"];
                    auto const number = r ? decimalInteger(*r) : std::nullopt;
                    // A row without a readable number follows the one before it: after row 5 comes
                    // 6, and the first is 1.
                    rowNumber = number ? *number : rowNumber + 1;
                    column = 0;
                } else if (local == "c") {
                    if (auto const r = attributes["r"]) {
                        // A cell without a usable reference keeps the column that the end of the
                        // previous cell moved on to, so one after "C2" lands in D.
                        if (auto const index = XLSXFormat::columnIndex(*r))
                            column = *index;
                    }
                    // Only "s", "b", "n" and "inlineStr" count; longer
                    // types need not be held whole to differ from them.
                    type.assign(attributes["t"].value_or("n").substr(0, 10));
                    auto const s = attributes["s"];
                    style = s ? decimalInteger(*s) : std::nullopt;
                    // Clearing keeps the memory for the next cell, and that memory stays counted.
                    value.clear();
                } else if (local == "v") {
                    inValue = true;
                } else if (local == "t") {
                    inInlineText = type == "inlineStr";
                    // As with shared strings, only the run that begins here is decoded at its end.
                    textStart = value.size();
                }
            },
        [this](std::string_view name) {
            auto const local = localName(name);
            if (local == "v") {
                inValue = false;
            } else if (local == "t") {
                if (inInlineText)
                    XLSXFormat::decodeEscapes(value, textStart);
                inInlineText = false;
            } else if (local == "c") {
                // Storing uses the current column, so it must come before the step to the next
                // one.
                store(cellText());
                ++column;
            } else if (local == "row") {
                endRow();
            }
        },
        [this](std::string_view text) {
            if (inValue || inInlineText)
                appendKept(value, text, budget, cellsKept);
        } };
}

}
