/*
 * Checks writing a table as the XML parts of an .xlsx workbook and reading sheets back from such
 * parts. parts() turns a table and a sheet name into pairs of path and data; sheets() asks a
 * PartReader for the parts it needs and gives the name and table of each sheet it shows. The
 * helpers serve parts from a map or from a zip archive, so hand-made XML, zipped bytes and real
 * files go through the same reading. Later tests set the limits on unpacked size and memory, past
 * which a reading throws. Two tests run /usr/bin/python3 and need its openpyxl library installed.
 */
#include "TavraKit/Morph/XLSXFormat.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "Platform/XMLEvents.hpp"
#include "Platform/ZipArchive.hpp"
#include "TestSupport/RepeatedText.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace tavras;

namespace {

using Rows = std::vector<std::vector<std::string>>;
using namespace std::string_view_literals;

// Serves parts from memory. The map is moved into the returned function, which can therefore
// outlive the argument, and a path that is not in the map answers false.
XLSXFormat::PartReader reader(std::map<std::string, std::string> parts)
{
    return [parts = std::move(parts)](std::string_view path, auto const& take) {
        auto const found = parts.find(std::string(path));
        if (found == parts.end())
            return false;
        // Hands the part over in one piece, unlike an archive, which may cut a large one.
        take(found->second);
        return true;
    };
}

// Keeps a reference to the archive and no copy, so the archive has to live as long as the reader
// is used.
XLSXFormat::PartReader reader(platform::ZipArchive const& archive)
{
    return [&archive](std::string_view path, auto const& take) { return archive.read(path, take); };
}

// A file of an archive whole, and how many pieces it came in.
std::optional<std::pair<std::string, std::size_t>> wholeFile(platform::ZipArchive const& archive, std::string_view path)
{
    std::string bytes;
    std::size_t pieces = 0;
    if (!archive.read(path, [&](std::string_view piece) {
            bytes += piece;
            ++pieces;
        }))
        return std::nullopt;
    return std::pair { bytes, pieces };
}

// The writer begins its sheet with this same declaration, so it serves both for building parts by
// hand and for comparing written ones.
std::string const head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// Builds a small workbook around the given sheet entries and sheet data. The entries must use the
// prefix x:, which this workbook declares, as its elements carry it to show that names are matched
// without their prefix.
std::map<std::string, std::string> workbookParts(std::string const& sheets, std::string const& sheet1, std::string const& sheet2 = "")
{
    // rId1 and rId3 lead to the same sheet, and rId2 has a path from the root. The shared strings
    // read "plain", "rich text" and " a&b "; the phonetic run (rPh) is no part of the second. A
    // cell's s attribute counts the xf entries of cellXfs from 0, so 1 is format 14 and 5 is
    // format 164; the xf under cellStyleXfs must not be counted, or each index would be off by
    // one.
    return {
        { "xl/workbook.xml", head + R"(<x:workbook xmlns:x="m" xmlns:r="r"><x:sheets>)" + sheets + "</x:sheets></x:workbook>" },
        { "xl/_rels/workbook.xml.rels",
            head + R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Target="worksheets/sheet1.xml"/></Relationships>)" },
        { "xl/worksheets/sheet1.xml", sheet1 },
        { "xl/worksheets/sheet2.xml", sheet2 },
        { "xl/sharedStrings.xml",
            head + R"(<sst><si><t>plain</t></si><si><r><t>rich </t></r><r><t>text</t></r><rPh><t>ふりがな</t></rPh></si><si><t xml:space="preserve"> a&amp;b </t></si></sst>)" },
        { "xl/styles.xml",
            head + R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="[Red]0.00%"/><numFmt numFmtId="165" formatCode="mm:ss"/><numFmt numFmtId="x" formatCode="yyyy"/></numFmts><cellStyleXfs><xf numFmtId="14"/></cellStyleXfs><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="22"/><xf numFmtId="21"/><xf numFmtId="10"/><xf numFmtId="164"/><xf numFmtId="165"/><xf/></cellXfs></styleSheet>)" },
    };
}

// A cell's text, how the worksheet holds it, and what reading gives back.
struct WrittenText {
    char const* name;
    // The text as it stands in the table.
    std::string_view cell;
    // The text as it stands in the sheet's XML, with escapes and entities.
    std::string_view written;
    // Differs from the cell where writing loses something: a control character is dropped, and
    // bytes that are not UTF-8 become U+FFFD.
    std::string_view readBack;
};

// An underscore that would begin an escape is itself written as _x005F_, so _x0041_ does not come
// back as "A". This has to be judged on the text as it will stand: dropping \x01 can join two
// halves into an escape, and the underscore that opens _xFFFE_ can close an unfinished one before
// it. U+FFFE and U+FFFF are escaped because XML 1.0 does not allow them. The literal is split
// after \x01 since the digits that follow would otherwise belong to it.
WrittenText const writtenTexts[] = {
    { "escape-shaped text", "_x0041_", "_x005F_x0041_", "_x0041_" },
    { "two sharing an underscore", "_x0041_x0042_", "_x005F_x0041_x005F_x0042_", "_x0041_x0042_" },
    { "an escaped underscore as written", "_x005F_", "_x005F_x005F_", "_x005F_" },
    { "a surrogate pair as written", "_xD83D__xde00_", "_x005F_xD83D__x005F_xde00_", "_xD83D__xde00_" },
    { "joined by a dropped control character", "_x00\x01" "41_", "_x005F_x0041_", "_x0041_" },
    { "not escapes", "_x004G_ _x41_ _X0041_ x0041_ a&_", "_x004G_ _x41_ _X0041_ x0041_ a&amp;_", "_x004G_ _x41_ _X0041_ x0041_ a&_" },
    { "characters XML cannot hold", "a\uFFFEb\uFFFF", "a_xFFFE_b_xFFFF_", "a\uFFFEb\uFFFF" },
    { "an escape closed by the escape of U+FFFE", "_x0041\uFFFE", "_x005F_x0041_xFFFE_", "_x0041\uFFFE" },
    { "an escape closed before U+FFFF", "_x0041_\uFFFF", "_x005F_x0041__xFFFF_", "_x0041_\uFFFF" },
    { "not UTF-8", "caf\xE9 \xED\xA0\x80", "caf\uFFFD \uFFFD\uFFFD\uFFFD", "caf\uFFFD \uFFFD\uFFFD\uFFFD" },
};

}

TEST(XLSXFormat, WrittenParts)
{
    auto const parts = XLSXFormat::parts({ { { "Name", "12.5", "", "x<y" } } }, "Q1/Q2: [final]");
    // Stops the test here, as the lines below index the parts up to 4.
    ASSERT_EQ(parts.size(), 5u);
    std::vector<std::string> paths;
    for (auto const& [path, data] : parts)
        paths.push_back(path);
    // The order matters to the tests: they take the workbook as parts[2] and the sheet as
    // parts[4].
    EXPECT_EQ(paths, (std::vector<std::string> { "[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml" }));
    // The sizes pin down the parts that are not compared in full; the workbook's grows with the
    // sheet name, here by 14 bytes to 291.
    EXPECT_EQ(parts[0].second.size(), 557u);
    EXPECT_EQ(parts[1].second.size(), 295u);
    EXPECT_EQ(parts[2].second.size(), 277u + std::string("Q1-Q2- -final-").size());
    EXPECT_EQ(parts[3].second.size(), 296u);
    EXPECT_NE(parts[2].second.find(R"(<sheet name="Q1-Q2- -final-" sheetId="1" r:id="rId1"/>)"), std::string::npos);
    // The empty third cell is left out, so D1 follows B1 and the reference alone tells the column.
    // A number is a bare value; a text stands inline, which is why no shared strings part is
    // written.
    EXPECT_EQ(parts[4].second,
        head + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">Name</t></is></c><c r="B1"><v>12.5</v></c><c r="D1" t="inlineStr"><is><t xml:space="preserve">x&lt;y</t></is></c></row></sheetData></worksheet>)");

    EXPECT_EQ(XLSXFormat::sanitizedSheetName(" \t "), "Sheet1");
    EXPECT_EQ(XLSXFormat::sanitizedSheetName(std::string(40, 'n')), std::string(31, 'n'));
    // The quote, the angle brackets and the ampersand become entities; the apostrophe and the tab
    // stay, and the control character goes.
    EXPECT_EQ(XLSXFormat::xmlEscaped("a\"'\x01\t<&>"), "a&quot;'\t&lt;&amp;&gt;");
    // A table without rows and without a name still gives a complete workbook.
    auto const empty = XLSXFormat::parts({}, "");
    EXPECT_NE(empty[4].second.find("<sheetData></sheetData>"), std::string::npos);
    EXPECT_NE(empty[2].second.find("name=\"Sheet1\""), std::string::npos);

    auto const numbers = XLSXFormat::parts({ { { "007", "+5", ".5", "1e3", "12,5", "1234567890123456", "0", "-0", "1.50", "-12", "3.14", "123456789012345" } } }, "S")[4].second;
    // These look like numbers but would not come back as they were typed: a leading zero, a plus
    // sign, a missing first digit, an exponent, a comma, or 16 digits where a spreadsheet keeps
    // 15. They are written as text.
    for (char const* text : { "007", "+5", ".5", "1e3", "12,5", "1234567890123456" })
        EXPECT_NE(numbers.find(std::string("<t xml:space=\"preserve\">") + text + "<"), std::string::npos) << text;
    // Written as numbers with their own spelling, so 1.50 keeps its last zero in the XML; 15
    // digits are still a number.
    for (char const* text : { "0", "-0", "1.50", "-12", "3.14", "123456789012345" })
        EXPECT_NE(numbers.find(std::string("<v>") + text + "</v>"), std::string::npos) << text;
}

TEST(XLSXFormat, Columns)
{
    struct Case {
        std::int64_t index;
        char const* name;
    };
    // Column letters count in 26s without a zero: Z is 25, AA is 26, and ZZ is 26 + 26 × 26 - 1 =
    // 701. XFD, 16383, is the last column of a sheet, and a negative index has no name.
    for (auto const& c : { Case { 0, "A" }, Case { 25, "Z" }, Case { 26, "AA" }, Case { 701, "ZZ" }, Case { 702, "AAA" }, Case { 16383, "XFD" }, Case { -1, "" } })
        EXPECT_EQ(XLSXFormat::columnName(c.index), c.name) << c.index;
    // Goes there and back over the whole width of a sheet. The 7 stands for a row number, which
    // columnIndex() passes over; the assertion stops at the first mismatch instead of reporting
    // thousands.
    for (std::int64_t i = 0; i <= 16383; ++i)
        ASSERT_EQ(XLSXFormat::columnIndex(XLSXFormat::columnName(i) + "7"), i);
    EXPECT_EQ(XLSXFormat::columnIndex("z9"), 25);
    EXPECT_EQ(XLSXFormat::columnIndex("12"), std::nullopt);
    // Sixty letters are far more than 64 bits can count, so the result must stay beyond the last
    // column and not wrap round to a valid one.
    EXPECT_GT(*XLSXFormat::columnIndex(std::string(60, 'Z') + "1"), XLSXFormat::lastColumn);
}

TEST(XLSXFormat, ReadingHandMadeParts)
{
    // Of the five entries three are read. The hidden one is left out, and so is "Lost", whose rId9
    // has no relationship. "Two" shows that the id is found under another prefix, and the last
    // entry has no name, so it is called "Sheet".
    auto const sheets = R"(<x:sheet name="One" r:id="rId1"/><x:sheet name="Hidden" state="hidden" r:id="rId1"/><x:sheet name="Two" other:id="rId2"/><x:sheet name="Lost" r:id="rId9"/><x:sheet r:id="rId3" state="visible"/>)";
    // A cell without a reference follows the one before it, so after E1 come F1 and G1. Rows count
    // on in the same way, and r="4" after the second row leaves the third empty. Row 0, row
    // 2000000 and column XFE lie outside a sheet, and their cells are dropped.
    auto const sheet1 = head
        + R"(<worksheet><sheetData><row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c r="E1" t="s"><v>2</v></c><c t="s"><v>7</v></c><c t="b"><v>1</v></c></row>)"
          R"(<row><c><v>45000</v></c><c s="1"><v>45000</v></c><c s="2"><v>45000.5</v></c><c s="3"><v>0.75</v></c><c s="4"><v>0.125</v></c><c s="5"><v>0.5</v></c><c s="6"><v>0.5</v></c><c s="99"><v>0.30000000000000004</v></c></row>)"
          R"(<row r="4"><c r="B4" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c><c t="str"><v>formula</v></c><c t="e"><v>#N/A</v></c><c t="b"><v>0</v></c><c><v></v></c></row>)"
          R"(<row r="0"><c><v>zero</v></c></row><row r="2000000"><c><v>far</v></c></row><row r="5"><c r="XFE5"><v>wide</v></c></row></sheetData></worksheet>)";
    auto const sheet2 = head + R"(<worksheet><sheetData><row r="2"><c r="B2"><v>x</v></c></row></sheetData></worksheet>)";
    auto const result = XLSXFormat::sheets(reader(workbookParts(sheets, sheet1, sheet2)));
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].first, "One");
    // Shared string 7 does not exist and gives an empty cell. In the second row the same 45000 is
    // a plain number or, with style 1, the date 2023-03-15; half a day becomes 12:00, also under
    // mm:ss; style 99 does not exist, so the value reads as a plain number, shortened to 0.3. The
    // empty cell at the end of row 4 and the rows after it leave nothing behind.
    EXPECT_EQ(result[0].second.rows,
        (Rows { { "plain", "rich text", "", "", " a&b ", "", "TRUE" }, { "45000", "2023-03-15", "2023-03-15 12:00", "18:00", "12.5%", "50%", "12:00", "0.3" }, {},
            { "", "inline", "formula", "#N/A", "FALSE" } }));
    EXPECT_EQ(result[1].first, "Two");
    // Data that begins at B2 is filled up with an empty row above it and an empty cell before it.
    EXPECT_EQ(result[1].second.rows, (Rows { {}, { "", "x" } }));
    EXPECT_EQ(result[2].first, "Sheet");

    // The same parts zipped read the same through the archive.
    auto const parts = workbookParts(sheets, sheet1, sheet2);
    auto const zipped = platform::ZipArchive::open(platform::ZipArchive::make({ parts.begin(), parts.end() }));
    ASSERT_TRUE(zipped);
    auto const fromZip = XLSXFormat::sheets(reader(*zipped));
    ASSERT_EQ(fromZip.size(), result.size());
    for (std::size_t i = 0; i < result.size(); ++i)
        EXPECT_EQ(fromZip[i], result[i]);

    // No parts at all, or no relationships to find the sheets by, give an empty result and no
    // exception.
    EXPECT_TRUE(XLSXFormat::sheets(reader({})).empty());
    auto noLinks = workbookParts(sheets, sheet1);
    noLinks.erase("xl/_rels/workbook.xml.rels");
    EXPECT_TRUE(XLSXFormat::sheets(reader(noLinks)).empty());
    // The XML breaks off inside the second row. What came before the break is kept, including the
    // finished cell of the unfinished row.
    auto broken = workbookParts(sheets, head + R"(<worksheet><sheetData><row><c><v>1</v></c></row><row><c><v>2</v></c><c>)");
    EXPECT_EQ(XLSXFormat::sheets(reader(broken))[0].second.rows, (Rows { { "1" }, { "2" } }));
}

TEST(XLSXFormat, TextEscapes)
{
    struct Case {
        char const* name;
        std::string_view text;
        // The case with a NUL is written with the sv suffix; a view made from a plain literal
        // would end before it.
        std::string_view decoded;
    };
    // Decoding runs once from left to right. In _x0041_x0042_ the second underscore closes the
    // first escape and cannot open another, so "Ax0042_" is left. Two escapes that form a
    // surrogate pair join into one character, D83D with DE00 giving U+1F600, while half a pair
    // becomes U+FFFD. An escape needs a small x, exactly four hexadecimal digits and both
    // underscores; anything else stays as text.
    Case const cases[] = {
        { "carriage return", "a_x000D_b", "a\rb" },
        { "either case of digits", "_x00e9__x00E9_", "\xC3\xA9\xC3\xA9" },
        { "escaped underscore", "_x005F_x0041_", "_x0041_" },
        { "neighbours", "_x0041__x0042_", "AB" },
        { "a closing underscore is used up", "_x0041_x0042_", "Ax0042_" },
        { "underscore before", "__x0041_", "_A" },
        { "NUL kept", "a_x0000_", "a\0"sv },
        { "surrogate pair", "_xD83D__xDE00_!", "\xF0\x9F\x98\x80!" },
        { "high surrogate alone", "_xD83D_x", "\xEF\xBF\xBDx" },
        { "high surrogate before another unit", "_xD83D__x0041_", "\xEF\xBF\xBD" "A" },
        { "low surrogate first", "_xDE00__xD83D_", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "not escapes", "_X0041_ _x041_ _x00411_ _x0G41_ x0041_ _x0041", "_X0041_ _x041_ _x00411_ _x0G41_ x0041_ _x0041" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // decodeEscapes() changes the text in place, so it needs a copy that can be written to.
        std::string text(c.text);
        XLSXFormat::decodeEscapes(text);
        EXPECT_EQ(text, c.decoded);
    }
    std::string tail = "_x0041__x0042_";
    // The second argument is where decoding begins: 7 is the length of the first escape, which
    // therefore stays as it is.
    XLSXFormat::decodeEscapes(tail, 7);
    EXPECT_EQ(tail, "_x0041_B");

    // Escape-shaped cell texts and sheet names are written so that they read back as they are.
    SpreadsheetTable table;
    // The reference stays good because no further row is added to this table.
    auto& cells = table.rows.emplace_back();
    for (auto const& w : writtenTexts)
        cells.emplace_back(w.cell);
    auto const parts = XLSXFormat::parts(table, "_x0041_");
    for (auto const& w : writtenTexts) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(XLSXFormat::cellTextEscaped(w.cell), w.written);
        // The whole element is searched for, so that a text found inside a longer one does not
        // count.
        EXPECT_NE(parts[4].second.find("<t xml:space=\"preserve\">" + std::string(w.written) + "</t>"), std::string::npos);
    }
    auto const back = XLSXFormat::sheets(reader({ parts.begin(), parts.end() }));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].first, "_x0041_");
    ASSERT_EQ(back[0].second.rows.size(), 1u);
    // at() throws if the row came back short, where an index would read past its end.
    for (std::size_t i = 0; i < std::size(writtenTexts); ++i)
        EXPECT_EQ(back[0].second.rows[0].at(i), writtenTexts[i].readBack) << writtenTexts[i].name;

    // Read: the texts of shared strings, rich-text runs and inline strings; values stay as written.
    auto handMade = workbookParts(R"(<x:sheet name="_x0041_" r:id="rId1"/>)",
        head
            + R"(<worksheet><sheetData><row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="inlineStr"><is><t>x_x0009_y</t></is></c>)"
              R"(<c t="inlineStr"><is><r><t>_x0031_</t></r><r><t>_x0032_</t></r></is></c><c t="str"><v>_x0041_</v></c><c><v>_x0031_</v></c></row></sheetData></worksheet>)");
    // The runs of the second string decode to "A" and "_x0042_", which join to "A_x0042_"; the
    // phonetic run is left out even though it holds an escape.
    handMade["xl/sharedStrings.xml"] = head
        + R"(<sst><si><t>a_x000D_b</t></si><si><r><t>_x0041_</t></r><r><t xml:space="preserve">_x005F_x0042_</t></r><rPh><t>_x0043_</t></rPh></si></sst>)";
    auto const read = XLSXFormat::sheets(reader(handMade));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].first, "A");
    EXPECT_EQ(read[0].second.rows, (Rows { { "a\rb", "A_x0042_", "x\ty", "12", "_x0041_", "_x0031_" } }));
}

// Names come from files and cells from anywhere: every part written is
// well-formed XML, and reads back as written.
TEST(XLSXFormat, EveryPartIsWellFormedWhateverTheText)
{
    struct Case {
        char const* name;
        std::string sheetName;
        std::string sheetRead;
    };
    // U+FFFE and U+FFFF are dropped from a sheet name, while a cell keeps them through an escape.
    // A name with nothing else in it falls back to Sheet1. A character cut short gives one U+FFFD.
    Case const cases[] = {
        { "Latin-1", "caf\xE9", "caf\uFFFD" },
        { "cut short", "a\xE2\x82", "a\uFFFD" },
        { "characters XML cannot hold", "\uFFFEa\uFFFFb\uFFFE", "ab" },
        { "nothing else", "\uFFFE\uFFFF", "Sheet1" },
        { "with a reserved character", "[\uFFFF]\xFF", "--\uFFFD" },
    };
    SpreadsheetTable table;
    table.rows = { { "caf\xE9", "\uFFFE", "a\uFFFFb", "_x0041\uFFFE" }, { "\xC0\xAF<&>\x01", "1.5", "\uFFFD" } };
    // What the table above reads back as: the bad bytes C0 and AF become one U+FFFD each, \x01 is
    // gone, and U+FFFE and U+FFFF survive.
    Rows const cells { { "caf\uFFFD", "\uFFFE", "a\uFFFFb", "_x0041\uFFFE" }, { "\uFFFD\uFFFD<&>", "1.5", "\uFFFD" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const parts = XLSXFormat::parts(table, c.sheetName);
        // The empty handler ignores the content, so this asks only whether the part parses.
        for (auto const& [path, data] : parts)
            EXPECT_TRUE(platform::parseXML(data, {})) << path;
        auto const back = XLSXFormat::sheets(reader({ parts.begin(), parts.end() }));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].first, c.sheetRead);
        EXPECT_EQ(back[0].second.rows, cells);
    }
}

// Spreadsheets refuse a sheet name that is blank, longer than 31 UTF-16
// units, holds [ ] : * ? / \, begins or ends with an apostrophe, or is
// "History"; they offer to repair such a workbook.
TEST(XLSXFormat, SheetNamesSpreadsheetsAccept)
{
    struct Case {
        char const* name;
        std::string given;
        // The value of the name attribute after the XML parser has resolved its entities, so & and
        // < stand here as themselves while _x005F_ is still to be seen.
        std::string written;
        // The name after sheets() has decoded the escapes as well.
        std::string read;
    };
    // The limit is 31 UTF-16 units and a visible character is kept whole: emoji of 2 units stop at
    // 15, and families of 8 units at 3, as a fourth would make 32. Only a character longer than a
    // name is cut inside, to a letter and 30 accents. Trimming also follows the cut, which can
    // leave an apostrophe or blanks at the end, and History is looked for after trimming. Escaping
    // comes last and is not counted: 24 letters and _x0041_ make 31 and are kept, though 37 units
    // are written.
    Case const cases[] = {
        { "following the rules", "John's data", "John's data", "John's data" },
        { "reserved characters", "Q1/Q2: [final]", "Q1-Q2- -final-", "Q1-Q2- -final-" },
        { "entities", "R&D <\"x\">", "R&D <\"x\">", "R&D <\"x\">" },
        { "blanks", " \t ", "Sheet1", "Sheet1" },
        { "a control character", "\x01", "Sheet1", "Sheet1" },
        { "control characters among blanks", " \x01 ", "Sheet1", "Sheet1" },
        { "a control character inside", "a\x02" "b", "ab", "ab" },
        { "a line break, which XML reads as a blank", " \n\r ", "Sheet1", "Sheet1" },
        { "blanks left by the cut", "\n" + std::string(40, ' ') + "x", "Sheet1", "Sheet1" },
        { "long", std::string(40, 'n'), std::string(31, 'n'), std::string(31, 'n') },
        { "emoji, two units each", test::repeated("\U0001F600", 31), test::repeated("\U0001F600", 15), test::repeated("\U0001F600", 15) },
        { "decomposed letters kept whole", test::repeated("e\u0301", 31), test::repeated("e\u0301", 15), test::repeated("e\u0301", 15) },
        { "an emoji that does not fit", std::string(30, 'a') + "\U0001F600", std::string(30, 'a'), std::string(30, 'a') },
        { "families joined by ZWJ", test::repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 4), test::repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 3), test::repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 3) },
        { "a character longer than a name", "a" + test::repeated("\u0301", 40), "a" + test::repeated("\u0301", 30), "a" + test::repeated("\u0301", 30) },
        { "apostrophes at both ends", "'Budget 2026'", "Budget 2026", "Budget 2026" },
        { "apostrophes and blanks at the ends", " ' 'x'' ", "x", "x" },
        { "only an apostrophe", "'", "Sheet1", "Sheet1" },
        { "an apostrophe left at the end of the cut", std::string(30, 'a') + "'b", std::string(30, 'a'), std::string(30, 'a') },
        { "reserved", "History", "History-1", "History-1" },
        { "reserved in another case", "HISTORY", "HISTORY-1", "HISTORY-1" },
        { "reserved once trimmed", " 'history' ", "history-1", "history-1" },
        { "not reserved", "Histories", "Histories", "Histories" },
        { "escape-shaped", "_x0041_", "_x005F_x0041_", "_x0041_" },
        { "an escaped carriage return", "a_x000D_b", "a_x005F_x000D_b", "a_x000D_b" },
        { "an escaped NUL", "_x0000_12", "_x005F_x0000_12", "_x0000_12" },
        { "the limit counts the name as given", std::string(24, 'n') + "_x0041_", std::string(24, 'n') + "_x005F_x0041_", std::string(24, 'n') + "_x0041_" },
        { "an apostrophe before an escape", "'_x0027_'", "_x005F_x0027_", "_x0027_" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> parts;
        // The list of parts is a temporary that lives until the loop ends, so its data can be
        // moved out into the map.
        for (auto& [path, data] : XLSXFormat::parts({ { { "x" } } }, c.given))
            parts[path] = std::move(data);
        auto const& workbook = parts["xl/workbook.xml"];
        // Stays empty if the workbook has no sheet element, and then the comparison below fails.
        std::optional<std::string> written;
        platform::XMLHandler handler;
        handler.start = [&](std::string_view element, platform::XMLAttributes const& attributes) {
            if (element == "sheet")
                written = attributes["name"];
        };
        // The handler runs during this call, so the name can be compared only after it.
        ASSERT_TRUE(platform::parseXML(workbook, handler));
        EXPECT_EQ(written, c.written);
        // The reader gets its own copy of the map; the reference to the workbook above stays
        // valid.
        auto const sheets = XLSXFormat::sheets(reader(parts));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].first, c.read);
    }
    // The apostrophe is written as it is.
    EXPECT_NE(XLSXFormat::parts({}, "John's data")[2].second.find(R"(name="John's data")"), std::string::npos);
}

TEST(XLSXFormat, WorkbooksOfARealLibrary)
{
    test::TemporaryFolder folder;
    auto const ours = folder.path() / "ours.xlsx";
    // Holds an empty row and empty cells between filled ones, which must keep their places, and
    // both kinds of number-like text: 12.5 and -3 are numbers for the library, 007 and 1e3
    // strings.
    SpreadsheetTable const table { { { "Name", "Amount", "", "Note" }, {}, { "Zo\xC3\xAB", "12.5", "", "x<y & \"z\"" }, { "007", "-3", "1e3" } } };
    platform::writeAtomically(ours, platform::ZipArchive::make(XLSXFormat::parts(table, "Q1/Q2: [final]")));
    auto const named = folder.path() / "named.xlsx";
    // Twenty emoji make 40 units, so the script expects the name cut to 15, without the
    // apostrophes.
    platform::writeAtomically(named, platform::ZipArchive::make(XLSXFormat::parts(table, "'" + test::repeated("\U0001F600", 20) + "'")));

    auto const script = folder.path() / "workbooks.py";
    // The script reads our files from arguments 1 and 4 and writes its own to 2 and 3. Each of its
    // assertions ends it with a status other than 0, which is how a mismatch reaches this test.
    platform::writeAtomically(script, R"(import sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
assert wb.sheetnames == ["Q1-Q2- -final-"], wb.sheetnames
rows = [[c.value for c in row] for row in ws.iter_rows()]
assert rows[0] == ["Name", "Amount", None, "Note"], rows[0]
assert rows[2] == ["Zoë", 12.5, None, "x<y & \"z\""], rows[2]
assert rows[3][:3] == ["007", -3, "1e3"], rows[3]
assert openpyxl.load_workbook(sys.argv[4]).sheetnames == ["\U0001F600" * 15]

out = openpyxl.Workbook()
first = out.active
first.title = "Data"
first.append(["text", 42, 0.1, True, 1234567890123456])
first.append([datetime.date(2023, 3, 15), datetime.datetime(2023, 3, 15, 12, 0), datetime.time(18, 0, 1)])
first["A3"] = 0.125
first["A3"].number_format = "0.0%"
first["C5"] = "gap"
hidden = out.create_sheet("Secret")
hidden["A1"] = "hidden"
hidden.sheet_state = "hidden"
last = out.create_sheet("Last")
last["B2"] = "shared"
last["C2"] = "text"
out.save(sys.argv[2])

mac = openpyxl.Workbook()
mac.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
mac.active["A1"] = datetime.date(2023, 3, 15)
mac.save(sys.argv[3])
)");
    auto const theirs = folder.path() / "theirs.xlsx";
    auto const mac = folder.path() / "mac.xlsx";
    // The order of the paths has to match the script's sys.argv. The files it saves are opened
    // below without asking whether they exist, so a failed run must stop the test here.
    ASSERT_EQ(platform::ChildProcess::run({ "/usr/bin/python3", script.string(), ours.string(), theirs.string(), mac.string(), named.string() }).status, 0);

    auto const archive = platform::ZipArchive::open(*platform::readFile(theirs));
    ASSERT_TRUE(archive);
    auto const sheets = XLSXFormat::sheets(reader(*archive));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].first, "Data");
    // The library stored 1234567890123456 as a number, and numbers read with 15 significant
    // digits, hence the exponent. Seconds appear in 18:00:01 because they are not zero; the
    // hand-made 18:00 above had none. The cell at C5 brings an empty fourth row and two empty
    // cells with it, and the hidden sheet is left out.
    EXPECT_EQ(sheets[0].second.rows,
        (Rows { { "text", "42", "0.1", "TRUE", "1.23456789012346e+15" }, { "2023-03-15", "2023-03-15 12:00", "18:00:01" }, { "12.5%" }, {}, { "", "", "gap" } }));
    EXPECT_EQ(sheets[1].first, "Last");
    EXPECT_EQ(sheets[1].second.rows, (Rows { {}, { "", "shared", "text" } }));

    auto const macArchive = platform::ZipArchive::open(*platform::readFile(mac));
    ASSERT_TRUE(macArchive);
    // This workbook counts its days from 1904, so the same date is stored as a number 1462 lower;
    // reading it by the usual calendar would give a day about four years too early.
    EXPECT_EQ(XLSXFormat::sheets(reader(*macArchive))[0].second.rows, (Rows { { "2023-03-15" } }));

    auto const ourArchive = platform::ZipArchive::open(*platform::readFile(ours));
    ASSERT_TRUE(ourArchive);
    auto const back = XLSXFormat::sheets(reader(*ourArchive));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].second.rows, table.rows);
}

// The library keeps a cell's text as the worksheet holds it and has its own
// decoding of escapes beside; it writes a carriage return as a character
// reference, and escape-shaped text as it stands.
TEST(XLSXFormat, EscapesWithARealLibrary)
{
    test::TemporaryFolder folder;
    auto const script = folder.path() / "escapes.py";
    auto const ours = folder.path() / "ours.xlsx";
    auto const theirs = folder.path() / "theirs.xlsx";
    auto const resaved = folder.path() / "resaved.xlsx";
    SpreadsheetTable table;
    auto& cells = table.rows.emplace_back();
    // The three paths come first, and the loop below adds the expected texts, which the script
    // sees as sys.argv[4:]. Their order must be that of the cells.
    std::vector<std::string> command { "/usr/bin/python3", script.string(), ours.string(), theirs.string(), resaved.string() };
    for (auto const& w : writtenTexts) {
        cells.emplace_back(w.cell);
        command.emplace_back(w.readBack);
    }
    platform::writeAtomically(ours, platform::ZipArchive::make(XLSXFormat::parts(table, "S")));
    // First checks that the library's own unescape() turns the cells we wrote into the expected
    // texts, then saves our workbook again, then writes texts of its own.
    platform::writeAtomically(script, R"(import sys, openpyxl
from openpyxl.utils.escape import escape, unescape
ours, theirs, resaved = sys.argv[1:4]
wb = openpyxl.load_workbook(ours)
held = [c.value for c in wb.active[1]]
assert [unescape(v) for v in held] == sys.argv[4:], held
wb.save(resaved)

out = openpyxl.Workbook()
out.active.append(["a\rb", escape("a\rb\x01"), "_x0041_", "_x005F_x0041_", "_x00e9_"])
out.save(theirs)
)");
    ASSERT_EQ(platform::ChildProcess::run(command).status, 0);

    struct Case {
        char const* name;
        std::filesystem::path file;
        Rows rows;
    };
    // The saved copy must read like our own file, as the library carries the escapes through
    // untouched.
    std::vector<std::string> readBack;
    for (auto const& w : writtenTexts)
        readBack.emplace_back(w.readBack);
    Case const cases[] = {
        // Its escape-shaped text as it stands reads, as in a spreadsheet, as the escape.
        { "written by the library", theirs, { { "a\rb", "a\rb\x01", "A", "_x0041_", "\xC3\xA9" } } },
        { "ours saved again by the library", resaved, { readBack } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const archive = platform::ZipArchive::open(*platform::readFile(c.file));
        ASSERT_TRUE(archive);
        auto const sheets = XLSXFormat::sheets(reader(*archive));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].second.rows, c.rows);
    }
}

TEST(ZipArchive, PartsByPath)
{
    // One small file and one large enough to be handed over in several pieces, in a folder of its
    // own.
    auto const bytes = platform::ZipArchive::make({ { "a.txt", "hello" }, { "dir/b.xml", std::string(100000, 'x') } });
    auto const archive = platform::ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(wholeFile(*archive, "a.txt"), std::pair(std::string("hello"), std::size_t { 1 }));
    auto const large = wholeFile(*archive, "dir/b.xml");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->first, std::string(100000, 'x'));
    EXPECT_GT(large->second, 1u);
    // A path the archive does not hold is told apart from an empty file: there is no value at all.
    EXPECT_EQ(wholeFile(*archive, "missing"), std::nullopt);
    // Bytes that are no archive, or no bytes, give nothing to open and do not throw.
    EXPECT_FALSE(platform::ZipArchive::open("not a zip"));
    EXPECT_FALSE(platform::ZipArchive::open(""));
}

// The archive hands a sheet over in pieces as it inflates; cells, entities
// and escapes cut between two pieces read back whole.
TEST(XLSXFormat, ALargeTableReadsBackFromPieces)
{
    // Nine texts over eight columns, so each row starts one text further on and each column meets
    // them in turn.
    std::string_view const texts[] = { "plain", "x<y & \"z\"", "_x0041_", "Zo\xC3\xAB \xF0\x9F\x98\x80", "12.5", "-3", "007", " lead", "a\tb\nc" };
    SpreadsheetTable table;
    for (std::size_t r = 0; r < 6000; ++r) {
        auto& row = table.rows.emplace_back();
        // Up to six letters w are added depending on the row, which moves the places where the
        // pieces are cut. Columns 0, 3 and 6 stay as they are, so that some numbers are written as
        // numbers; 12.5 with a w behind it is text.
        for (std::size_t c = 0; c < 8; ++c)
            row.emplace_back(std::string(texts[(r + c) % std::size(texts)]) + (c % 3 == 0 ? "" : std::string(r % 7, 'w')));
        if (r % 5 == 0)
            row[2].clear();
    }
    // An empty row is kept only because a filled one follows it; rows left empty at the end would
    // not come back.
    table.rows.emplace_back();
    table.rows.push_back({ "last" });
    auto const archive = platform::ZipArchive::open(platform::ZipArchive::make(XLSXFormat::parts(table, "Big")));
    ASSERT_TRUE(archive);
    // Makes sure that the sheet really arrives in several pieces, without which the comparison
    // below would show nothing about cuts.
    EXPECT_GT(wholeFile(*archive, "xl/worksheets/sheet1.xml")->second, 5u);
    auto const sheets = XLSXFormat::sheets(reader(*archive));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].second, table);
}

// A workbook whose parts inflate past the limit is refused, not read as one
// without sheets; so is one whose part cannot be inflated.
TEST(XLSXFormat, WorkbooksTooLargeOrDamaged)
{
    SpreadsheetTable table;
    for (int r = 0; r < 2000; ++r)
        table.rows.push_back({ "row", std::to_string(r) });
    auto const parts = XLSXFormat::parts(table, "S");
    // The workbook, its relationships and the sheet are the parts of ours that count towards the
    // limit; the first two parts do not.
    std::size_t const read = parts[2].second.size() + parts[3].second.size() + parts[4].second.size();
    auto const bytes = platform::ZipArchive::make(parts);
    auto const archive = platform::ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(XLSXFormat::sheets(reader(*archive), read).at(0).second, table);
    // The limit is exact: as many bytes as the parts hold are read, and one byte less is refused.
    EXPECT_THROW(XLSXFormat::sheets(reader(*archive), read - 1), WorkbookTooLarge);
    // The same from memory shows that the counting is done by the reading and does not depend on
    // the archive.
    EXPECT_THROW(XLSXFormat::sheets(reader({ parts.begin(), parts.end() }), read - 1), WorkbookTooLarge);
    // The limit of 20000 below has to be smaller than what this table needs, or nothing would be
    // thrown.
    ASSERT_GT(read, 20000u);
    try {
        XLSXFormat::sheets(reader(*archive), 20000);
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "a workbook past the limit was read";
    } catch (WorkbookTooLarge const& error) {
        EXPECT_STREQ(error.what(), "The workbook unpacks to more than 20 KB, the most that is read.");
    }

    // Deflated data of the sheet with bytes in its middle changed.
    auto damaged = bytes;
    // In a zip archive a file's data follows its name, so the bytes from 200 on past the name lie
    // within the sheet's deflated data.
    auto const name = damaged.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(name, std::string::npos);
    // The exclusive or with a value other than zero changes each of the 40 bytes.
    for (std::size_t i = name + 200; i < name + 240; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    auto const broken = platform::ZipArchive::open(damaged);
    // The archive still opens, as its directory was not touched; the damage shows only when the
    // sheet is unpacked.
    ASSERT_TRUE(broken);
    try {
        XLSXFormat::sheets(reader(*broken));
        ADD_FAILURE() << "a damaged workbook was read";
    } catch (platform::ZipArchiveError const& error) {
        // Only the beginning of the message is compared; the cause that follows it is left open.
        EXPECT_TRUE(std::string_view(error.what()).starts_with("The file \"xl/worksheets/sheet1.xml\" of the archive cannot be unpacked: ")) << error.what();
    }
}

// What a reading keeps is counted against one budget: a workbook whose
// cells, shared strings or lists would need more is refused, saying what,
// before that memory is taken; under the budget it reads as it always did.
TEST(XLSXFormat, WhatAReadingKeepsIsBounded)
{
    auto const repeat = [](std::string const& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    auto const sheetOf = [](std::string const& rows) { return head + "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"; };
    std::string const oneRow = R"(<row><c t="s"><v>0</v></c></row>)";
    std::string const oneKilobyte(1000, 'k');
    struct Case {
        char const* name;
        std::map<std::string, std::string> parts;
        // The words by which the error message names what took too much.
        char const* what;
    };
    // Takes the parts by value and returns the changed copy, so plain stays as it is for the next
    // case and calls can be nested to change two parts.
    auto const with = [](std::map<std::string, std::string> parts, std::string const& path, std::string const& data) {
        parts[path] = data;
        return parts;
    };
    auto const plain = workbookParts(R"(<x:sheet name="One" r:id="rId1"/>)", sheetOf(oneRow));
    // Each case exhausts the budget in one place, and several do it from little data. A thousand
    // cells that point to one string of 1000 bytes need a megabyte of text, and a single cell at
    // XFD1 needs the 16,383 places before it. Empty strings, repeated sheet entries and formats
    // show that the lists themselves count, even when they hold no text.
    Case const cases[] = {
        { "a thousand cells sharing one string",
            with(with(plain, "xl/worksheets/sheet1.xml", sheetOf(repeat(R"(<row><c t="s"><v>0</v></c><c t="s"><v>0</v></c></row>)", 500))), "xl/sharedStrings.xml",
                "<sst><si><t>" + oneKilobyte + "</t></si></sst>"),
            "cells and their text" },
        { "one long cell", with(plain, "xl/worksheets/sheet1.xml", sheetOf("<row><c t=\"inlineStr\"><is><t>" + repeat(oneKilobyte, 300) + "</t></is></c></row>")),
            "cells and their text" },
        { "one long number", with(plain, "xl/worksheets/sheet1.xml", sheetOf("<row><c><v>" + repeat("1234567890", 30'000) + "</v></c></row>")), "cells and their text" },
        { "cells far apart", with(plain, "xl/worksheets/sheet1.xml", sheetOf(R"(<row r="1"><c r="XFD1"><v>1</v></c></row><row r="2000"><c><v>1</v></c></row>)")),
            "cells and their text" },
        { "one long comment", with(plain, "xl/worksheets/sheet1.xml", head + "<worksheet><!--" + repeat(oneKilobyte, 150) + "--><sheetData>" + oneRow + "</sheetData></worksheet>"),
            "tags and comments" },
        { "many empty shared strings", with(plain, "xl/sharedStrings.xml", "<sst>" + repeat("<si/>", 20'000) + "</sst>"), "shared strings" },
        { "one long shared string", with(plain, "xl/sharedStrings.xml", "<sst><si><t>" + repeat(oneKilobyte, 300) + "</t></si></sst>"), "shared strings" },
        { "many sheet entries", workbookParts(repeat(R"(<x:sheet name="One" r:id="rId1"/>)", 5000), sheetOf("")), "sheet list" },
        { "many relationships", with(plain, "xl/_rels/workbook.xml.rels", "<Relationships>" + repeat(R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)", 10) + [&] {
                 // Each relationship gets an id of its own, so that each has to be kept as an
                 // entry.
                 std::string links;
                 for (int i = 0; i < 3000; ++i)
                     links += "<Relationship Id=\"x" + std::to_string(i) + "\" Target=\"t\"/>";
                 return links;
             }() + "</Relationships>"),
            "relationships" },
        { "many cell formats", with(plain, "xl/styles.xml", "<styleSheet><cellXfs>" + repeat(R"(<xf numFmtId="14"/>)", 100'000) + "</cellXfs></styleSheet>"), "cell formats" },
    };
    std::size_t const budget = 200'000;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Read with the default limits first, both to show that the parts are readable and to have
        // something to compare with.
        auto const whole = XLSXFormat::sheets(reader(c.parts));
        try {
            // The limit on unpacked size stays at its default, so only the budget can refuse the
            // workbook.
            XLSXFormat::sheets(reader(c.parts), XLSXFormat::largestWorkbook, budget);
            ADD_FAILURE() << "read within the budget";
        } catch (WorkbookTooLarge const& error) {
            EXPECT_EQ(error.what(), "The workbook's " + std::string(c.what) + " need more than 200 KB of memory, the most that reading a workbook keeps.");
        }
        // With 4 MB the result equals the unlimited one: the budget refuses a workbook or leaves
        // it alone, but does not shorten it.
        EXPECT_EQ(XLSXFormat::sheets(reader(c.parts), XLSXFormat::largestWorkbook, budget * 20), whole);
    }
    auto const shared = XLSXFormat::sheets(reader(cases[0].parts)).at(0).second;
    // Being counted does not change the sharing: the one string appears in full in both cells of
    // all 500 rows.
    EXPECT_EQ(shared.rows, Rows(500, { oneKilobyte, oneKilobyte }));

    // A sheet as the writer writes it fits a budget sized as the default
    // is: each cell's place, the row lists, and no more text than its part.
    SpreadsheetTable table;
    std::size_t cells = 0;
    for (int r = 0; r < 3000; ++r) {
        table.rows.push_back({ "customer number " + std::to_string(r), std::to_string(r * 7), "a note, with \"quotes\"", "", "x" });
        cells += table.rows.back().size();
    }
    auto const parts = XLSXFormat::parts(table, "S");
    // 3000 rows of five cells make 15,000 places for strings, the empty ones included, and the row
    // lists are counted twice, 6000 in all. The size of the sheet's part is enough for the texts,
    // as each of them stands there in full.
    std::size_t const sized = cells * sizeof(std::string) + 2 * table.rows.size() * sizeof(std::vector<std::string>) + parts[4].second.size();
    EXPECT_EQ(XLSXFormat::sheets(reader({ parts.begin(), parts.end() }), XLSXFormat::largestWorkbook, sized).at(0).second, table);
}

// A reading never holds more than its budget, even for a moment: a token
// counts whole while the parser moves it to larger buffers, and a text or a
// list that grows counts its old memory until it has moved out of it. Each
// of these fits its budget once grown, but not beside its old memory.
TEST(XLSXFormat, AReadingHoldsNoMoreThanItsBudget)
{
    auto const sheetOf = [](std::string const& rows) { return head + "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"; };
    auto const with = [](std::map<std::string, std::string> parts, std::string const& path, std::string const& data) {
        parts[path] = data;
        return parts;
    };
    auto const plain = workbookParts(R"(<x:sheet name="One" r:id="rId1"/>)", sheetOf(R"(<row><c t="s"><v>0</v></c></row>)"));
    // 800,000 bytes fit into the budget of 1,200,000, but two copies side by side, as when a text
    // moves to new memory, would need 1,600,000.
    std::string const longText(800'000, 't');
    struct Case {
        char const* name;
        std::map<std::string, std::string> parts;
        char const* what;
    };
    // The entity case holds 800 references to a text of 1000 bytes, so its 800,000 bytes arise
    // only while parsing and must be counted as expanded. The last case does the same for a list:
    // 20,000 strings of one letter, where the places weigh more than the text.
    Case const cases[] = {
        { "a comment across the parser's buffer moves",
            with(plain, "xl/worksheets/sheet1.xml", head + "<worksheet><!--" + std::string(700'000, 'c') + "--><sheetData/></worksheet>"), "tags and comments" },
        { "a cell's text", with(plain, "xl/worksheets/sheet1.xml", sheetOf("<row><c t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>")),
            "cells and their text" },
        { "a cell's text of entities",
            with(plain, "xl/worksheets/sheet1.xml",
                R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY e ")" + std::string(1000, 'e') + R"(">]><worksheet><sheetData><row><c t="inlineStr"><is><t>)"
                    + test::repeated("&e;", 800) + "</t></is></c></row></sheetData></worksheet>"),
            "cells and their text" },
        { "a shared string", with(plain, "xl/sharedStrings.xml", "<sst><si><t>" + longText + "</t></si></sst>"), "shared strings" },
        { "a list of shared strings", with(plain, "xl/sharedStrings.xml", "<sst>" + test::repeated("<si><t>s</t></si>", 20'000) + "</sst>"), "shared strings" },
    };
    std::size_t const budget = 1'200'000;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            XLSXFormat::sheets(reader(c.parts), XLSXFormat::largestWorkbook, budget);
            ADD_FAILURE() << "read within the budget";
        } catch (WorkbookTooLarge const& error) {
            EXPECT_EQ(error.what(), "The workbook's " + std::string(c.what) + " need more than 1.2 MB of memory, the most that reading a workbook keeps.");
        }
        // Twice the budget leaves room for old and new memory together, and the result is then the
        // same as with the default limits.
        EXPECT_EQ(XLSXFormat::sheets(reader(c.parts), XLSXFormat::largestWorkbook, 2 * budget), XLSXFormat::sheets(reader(c.parts)));
    }
}

// A part that several sheet entries name is read once; each entry still
// gives its sheet, and the copies count against the budget.
TEST(XLSXFormat, APartNamedByManySheetsIsReadOnce)
{
    std::string entries;
    // Odd entries use rId1 and even ones rId3, and both lead to sheet1.xml, so the part has to be
    // recognized by its path and not by its relationship.
    for (int i = 0; i < 50; ++i)
        entries += "<x:sheet name=\"S" + std::to_string(i) + "\" r:id=\"rId" + (i % 2 ? "1" : "3") + "\"/>";
    auto const parts = workbookParts(entries, head + R"(<worksheet><sheetData><row><c t="s"><v>1</v></c><c t="inlineStr"><is><t>x</t></is></c></row></sheetData></worksheet>)");
    std::map<std::string, int> asked;
    // Wraps the reader made from the map and counts the requests for each path; the counts are
    // held by reference, so they can be read after the call.
    auto const counted = [&, inner = reader(parts)](std::string_view path, auto const& take) {
        ++asked[std::string(path)];
        return inner(path, take);
    };
    auto const sheets = XLSXFormat::sheets(counted);
    ASSERT_EQ(sheets.size(), 50u);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The sheets keep the order of their entries, whichever id they used.
        EXPECT_EQ(sheets[i].first, "S" + std::to_string(i));
        EXPECT_EQ(sheets[i].second.rows, (Rows { { "rich text", "x" } }));
    }
    EXPECT_EQ(asked["xl/worksheets/sheet1.xml"], 1);
    // The sheet's data is tiny, but its fifty copies do not fit into 10,000 bytes.
    EXPECT_THROW(XLSXFormat::sheets(reader(parts), XLSXFormat::largestWorkbook, 10'000), WorkbookTooLarge);
}

// A table a sheet cannot hold is refused before anything is written; one
// at the edges is written.
TEST(XLSXFormat, TablesPastASheetsEdgesAreRefused)
{
    struct Case {
        char const* name;
        std::size_t rows;
        std::size_t columns;
        // Null when the table is to be written.
        char const* refusal;
    };
    // A sheet has 2^20 = 1,048,576 rows and 2^14 = 16,384 columns, so the refused cases are one
    // past an edge. The last case lies on both edges at once, with its final cell at XFD1048576.
    Case const cases[] = {
        { "too many rows", 1'048'577, 1, "The table has 1,048,577 rows; a workbook sheet holds at most 1,048,576." },
        { "too many columns", 2, 16'385, "The table has 16,385 columns; a workbook sheet holds at most 16,384." },
        { "at the edges", 1'048'576, 16'384, nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetTable table;
        table.rows.resize(c.rows);
        // Only the last row gets cells, which keeps the table small and shows that the width of
        // later rows counts as well as that of the first.
        table.rows.back().assign(c.columns, "7");
        if (!c.refusal) {
            auto const sheet = XLSXFormat::parts(table, "S")[4].second;
            // Comparing the end is enough to show that the last cell has its right reference and
            // that the sheet is closed after it.
            EXPECT_TRUE(sheet.ends_with(R"(<c r="XFD1048576"><v>7</v></c></row></sheetData></worksheet>)"));
            continue;
        }
        try {
            XLSXFormat::parts(table, "S");
            ADD_FAILURE() << "written";
        } catch (TableTooLarge const& error) {
            EXPECT_STREQ(error.what(), c.refusal);
        }
    }
}
