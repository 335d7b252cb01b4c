#include "TavraKit/Morph/XLSXFormat.hpp"

#include "TavraKit/Morph/XLSXPartReaders.hpp"
#include "TavraKit/Morph/XLSXReadingBudget.hpp"

#include "Platform/Text.hpp"
#include "Platform/XMLEvents.hpp"

#include <algorithm>
#include <map>

// A workbook's visible sheets, read part by part within the reading's
// budget, and the names of columns.
namespace tavras {

namespace {

// The memory a copy of the table takes: no room to grow in its lists.
std::size_t copiedBytes(SpreadsheetTable const& table)
{
    std::size_t bytes = table.rows.size() * sizeof(std::vector<std::string>);
    for (auto const& row : table.rows) {
        bytes += row.size() * sizeof(std::string);
        for (auto const& cell : row)
            bytes += XLSXFormat::detail::heapBytes(cell.size());
    }
    return bytes;
}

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

std::vector<XLSXFormat::Sheet> XLSXFormat::sheets(PartReader const& file, std::size_t largest, std::size_t kept)
{
    using namespace detail;
    std::size_t taken = 0;
    ReadingBudget budget { kept };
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
                if (parser.held() > (budget.most - budget.kept) / 2)
                    throw WorkbookTooLarge("tags and comments", budget.most);
            }
        });
        if (found)
            parser.finish();
        return found;
    };
    WorkbookSheets workbook { budget };
    if (!read("xl/workbook.xml", workbook.handler()))
        return {};
    Relationships links { budget };
    read("xl/_rels/workbook.xml.rels", links.handler());
    SharedStrings shared { budget };
    read("xl/sharedStrings.xml", shared.handler());
    StyleElements styles { budget };
    read("xl/styles.xml", styles.handler());
    // The part of each visible entry, and how many entries name each part.
    std::vector<std::pair<SheetEntry const*, std::string>> named;
    std::map<std::string, std::size_t, std::less<>> namings;
    for (auto const& entry : workbook.entries) {
        auto const link = links.targets.find(entry.relationship);
        if (entry.hidden || link == links.targets.end())
            continue;
        auto const& target = link->second;
        reserveKept(named, named.size() + 1, budget, sheetsKept);
        auto& path = named.emplace_back(&entry, target.starts_with('/') ? target.substr(1) : "xl/" + target).second;
        budget.add(heapBytes(path) + heapBytes(entry.name.size()), sheetsKept);
        ++namings[path];
    }
    std::vector<Sheet> result;
    reserveKept(result, named.size(), budget, cellsKept);
    // The sheet each part gave, so that a part several entries name is read
    // once; the copies the later entries take are counted all at once.
    std::map<std::string, std::size_t, std::less<>> readParts;
    for (auto const& [entry, path] : named) {
        if (auto const earlier = readParts.find(path); earlier != readParts.end()) {
            result.emplace_back(entry->name, result[earlier->second].second);
            continue;
        }
        SheetCells cells { shared.strings, styles.styles, budget, workbook.date1904 };
        if (!read(path, cells.handler()))
            continue;
        budget.release(heapBytes(cells.value));
        auto table = cells.finished();
        auto const copies = namings[path] - 1;
        auto const copy = copiedBytes(table);
        if (copies > 0 && copy > (budget.most - budget.kept) / copies)
            throw WorkbookTooLarge(cellsKept, budget.most);
        budget.add(copy * copies, cellsKept);
        readParts.emplace(path, result.size());
        result.emplace_back(entry->name, std::move(table));
    }
    return result;
}

}
