// What the converter's readers must hold for any input, shared by the
// libFuzzer targets and the corpus replay in the tests: no crash, bounded
// output, workbooks that write back well-formed, and a Markdown page
// without a script element or an unsafe link, its inline tags nested.
#pragma once

#include "Platform/HTMLDocument.hpp"
#include "Platform/Text.hpp"
#include "Platform/XMLEvents.hpp"
#include "Platform/ZipArchive.hpp"
#include "TavraKit/Morph/CSVFormat.hpp"
#include "TavraKit/Morph/HTMLText.hpp"
#include "TavraKit/Morph/MarkdownHTML.hpp"
#include "TavraKit/Morph/Subtitles.hpp"
#include "TavraKit/Morph/XLSXFormat.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::fuzzing {

inline void check(bool holds, char const* what)
{
    if (!holds) {
        std::fprintf(stderr, "converter check failed: %s\n", what);
        std::abort();
    }
}

// Every character of the text but the separator, the double quote and the
// line breaks is in the cells as often as in the text: no quote left open
// drops what follows it.
inline void checkKeepsText(std::string_view text, SpreadsheetTable const& table, char separator)
{
    auto const isSign = [separator](char32_t scalar) {
        return scalar == static_cast<unsigned char>(separator) || scalar == '"' || (scalar >= '\n' && scalar <= '\r') || scalar == 0x85
            || scalar == 0x2028 || scalar == 0x2029;
    };
    std::map<char32_t, long> count;
    for (auto const scalar : platform::scalars(text)) {
        if (!isSign(scalar))
            ++count[scalar];
    }
    for (auto const& row : table.rows) {
        for (auto const& cell : row) {
            for (auto const scalar : platform::scalars(cell)) {
                if (!isSign(scalar))
                    --count[scalar];
            }
        }
    }
    check(std::ranges::all_of(count, [](auto const& entry) { return entry.second == 0; }), "the cells do not keep the text");
}

inline void checkCSV(std::string_view bytes)
{
    // Decoding drops a leading byte order mark.
    auto const text = CSVFormat::decode(bytes);
    for (std::string_view const extension : { "csv", "TSV" }) {
        auto const table = CSVFormat::read(bytes, extension);
        check(table.rows.empty() || !table.rows.back().empty(), "a trailing empty row");
        checkKeepsText(text, table, extension == "TSV" ? '\t' : CSVFormat::guessSeparator(text));
        for (char const separator : { ',', ';', '\t' }) {
            auto const written = CSVFormat::write(table, std::string_view(&separator, 1));
            check(CSVFormat::parse(CSVFormat::decode(written), separator) == table.rows, "a table does not read back as written");
        }
    }
    check(platform::isValidUTF8(text), "decoded text is not UTF-8");
    CSVFormat::readForWorkbook(bytes, "csv");
}

// A workbook's parts held in memory.
inline XLSXFormat::PartReader partReader(std::map<std::string, std::string> const& parts)
{
    return [&parts](std::string_view path, auto const& take) {
        auto const found = parts.find(std::string(path));
        if (found == parts.end())
            return false;
        take(found->second);
        return true;
    };
}

// A name spreadsheets open without offering a repair.
inline void checkSheetName(std::string_view given)
{
    auto const name = XLSXFormat::sanitizedSheetName(given);
    check(platform::isValidUTF8(name), "a sheet name is not UTF-8");
    check(name.find_first_of("[]:*?/\\") == std::string::npos, "a sheet name holds a reserved character");
    check(!name.empty() && name.front() != '\'' && name.back() != '\'', "a sheet name is empty or has an apostrophe at an end");
    check(platform::lowercased(name) != "history", "a sheet name is the reserved History");
    check(name.find_first_not_of(" \t\n\r") != std::string::npos, "a sheet name is blank");
    for (auto const scalar : platform::scalars(name)) {
        check(scalar != 0xFFFE && scalar != 0xFFFF, "a sheet name holds a character XML cannot");
        check(scalar >= 0x20 || scalar == '\t' || scalar == '\n' || scalar == '\r', "a sheet name holds what XML escaping drops");
    }
    check(platform::utf16Length(name) <= 31, "a sheet name is longer than 31 UTF-16 units");
    // Escape-shaped text is written so that it reads back as it was.
    std::map<std::string, std::string> parts;
    for (auto& [path, data] : XLSXFormat::parts({}, given))
        parts[path] = std::move(data);
    auto const readBack = XLSXFormat::sheets(partReader(parts));
    // XML reads a tab or a line break in an attribute as a blank, CR LF as one.
    std::string expected;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "\r\n") == 0)
            continue;
        expected.push_back(name[i] == '\t' || name[i] == '\n' || name[i] == '\r' ? ' ' : name[i]);
    }
    check(readBack.size() == 1 && readBack.front().first == expected, "a sheet name does not read back as written");
}

inline void checkSheets(std::vector<XLSXFormat::Sheet> const& sheets)
{
    for (auto const& [name, table] : sheets) {
        checkSheetName(name);
        check(table.rows.size() <= static_cast<std::size_t>(XLSXFormat::lastRow), "too many rows");
        check(table.width() <= static_cast<std::size_t>(XLSXFormat::lastColumn) + 1, "too wide");
        for (auto const& row : table.rows) {
            for (auto const& cell : row) {
                check(platform::isValidUTF8(cell), "a cell text is not UTF-8");
                // Escape-shaped text and what the writer escapes read back as they were.
                auto kept = XLSXFormat::cellTextEscaped(cell);
                XLSXFormat::decodeEscapes(kept);
                check(kept == XLSXFormat::xmlEscaped(cell), "a cell text does not survive writing");
            }
        }
        // What was read is written as a well-formed workbook.
        for (auto const& [path, data] : XLSXFormat::parts(table, name))
            check(platform::parseXML(data, {}), "a written part is not well-formed XML");
    }
}

// Cells that share a long string or lie far apart would keep far more than
// the input holds; a reading is refused well before the fuzzer's memory cap.
inline constexpr std::size_t keptInFuzzing = std::size_t { 1 } << 28;

// The first byte chooses: the parts cut from the input at NUL bytes, or the input as a ZIP archive.
inline void checkXLSX(std::string_view bytes)
{
    // A file's name, which becomes a sheet's, may be any bytes.
    checkSheetName(bytes.substr(0, 4096));
    if (bytes.empty())
        return;
    auto const mode = bytes.front();
    bytes.remove_prefix(1);
    if (mode & 1) {
        auto const archive = platform::ZipArchive::open(std::string(bytes));
        if (!archive)
            return;
        // A workbook too large or damaged is refused, and that is all.
        try {
            checkSheets(XLSXFormat::sheets([&](std::string_view path, auto const& take) { return archive->read(path, take); }, std::size_t { 1 } << 24, keptInFuzzing));
        } catch (WorkbookTooLarge const&) {
        } catch (platform::ZipArchiveError const&) {
        }
        return;
    }
    std::map<std::string, std::string> parts;
    char const* const paths[] = { "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml" };
    std::size_t at = 0;
    for (auto const* path : paths) {
        auto const end = std::min(bytes.size(), bytes.find('\0', at));
        if (at > bytes.size())
            break;
        parts[path] = std::string(bytes.substr(at, end - at));
        at = end + 1;
    }
    try {
        checkSheets(XLSXFormat::sheets(partReader(parts), XLSXFormat::largestWorkbook, keptInFuzzing));
    } catch (WorkbookTooLarge const&) {
    }
}

inline void checkSubtitles(std::string_view bytes)
{
    auto const cues = Subtitles::parse(bytes);
    for (auto const& cue : cues)
        check(cue.start >= 0 && cue.end >= cue.start && cue.end <= 360000, "a cue out of order");
    Subtitles::plainText(cues);
    Subtitles::srt(Subtitles::shifted(cues, -1.5));
    auto const shifted = Subtitles::shiftedVTT(bytes, 2.5);
    check(shifted.cues <= static_cast<int>(Subtitles::blocks(bytes).size()), "more cues than blocks");
}

inline void checkHTMLRuns(std::string_view bytes)
{
    check(HTMLText::roughNesting(bytes) >= 0, "negative nesting");
    auto const runs = HTMLText::runs(bytes);
    if (!runs)
        return;
    for (std::size_t i = 1; i < runs->size(); ++i)
        check(!(*runs)[i].sameLook((*runs)[i - 1]), "neighbouring runs look the same");
}

// As a browser reads an address: tabs and line breaks removed, leading
// controls and spaces skipped, and only a well-formed scheme is a scheme.
inline bool isHarmlessAddress(std::string_view href)
{
    std::string address;
    for (char c : href) {
        if (c != '\t' && c != '\n' && c != '\r')
            address.push_back(c);
    }
    auto const start = std::ranges::find_if(address, [](char c) { return static_cast<unsigned char>(c) > ' '; });
    address.erase(address.begin(), start);
    auto const colon = address.find(':');
    if (colon == std::string::npos || colon == 0)
        return true;
    auto const scheme = platform::lowercased(address.substr(0, colon));
    bool const wellFormed = scheme[0] >= 'a' && scheme[0] <= 'z'
        && std::ranges::all_of(scheme, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; });
    return !wellFormed || scheme == "http" || scheme == "https" || scheme == "mailto";
}

// Whether the inline tags of a Markdown page nest: none left open at a
// block's edge, closed without its partner or crossed. The page escapes
// every "<" of the text, so each one left starts a tag.
inline bool inlineTagsNest(std::string_view html)
{
    std::vector<std::string_view> open;
    for (auto at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        auto const end = html.find('>', at);
        if (end == std::string_view::npos)
            return false;
        auto tag = html.substr(at + 1, end - at - 1);
        bool const closing = tag.starts_with('/');
        if (closing)
            tag.remove_prefix(1);
        tag = tag.substr(0, tag.find(' '));
        if (tag != "em" && tag != "strong" && tag != "a" && tag != "code") {
            if (!open.empty())
                return false;
        } else if (!closing) {
            open.push_back(tag);
        } else if (open.empty() || open.back() != tag) {
            return false;
        } else {
            open.pop_back();
        }
    }
    return open.empty();
}

inline void checkMarkdown(std::string_view bytes)
{
    auto const page = MarkdownHTML::page(bytes, bytes);
    check(inlineTagsNest(page), "inline tags that do not nest");
    auto const root = platform::parseHTML(page, 100000);
    check(root.has_value(), "the page does not parse");
    std::vector<platform::HTMLNode const*> open { &*root };
    while (!open.empty()) {
        auto const* node = open.back();
        open.pop_back();
        if (node->kind == platform::HTMLNode::Kind::element) {
            check(node->name != "script", "a script element");
            for (auto const& [name, value] : node->attributes) {
                check(!name.starts_with("on"), "an event attribute");
                if (name == "href")
                    check(isHarmlessAddress(value), "an unsafe link");
            }
        }
        for (auto const& child : node->children)
            open.push_back(&child);
    }
}

}
