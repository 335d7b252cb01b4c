/*
 * Builds, wholly in memory, the five XML texts of a minimal workbook with one sheet. The table's
 * size is checked first, so one that is too large throws before any part is built. The parts then
 * find each other by path and by the id "rId1": the package relationships lead to the workbook,
 * and the workbook's own relationships lead to the sheet. A path or id changed in one part must
 * therefore change in those that name it.
 */
#include "TavraKit/Morph/XLSXFormat.hpp"

#include "TavraKit/Morph/CSVFormat.hpp"

#include "Platform/ByteCountText.hpp"

// A table as the parts of a one-sheet workbook, written byte for byte.
namespace tavras {

namespace {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view relationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// Attribute values go in as they are, so a caller escapes them first. With `empty` false the tag
// stays open and the caller writes the closing tag.
std::string element(std::string_view name, std::vector<std::pair<std::string_view, std::string>> const& attributes, bool empty)
{
    std::string tag = "<" + std::string(name);
    for (auto const& [key, value] : attributes)
        tag += " " + std::string(key) + "=\"" + value + "\"";
    return tag + (empty ? "/>" : ">");
}

}

std::vector<XLSXFormat::Part> XLSXFormat::parts(SpreadsheetTable const& table, std::string_view sheetName)
{
    auto const count = [](std::size_t n) { return platform::groupedThousands(std::to_string(n)); };
    if (table.rows.size() > static_cast<std::size_t>(lastRow))
        throw TableTooLarge("The table has " + count(table.rows.size()) + " rows; a workbook sheet holds at most " + count(lastRow) + ".");
    // `lastColumn` counts from zero, unlike `lastRow`, hence the + 1.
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

    // Each relationships part holds a single entry, so both can use "rId1": an id need only be
    // unique within its part. A target is relative to the folder of the part it belongs to, so
    // "worksheets/sheet1.xml" beside xl/workbook.xml means xl/worksheets/sheet1.xml.
    auto const relationshipPart = [&](std::string_view type, std::string_view target) {
        return head + element("Relationships", { { "xmlns", std::string(packageRelationships) } }, false)
            + element("Relationship", { { "Id", "rId1" }, { "Type", std::string(relationshipsNamespace) + "/" + std::string(type) }, { "Target", std::string(target) } },
                true)
            + "</Relationships>";
    };

    // The name is cut to length before it is escaped, so "&" counts as one unit and not as the
    // five of "&amp;".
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
            // Each written cell carries its own reference, so a skipped one shifts nothing: a
            // first row of "a", "", "b" gives A1 and C1.
            if (cell.empty())
                continue;
            auto const reference = columnName(static_cast<std::int64_t>(j)) + rowText;
            // A number goes in unescaped, which relies on isPointNumber accepting no markup
            // characters. Other text is stored in the cell itself, so no shared strings part is
            // needed, and xml:space keeps its outer blanks.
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

}
