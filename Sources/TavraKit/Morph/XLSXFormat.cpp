#include "TavraKit/Morph/XLSXFormat.hpp"

#include "TavraKit/Morph/CSVFormat.hpp"

#include "Platform/ByteCountText.hpp"
#include "Platform/CivilDate.hpp"
#include "Platform/Text.hpp"
#include "Platform/XMLEvents.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

namespace tavras {

namespace {

using Attributes = platform::XMLAttributes;

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view relationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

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
    if (text.empty() || text.size() > 18 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// The code unit of "_xHHHH" at `at`, whatever follows it.
std::optional<char16_t> escapeOpeningAt(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '_' || text[at + 1] != 'x')
        return std::nullopt;
    unsigned unit = 0;
    for (char const c : text.substr(at + 2, 4)) {
        int const digit = platform::hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(unit);
}

// The code unit of an "_xHHHH_" escape that begins at `at`.
std::optional<char16_t> escapeAt(std::string_view text, std::size_t at)
{
    if (at + 7 > text.size() || text[at + 6] != '_')
        return std::nullopt;
    return escapeOpeningAt(text, at);
}

// The escape of a U+FFFE or U+FFFF at `at`: UTF-8 text, but no character
// XML holds.
std::optional<std::string_view> nonCharacterEscapeAt(std::string_view text, std::size_t at)
{
    if (at + 3 > text.size() || text.compare(at, 2, "\xEF\xBF") != 0)
        return std::nullopt;
    if (text[at + 2] == '\xBE')
        return "_xFFFE_";
    if (text[at + 2] == '\xBF')
        return "_xFFFF_";
    return std::nullopt;
}

// What a reading keeps, against its budget. Memory is counted before it is
// taken, so that passing the budget throws instead of allocating.
struct Keeping {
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

constexpr std::string_view cellsKept = "cells and their text";
constexpr std::string_view sharedKept = "shared strings";

// What the heap holds for a text of `capacity` bytes: nothing while it fits
// in the string itself, else the allocator's chunk.
std::size_t heapBytes(std::size_t capacity)
{
    if (capacity <= std::string().capacity())
        return 0;
    return std::max<std::size_t>(32, (capacity + 1 + 8 + 15) / 16 * 16);
}

std::size_t heapBytes(std::string const& text)
{
    return heapBytes(text.capacity());
}

// Room for `size` elements, in steps that double, counted before it is
// taken. Growing holds the old room and the new at once, so the old stays
// counted until the elements have left it.
template<class T>
void reserveKept(std::vector<T>& list, std::size_t size, Keeping& keeping, std::string_view what)
{
    if (size <= list.capacity())
        return;
    auto const before = list.capacity();
    auto const capacity = std::max(size, 2 * before);
    keeping.add(capacity * sizeof(T), what);
    list.reserve(capacity);
    keeping.release(before * sizeof(T));
}

// Character data added to a text that is kept, its growth counted first;
// it doubles as a string would, short of passing the budget. As for a
// list, the old memory stays counted until the text has left it.
void appendKept(std::string& text, std::string_view piece, Keeping& keeping, std::string_view what)
{
    auto const size = text.size() + piece.size();
    if (size > text.capacity()) {
        auto const room = keeping.most - keeping.kept;
        // Near the budget it takes what is left, never growing by less.
        auto capacity = std::max({ size, 2 * text.capacity(), 2 * std::string().capacity() });
        if (heapBytes(capacity) > room)
            capacity = std::max(size, room > 64 ? room - 64 : 0);
        keeping.add(heapBytes(capacity), what);
        std::string grown;
        grown.reserve(capacity);
        grown += text;
        text.swap(grown);
        keeping.release(heapBytes(grown));
    }
    text += piece;
}

std::string element(std::string_view name, std::vector<std::pair<std::string_view, std::string>> const& attributes, bool empty)
{
    std::string tag = "<" + std::string(name);
    for (auto const& [key, value] : attributes)
        tag += " " + std::string(key) + "=\"" + value + "\"";
    return tag + (empty ? "/>" : ">");
}

// Relationship ids and their targets.
struct Relationships {
    Keeping& keeping;
    std::map<std::string, std::string, std::less<>> targets {};

    platform::XMLHandler handler()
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
                        keeping.change(heapBytes(found->second), heapBytes(target->size()), what);
                        found->second = std::string(*target);
                        return;
                    }
                    // A map's node holds its pair and three links and a colour.
                    keeping.add(sizeof(decltype(targets)::value_type) + 32 + heapBytes(id->size()) + heapBytes(target->size()), what);
                    targets.emplace(std::string(*id), std::string(*target));
                },
            {}, {} };
    }
};

struct SheetEntry {
    std::string name;
    std::string relationship;
    bool hidden = false;
};

struct WorkbookSheets {
    Keeping& keeping;
    std::vector<SheetEntry> entries {};
    bool date1904 = false;

    platform::XMLHandler handler()
    {
        return { [this](std::string_view name, Attributes const& attributes) {
                    auto const local = localName(name);
                    if (local == "workbookPr") {
                        auto const flag = attribute(attributes, "date1904");
                        date1904 = date1904 || flag == "1" || flag == "true";
                    } else if (local == "sheet") {
                        auto relationship = attribute(attributes, "r:id");
                        if (!relationship) {
                            attributes.forEach([&](std::string_view key, std::string_view value) {
                                if (!relationship && key.ends_with(":id"))
                                    relationship = std::string(value);
                            });
                        }
                        if (!relationship)
                            return;
                        auto const state = attribute(attributes, "state");
                        constexpr std::string_view what = "sheet list";
                        reserveKept(entries, entries.size() + 1, keeping, what);
                        keeping.add(heapBytes(attributes["name"].value_or("Sheet").size()) + heapBytes(*relationship), what);
                        // A name holds escapes as cell text does.
                        auto sheetName = attribute(attributes, "name").value_or("Sheet");
                        XLSXFormat::decodeEscapes(sheetName);
                        entries.push_back({ std::move(sheetName), *relationship, state && *state != "visible" });
                    }
                },
            {}, {} };
    }
};

struct SharedStrings {
    Keeping& keeping;
    std::vector<std::string> strings {};
    std::string current {};
    std::size_t runStart = 0;
    bool inItem = false;
    bool inText = false;
    bool inPhonetic = false;

    platform::XMLHandler handler()
    {
        return { [this](std::string_view name, Attributes const&) {
                    auto const local = localName(name);
                    if (local == "si") {
                        inItem = true;
                        current.clear();
                    } else if (local == "t") {
                        inText = inItem && !inPhonetic;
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
                    reserveKept(strings, strings.size() + 1, keeping, sharedKept);
                    // The text's memory goes with it.
                    strings.push_back(std::move(current));
                    current = {};
                    inItem = false;
                }
            },
            [this](std::string_view text) {
                if (inText)
                    appendKept(current, text, keeping, sharedKept);
            } };
    }
};

constexpr std::string_view formatsKept = "cell formats";

struct StyleElements {
    Keeping& keeping;
    CellStyles styles {};
    std::map<std::int64_t, std::string> custom {};
    // Each format code is classified once, however many cell formats use it.
    std::map<std::string, CellStyles::Shown, std::less<>> kinds {};
    bool inside = false;

    CellStyles::Shown shown(std::int64_t id)
    {
        auto const builtIn = CellStyles::kind(id, std::nullopt);
        auto const found = custom.find(id);
        if (builtIn != CellStyles::Shown::number || found == custom.end())
            return builtIn;
        auto const known = kinds.find(found->second);
        if (known != kinds.end())
            return known->second;
        keeping.add(sizeof(decltype(kinds)::value_type) + 32 + heapBytes(found->second.size()), formatsKept);
        return kinds.emplace(found->second, CellStyles::kind(id, found->second)).first->second;
    }

    platform::XMLHandler handler()
    {
        return { [this](std::string_view name, Attributes const& attributes) {
                    auto const local = localName(name);
                    if (local == "numFmt") {
                        auto const idText = attribute(attributes, "numFmtId");
                        if (auto const id = idText ? decimalInteger(*idText) : std::nullopt) {
                            auto const code = attributes["formatCode"].value_or("");
                            auto const found = custom.find(*id);
                            if (found == custom.end())
                                keeping.add(sizeof(decltype(custom)::value_type) + 32 + heapBytes(code.size()), formatsKept);
                            else
                                keeping.change(heapBytes(found->second), heapBytes(code.size()), formatsKept);
                            custom[*id] = std::string(code);
                        }
                    } else if (local == "cellXfs") {
                        inside = true;
                    } else if (local == "xf" && inside) {
                        auto const idText = attribute(attributes, "numFmtId");
                        reserveKept(styles.shown, styles.shown.size() + 1, keeping, formatsKept);
                        styles.shown.push_back(shown((idText ? decimalInteger(*idText) : std::nullopt).value_or(0)));
                    }
                },
            [this](std::string_view name) {
                if (localName(name) == "cellXfs")
                    inside = false;
            },
            {} };
    }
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
    Keeping& keeping;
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

    static std::string sharedReference(std::uint32_t index)
    {
        std::string cell(1 + sizeof index, sharedMark);
        std::memcpy(cell.data() + 1, &index, sizeof index);
        return cell;
    }

    std::optional<std::uint32_t> sharedIndex(std::string const& cell) const
    {
        std::uint32_t index = 0;
        if (cell.size() != 1 + sizeof index || cell.front() != sharedMark)
            return std::nullopt;
        std::memcpy(&index, cell.data() + 1, sizeof index);
        return index;
    }

    // What a cell's text takes once the table is built.
    std::size_t textBytes(std::string const& cell) const
    {
        if (auto const index = sharedIndex(cell))
            return heapBytes(shared[*index].size());
        return heapBytes(cell);
    }

    // A cell's text, and what of its memory is counted already: a long
    // value's, which moves into the cell.
    struct Text {
        std::string text;
        std::size_t counted = 0;
    };

    void store(Text cell)
    {
        auto& text = cell.text;
        if (text.empty() || rowNumber < 1 || rowNumber > lastKeptRow || column < 0 || column > XLSXFormat::lastColumn) {
            keeping.release(cell.counted);
            return;
        }
        auto const rowIndex = static_cast<std::size_t>(rowNumber - 1);
        auto const columnIndex = static_cast<std::size_t>(column);
        if (rowIndex >= table.rows.size()) {
            reserveKept(table.rows, rowIndex + 1, keeping, cellsKept);
            table.rows.resize(rowIndex + 1);
        }
        auto& row = table.rows[rowIndex];
        if (columnIndex >= row.size()) {
            cells += columnIndex + 1 - row.size();
            reserveKept(row, columnIndex + 1, keeping, cellsKept);
            row.resize(columnIndex + 1);
        }
        keeping.change(textBytes(row[columnIndex]) + cell.counted, textBytes(text), cellsKept);
        row[columnIndex] = std::move(text);
        while (cells > XLSXFormat::mostCells) {
            auto const& last = table.rows.back();
            std::size_t held = last.capacity() * sizeof(std::string);
            for (auto const& cell : last)
                held += textBytes(cell);
            keeping.release(held);
            cells -= last.size();
            table.rows.pop_back();
            lastKeptRow = static_cast<std::int64_t>(table.rows.size());
        }
    }

    // A row's room to grow is given back once it ends, when the copy that
    // gives it back fits beside it.
    void endRow()
    {
        if (rowNumber < 1 || static_cast<std::size_t>(rowNumber) > table.rows.size())
            return;
        auto& row = table.rows[static_cast<std::size_t>(rowNumber - 1)];
        auto const after = row.size() * sizeof(std::string);
        if (row.capacity() == row.size() || after > keeping.most - keeping.kept)
            return;
        auto const before = row.capacity() * sizeof(std::string);
        keeping.add(after, cellsKept);
        row.shrink_to_fit();
        keeping.release(before);
    }

    // Short texts are copied, so that the value's memory serves the next
    // cell; a long one moves with its memory, counted as it was.
    Text takenValue()
    {
        constexpr std::size_t copied = 4096;
        if (value.size() <= copied)
            return { value };
        auto const counted = heapBytes(value);
        Text taken { std::move(value), counted };
        value = {};
        return taken;
    }

    Text cellText()
    {
        if (type == "s") {
            auto const index = decimalInteger(value);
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
            if (style && *style >= 0 && static_cast<std::size_t>(*style) < styles.shown.size())
                shown = styles.shown[static_cast<std::size_t>(*style)];
            // The shown text is at most the value's length, or a short number.
            auto const room = heapBytes(value.size() + 32);
            keeping.add(room, cellsKept);
            auto text = CellStyles::text(value, shown, date1904);
            auto const counted = std::min(room, heapBytes(text));
            keeping.release(room - counted);
            return { std::move(text), counted };
        }
        return takenValue();
    }

    // The table with every shared string's cell holding its copy, counted as
    // it was stored.
    SpreadsheetTable finished()
    {
        for (auto& row : table.rows) {
            for (auto& cell : row) {
                if (auto const index = sharedIndex(cell))
                    cell = shared[*index];
            }
        }
        return std::move(table);
    }

    platform::XMLHandler handler()
    {
        return { [this](std::string_view name, Attributes const& attributes) {
                    auto const local = localName(name);
                    if (local == "row") {
                        auto const r = attributes["r"];
                        auto const number = r ? decimalInteger(*r) : std::nullopt;
                        rowNumber = number ? *number : rowNumber + 1;
                        column = 0;
                    } else if (local == "c") {
                        if (auto const r = attributes["r"]) {
                            if (auto const index = XLSXFormat::columnIndex(*r))
                                column = *index;
                        }
                        // Only "s", "b", "n" and "inlineStr" count; longer
                        // types need not be held whole to differ from them.
                        type.assign(attributes["t"].value_or("n").substr(0, 10));
                        auto const s = attributes["s"];
                        style = s ? decimalInteger(*s) : std::nullopt;
                        value.clear();
                    } else if (local == "v") {
                        inValue = true;
                    } else if (local == "t") {
                        inInlineText = type == "inlineStr";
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
                    store(cellText());
                    ++column;
                } else if (local == "row") {
                    endRow();
                }
            },
            [this](std::string_view text) {
                if (inValue || inInlineText)
                    appendKept(value, text, keeping, cellsKept);
            } };
    }
};

}

std::string XLSXFormat::columnName(std::int64_t index)
{
    if (index < 0)
        return {};
    std::string name;
    for (auto n = index + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::optional<std::int64_t> XLSXFormat::columnIndex(std::string_view reference)
{
    constexpr std::int64_t far = std::int64_t { 1 } << 40;
    // The common reference, ASCII letters then a digit, without the text machinery.
    auto const asciiEnd = std::min(reference.size(), reference.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    if (asciiEnd == reference.size() || static_cast<unsigned char>(reference[asciiEnd]) < 0x80) {
        if (asciiEnd == 0)
            return std::nullopt;
        std::int64_t v = 0;
        for (char c : reference.substr(0, asciiEnd)) {
            v = v * 26 + ((c & ~0x20) - 'A' + 1);
            v = std::min(v, far);
        }
        return v - 1;
    }
    std::string letters;
    for (auto const& character : platform::characters(reference.substr(0, std::min<std::size_t>(reference.size(), 64)))) {
        if (!platform::isLetter(character))
            break;
        letters += character;
    }
    if (letters.empty())
        return std::nullopt;
    std::int64_t v = 0;
    for (auto const scalar : platform::scalars(platform::uppercased(letters))) {
        v = v * 26 + (static_cast<std::int64_t>(scalar) - 64);
        v = std::clamp(v, -far, far);
    }
    return v - 1;
}

std::string XLSXFormat::sanitizedSheetName(std::string_view name)
{
    // A file's name may be any bytes, and spreadsheets refuse a workbook
    // whose sheet name breaks their rules (they offer to repair it).
    std::u32string kept;
    for (char32_t const scalar : platform::scalars(platform::repairedUTF8(name))) {
        // Not what XML cannot hold, nor what escaping drops.
        if (scalar == 0xFFFE || scalar == 0xFFFF || (scalar < 0x20 && scalar != '\t' && scalar != '\n' && scalar != '\r'))
            continue;
        bool const reserved = std::u32string_view(U"[]:*?/\\").find(scalar) != std::u32string_view::npos;
        kept.push_back(reserved ? U'-' : scalar);
    }
    auto const trimmed = [](char32_t scalar) { return scalar == '\'' || platform::isWhitespace(scalar); };
    auto const first = std::ranges::find_if_not(kept, trimmed);
    auto const last = std::find_if_not(kept.rbegin(), std::make_reverse_iterator(first), trimmed).base();
    auto const whole = platform::fromScalars(std::u32string_view(kept).substr(static_cast<std::size_t>(first - kept.begin()), static_cast<std::size_t>(last - first)));

    // Spreadsheets count a name's length in UTF-16 units.
    constexpr std::size_t mostUnits = 31;
    auto result = platform::prefixUTF16(whole, mostUnits);
    // Only a character of more than 31 units leaves nothing whole: its
    // leading scalars stand for it.
    if (result.empty()) {
        std::size_t used = 0;
        for (char32_t const scalar : platform::scalars(whole)) {
            auto const next = platform::fromScalars(std::u32string_view(&scalar, 1));
            used += platform::utf16Length(next);
            if (used > mostUnits)
                break;
            result += next;
        }
    }
    while (!result.empty() && result.back() == '\'')
        result.pop_back();
    // The cut may leave only blanks; a line break is written as it is, and
    // XML reads it back as a blank.
    if (std::ranges::all_of(platform::scalars(result), [](char32_t scalar) { return scalar == '\n' || scalar == '\r' || platform::isWhitespace(scalar); }))
        return "Sheet1";
    // The name spreadsheets keep for a workbook's change history.
    if (platform::lowercased(result) == "history")
        result += "-1";
    return result;
}

std::string XLSXFormat::xmlEscaped(std::string_view text)
{
    std::string storage;
    text = platform::repairedUTF8(text, storage);
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            result.push_back(c);
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                result.push_back(c);
        }
    }
    return result;
}

std::string XLSXFormat::cellTextEscaped(std::string_view text)
{
    auto escaped = xmlEscaped(text);
    // Escapes are looked for after control characters were dropped, which
    // may have joined one.
    if (escaped.find("_x") == std::string::npos && escaped.find("\xEF\xBF\xBE") == std::string::npos
        && escaped.find("\xEF\xBF\xBF") == std::string::npos)
        return escaped;
    std::string kept;
    kept.reserve(escaped.size() + 12);
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // XML holds no U+FFFE or U+FFFF; spreadsheets write them as escapes.
        if (auto const written = nonCharacterEscapeAt(escaped, i)) {
            kept += *written;
            i += 2;
            continue;
        }
        // The closing "_" of one may open the next: "_x0041_x0042_" holds
        // two; and the escape of a U+FFFE closes an "_x0041" before it.
        if (escapeAt(escaped, i) || (escapeOpeningAt(escaped, i) && nonCharacterEscapeAt(escaped, i + 6)))
            kept += "_x005F";
        kept.push_back(escaped[i]);
    }
    return kept;
}

void XLSXFormat::decodeEscapes(std::string& text, std::size_t from)
{
    auto next = text.find("_x", from);
    if (next == std::string::npos)
        return;
    // Every escape is longer than the UTF-8 of what it stands for, so the
    // text is decoded in place, shrinking behind the reading position.
    auto* const data = text.data();
    auto write = next;
    auto read = next;
    while (next != std::string::npos) {
        if (write != read)
            std::copy(data + read, data + next, data + write);
        write += next - read;
        read = next;
        auto const unit = escapeAt(text, read);
        if (!unit) {
            data[write++] = data[read++];
        } else {
            read += 7;
            char32_t scalar = *unit;
            if (*unit >= 0xD800 && *unit <= 0xDFFF) {
                auto const low = *unit <= 0xDBFF ? escapeAt(text, read) : std::nullopt;
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    scalar = static_cast<char32_t>(0x10000 + ((*unit - 0xD800u) << 10) + (*low - 0xDC00u));
                    read += 7;
                } else {
                    scalar = 0xFFFD;
                }
            }
            auto const bytes = platform::fromScalars(std::u32string_view(&scalar, 1));
            std::ranges::copy(bytes, data + write);
            write += bytes.size();
        }
        next = text.find("_x", read);
    }
    std::copy(data + read, data + text.size(), data + write);
    text.resize(write + (text.size() - read));
}

std::vector<XLSXFormat::Part> XLSXFormat::parts(SpreadsheetTable const& table, std::string_view sheetName)
{
    auto const count = [](std::size_t n) { return platform::groupedThousands(std::to_string(n)); };
    if (table.rows.size() > static_cast<std::size_t>(lastRow))
        throw TableTooLarge("The table has " + count(table.rows.size()) + " rows; a workbook sheet holds at most " + count(lastRow) + ".");
    if (auto const width = table.width(); width > static_cast<std::size_t>(lastColumn) + 1)
        throw TableTooLarge("The table has " + count(width) + " columns; a workbook sheet holds at most " + count(lastColumn + 1) + ".");
    std::string const head(declaration);
    std::string contentTypes = head + element("Types", { { "xmlns", "http://schemas.openxmlformats.org/package/2006/content-types" } }, false);
    contentTypes += element("Default", { { "Extension", "rels" }, { "ContentType", "application/vnd.openxmlformats-package.relationships+xml" } }, true);
    contentTypes += element("Default", { { "Extension", "xml" }, { "ContentType", "application/xml" } }, true);
    contentTypes += element("Override",
        { { "PartName", "/xl/workbook.xml" }, { "ContentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml" } }, true);
    contentTypes += element("Override",
        { { "PartName", "/xl/worksheets/sheet1.xml" },
            { "ContentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml" } },
        true);
    contentTypes += "</Types>";

    auto const relationshipPart = [&](std::string_view type, std::string_view target) {
        return head + element("Relationships", { { "xmlns", std::string(packageRelationships) } }, false)
            + element("Relationship", { { "Id", "rId1" }, { "Type", std::string(relationshipsNamespace) + "/" + std::string(type) }, { "Target", std::string(target) } },
                true)
            + "</Relationships>";
    };

    std::string workbook = head
        + element("workbook", { { "xmlns", std::string(mainNamespace) }, { "xmlns:r", std::string(relationshipsNamespace) } }, false) + "<sheets>"
        + element("sheet", { { "name", cellTextEscaped(sanitizedSheetName(sheetName)) }, { "sheetId", "1" }, { "r:id", "rId1" } }, true) + "</sheets></workbook>";

    std::string sheet = head + element("worksheet", { { "xmlns", std::string(mainNamespace) } }, false) + "<sheetData>";
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        auto const rowText = std::to_string(i + 1);
        sheet += "<row r=\"" + rowText + "\">";
        auto const& row = table.rows[i];
        for (std::size_t j = 0; j < row.size(); ++j) {
            auto const& cell = row[j];
            if (cell.empty())
                continue;
            auto const reference = columnName(static_cast<std::int64_t>(j)) + rowText;
            if (CSVFormat::isPointNumber(cell))
                sheet += "<c r=\"" + reference + "\"><v>" + cell + "</v></c>";
            else
                sheet += "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + cellTextEscaped(cell) + "</t></is></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";

    return { { "[Content_Types].xml", contentTypes }, { "_rels/.rels", relationshipPart("officeDocument", "xl/workbook.xml") },
        { "xl/workbook.xml", workbook }, { "xl/_rels/workbook.xml.rels", relationshipPart("worksheet", "worksheets/sheet1.xml") },
        { "xl/worksheets/sheet1.xml", sheet } };
}

WorkbookTooLarge::WorkbookTooLarge(std::size_t largest)
    : std::runtime_error("The workbook unpacks to more than " + platform::byteCountText(static_cast<std::int64_t>(largest), {}) + ", the most that is read.")
{
}

WorkbookTooLarge::WorkbookTooLarge(std::string_view what, std::size_t most)
    : std::runtime_error("The workbook's " + std::string(what) + " need more than " + platform::byteCountText(static_cast<std::int64_t>(most), {})
        + " of memory, the most that reading a workbook keeps.")
{
}

namespace {

// The memory a copy of the table takes: no room to grow in its lists.
std::size_t copiedBytes(SpreadsheetTable const& table)
{
    std::size_t bytes = table.rows.size() * sizeof(std::vector<std::string>);
    for (auto const& row : table.rows) {
        bytes += row.size() * sizeof(std::string);
        for (auto const& cell : row)
            bytes += heapBytes(cell.size());
    }
    return bytes;
}

}

std::vector<XLSXFormat::Sheet> XLSXFormat::sheets(PartReader const& file, std::size_t largest, std::size_t kept)
{
    std::size_t taken = 0;
    Keeping keeping { kept };
    // A part's events as its bytes come; false when there is no such part.
    auto const read = [&](std::string_view path, platform::XMLHandler const& handler) {
        platform::XMLPieceParser parser(handler);
        bool const found = file(path, [&](std::string_view piece) {
            taken += piece.size();
            if (taken > largest)
                throw WorkbookTooLarge(largest);
            // The parser holds an unfinished token whole, in room for twice
            // it; a piece handed over whole is looked at as it goes.
            constexpr std::size_t slice = 1 << 16;
            for (std::size_t at = 0; at < piece.size(); at += slice) {
                parser.take(piece.substr(at, slice));
                if (parser.held() > (keeping.most - keeping.kept) / 2)
                    throw WorkbookTooLarge("tags and comments", keeping.most);
            }
        });
        if (found)
            parser.finish();
        return found;
    };
    WorkbookSheets workbook { keeping };
    if (!read("xl/workbook.xml", workbook.handler()))
        return {};
    Relationships links { keeping };
    read("xl/_rels/workbook.xml.rels", links.handler());
    SharedStrings shared { keeping };
    read("xl/sharedStrings.xml", shared.handler());
    StyleElements styles { keeping };
    read("xl/styles.xml", styles.handler());
    // The part of each visible entry, and how many entries name each part.
    std::vector<std::pair<SheetEntry const*, std::string>> named;
    std::map<std::string, std::size_t, std::less<>> namings;
    for (auto const& entry : workbook.entries) {
        auto const link = links.targets.find(entry.relationship);
        if (entry.hidden || link == links.targets.end())
            continue;
        auto const& target = link->second;
        reserveKept(named, named.size() + 1, keeping, "sheet list");
        auto& path = named.emplace_back(&entry, target.starts_with('/') ? target.substr(1) : "xl/" + target).second;
        keeping.add(heapBytes(path) + heapBytes(entry.name.size()), "sheet list");
        ++namings[path];
    }
    std::vector<Sheet> result;
    reserveKept(result, named.size(), keeping, cellsKept);
    // The sheet each part gave, so that a part several entries name is read
    // once; the copies the later entries take are counted all at once.
    std::map<std::string, std::size_t, std::less<>> readParts;
    for (auto const& [entry, path] : named) {
        if (auto const earlier = readParts.find(path); earlier != readParts.end()) {
            result.emplace_back(entry->name, result[earlier->second].second);
            continue;
        }
        SheetCells cells { shared.strings, styles.styles, keeping, workbook.date1904 };
        if (!read(path, cells.handler()))
            continue;
        keeping.release(heapBytes(cells.value));
        auto table = cells.finished();
        auto const copies = namings[path] - 1;
        auto const copy = copiedBytes(table);
        if (copies > 0 && copy > (keeping.most - keeping.kept) / copies)
            throw WorkbookTooLarge(cellsKept, keeping.most);
        keeping.add(copy * copies, cellsKept);
        readParts.emplace(path, result.size());
        result.emplace_back(entry->name, std::move(table));
    }
    return result;
}

CellStyles::Shown CellStyles::kind(std::int64_t id, std::optional<std::string> const& code)
{
    if (id == 9 || id == 10)
        return Shown::percent;
    if (id >= 14 && id <= 17)
        return Shown::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Shown::time;
    if (id == 22)
        return Shown::dateTime;
    if (!code)
        return Shown::number;
    // Quoted text, escaped characters and [bracketed] parts are shown as
    // they stand: their letters make no date or time. A quote or bracket
    // that is never closed is an ordinary character, and once no closing
    // one is left, none is looked for again, so the code is read once.
    std::string_view const text = *code;
    bool quotesClose = true;
    bool bracketsClose = true;
    bool percent = false;
    bool year = false;
    bool day = false;
    bool month = false;
    bool hour = false;
    bool second = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if ((c == '"' && quotesClose) || (c == '[' && bracketsClose)) {
            auto const closing = text.find(c == '"' ? '"' : ']', i + 1);
            if (closing != std::string_view::npos) {
                i = closing;
                continue;
            }
            (c == '"' ? quotesClose : bracketsClose) = false;
        }
        switch (c) {
        case '%':
            percent = true;
            break;
        case 'Y':
        case 'y':
            year = true;
            break;
        case 'D':
        case 'd':
            day = true;
            break;
        case 'M':
        case 'm':
            month = true;
            break;
        case 'H':
        case 'h':
            hour = true;
            break;
        case 'S':
        case 's':
            second = true;
            break;
        default:
            break;
        }
    }
    if (percent)
        return Shown::percent;
    bool const hasDate = year || day || (month && !hour && !second);
    bool const hasTime = hour || second;
    if (hasDate && hasTime)
        return Shown::dateTime;
    if (hasDate)
        return Shown::date;
    if (hasTime)
        return Shown::time;
    return Shown::number;
}

std::string CellStyles::plain(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return platform::format("%lld", static_cast<long long>(value));
    auto text = platform::format("%.15g", value);
    if (text.find('e') != std::string::npos)
        return text;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text;
}

std::string CellStyles::text(std::string_view value, Shown shown, bool date1904)
{
    auto const digits = std::ranges::count_if(value, [](char c) { return c >= '0' && c <= '9'; });
    // A plain number shows as written; no need to read it.
    if (shown == Shown::number && digits < 16)
        return std::string(value);
    bool const hexadecimal = value.find_first_of("xX") != std::string_view::npos;
    auto const number = hexadecimal ? std::nullopt : platform::doubleFromText(value);
    if (!number || !std::isfinite(*number))
        return std::string(value);
    double const v = *number;
    switch (shown) {
    case Shown::date:
    case Shown::time:
    case Shown::dateTime: {
        if (!(v >= 0 && v < 2958466))
            return plain(v);
        auto const seconds = std::llround(v * 86400);
        // 1899-12-30 and 1904-01-01 as days since 1970-01-01.
        std::int64_t const epochDays = date1904 ? -24107 : -25569;
        auto const days = epochDays + seconds / 86400;
        auto const ofDay = seconds % 86400;
        auto const date = platform::civilFromDays(days);
        auto const dateText = platform::format("%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
        int const hour = static_cast<int>(ofDay / 3600);
        int const minute = static_cast<int>((ofDay / 60) % 60);
        int const second = static_cast<int>(ofDay % 60);
        auto const timeText = second == 0 ? platform::format("%02d:%02d", hour, minute) : platform::format("%02d:%02d:%02d", hour, minute, second);
        if (shown == Shown::time)
            return timeText;
        if (shown == Shown::date || ofDay == 0)
            return dateText;
        return dateText + " " + timeText;
    }
    case Shown::percent:
        return plain(v * 100) + "%";
    case Shown::number:
        return plain(v);
    }
    return std::string(value);
}

}
