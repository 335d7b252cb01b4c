/*
 * Checks the way from CSV bytes to rows and back. Reading decodes the bytes, guesses a separator
 * and parses the text into rows, while readForWorkbook also turns decimal commas into points where
 * the file allows it. Writing puts a byte order mark first, quotes the cells that need it and ends
 * rows with CR LF. Most tests are tables of cases, but two of them exchange files with Python's
 * csv module, so they need /usr/bin/python3, and one also needs iconv.
 */
#include "TavraKit/Morph/CSVFormat.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

using Rows = std::vector<std::vector<std::string>>;

}

TEST(CSVFormat, Parsing)
{
    struct Case {
        char const* name;
        std::string text;
        char separator;
        Rows rows;
    };
    // Rows with nothing but empty cells are dropped at the end of the text, yet a blank line
    // between rows stays as one empty cell. A quote opens a quoted field just at the field's
    // start, and text after the closing quote is joined on, so "ab"c gives abc. Separators and
    // quotes count even when a combining mark follows them. Some literals are split after a hex
    // escape because a following b or e would be read as another hex digit.
    Case const cases[] = {
        { "empty", "", ',', {} },
        { "no final break", "a,b\nc,d", ',', { { "a", "b" }, { "c", "d" } } },
        { "blank lines at the end", "a,b\n\n,\n\r\n", ',', { { "a", "b" } } },
        { "blank line between", "a\n\nb\n", ',', { { "a" }, { "" }, { "b" } } },
        { "each break ends a row", "a\r\nb\rc\nd\xE2\x80\xA8" "e\xC2\x85" "f\vg", ',', { { "a" }, { "b" }, { "c" }, { "d" }, { "e" }, { "f" }, { "g" } } },
        { "doubled quotes", "\"say \"\"hi\"\"\",x\n", ',', { { "say \"hi\"", "x" } } },
        { "quote inside a field", "a\"b,c\n", ',', { { "a\"b", "c" } } },
        { "text after the closing quote", "\"ab\"c,d\n", ',', { { "abc", "d" } } },
        { "quoted field across lines", "\"a\nb\",c\n", ',', { { "a\nb", "c" } } },
        { "tab separated", "a\tb;c\n", '\t', { { "a", "b;c" } } },
        { "a mark after the comma begins the next cell", "a,\xCC\x81" "b,c\n", ',', { { "a", "\xCC\x81" "b", "c" } } },
        { "a mark after the opening quote is quoted text", "\"\xCC\x81x,y\",z\n", ',', { { "\xCC\x81x,y", "z" } } },
        { "a mark after the closing quote", "\"x\"\xCC\x81,y\n", ',', { { "x\xCC\x81", "y" } } },
        { "a mark after a line end", "a\r\n\xCC\x81" "b\n", ',', { { "a" }, { "\xCC\x81" "b" } } },
        { "a comma after a prepended sign", "\xD8\x80,a,b\n", ',', { { "\xD8\x80", "a", "b" } } },
        { "a mark after a tab does not join it", "a\t\xCC\x81\n", '\t', { { "a", "\xCC\x81" } } },
        { "empty quoted", "\"\",a\n", ',', { { "", "a" } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVFormat::parse(c.text, c.separator), c.rows);
    }
}

TEST(CSVFormat, AQuoteLeftOpenAtTheEndIsText)
{
    struct Case {
        char const* name;
        std::string text;
        Rows rows;
    };
    // A quote that never closes is an ordinary character, and its field is read again as unquoted.
    // In the fifth case the first quote finds no end, so the field stops at the comma as "a with
    // its quote. The next field starts with a quoted empty string, closed at once, and the text
    // b"" after it is joined on.
    Case const cases[] = {
        { "the rows after it keep their cells", "a,b\nc,\"d\ne,f\n", { { "a", "b" }, { "c", "\"d" }, { "e", "f" } } },
        { "alone", "\"x", { { "\"x" } } },
        { "a separator after it splits the field", "a,\"b,c\n1,2", { { "a", "\"b", "c" }, { "1", "2" } } },
        { "the field is unquoted, so doubled quotes stay", "a,\"b\"\"c\nd", { { "a", "\"b\"\"c" }, { "d" } } },
        { "a later field is quoted again", "\"a,\"\"b\"\",c", { { "\"a", "b\"\"", "c" } } },
        { "closed by a later quote", "a,\"b\nc,\"d\n", { { "a", "b\nc,d" } } },
        { "closed", "a,\"b\"\nc", { { "a", "b" }, { "c" } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVFormat::parse(c.text, ','), c.rows);
        // Reading goes through the guess as well, which has to settle on the comma for these
        // texts.
        EXPECT_EQ(CSVFormat::read(c.text, "csv").rows, c.rows);
    }
}

TEST(CSVFormat, GuessingTheSeparator)
{
    struct Case {
        char const* name;
        std::string text;
        char separator;
    };
    // Far longer than the text the guess looks at, so the answer must come from the beginning
    // alone.
    std::string longRows;
    while (longRows.size() < 30000)
        longRows += "alpha;beta;gamma\n";
    // The second line starts at byte 19993 and the text ends at 20007. A sample that stops in
    // between cuts that line, whose commas would otherwise make three cells against the
    // semicolon's two.
    std::string cutRow = std::string(19990, 'x') + ";y\nsome,thing,cut";
    // Read with its quote as text, the sample's last field would give rows of
    // one cell, and the first line's commas would win the count by hand.
    std::string cutQuotedField = "a,b,c;d\n1;2\n1;2\n3;\"";
    // Moves the closing quote well beyond the sample, so the sample ends inside the quoted field.
    while (cutQuotedField.size() < 30000)
        cutQuotedField += "p q\n";
    cutQuotedField += "\"\n";
    // A separator that splits the rows evenly into more cells wins: a,b;c;d is two wide by comma
    // and three by semicolon. On equal width the comma wins, unless it stands between digits as in
    // 1;2,3, where it looks like a decimal comma. Where rows differ in width, as in a;b;c above d,
    // separators outside quotes are counted in the first line that has any.
    Case const cases[] = {
        { "empty", "", ',' },
        { "semicolons with decimal commas", "a;b\n1,5;2\n", ';' },
        { "comma and semicolon of equal width", "a;b,c\n", ',' },
        { "digit comma digit prefers semicolons", "1;2,3\n", ';' },
        { "one column", "x\ny\n", ',' },
        { "tabs", "a\tb\tc\n1\t2\t3\n", '\t' },
        { "wider wins", "a,b;c;d\n", ';' },
        { "counted by hand", "a;b;c\nd\n", ';' },
        { "quoted separators are not counted", "\"a,b,c\";d\ne\n", ';' },
        { "a line without candidates lets counting go on", "x\ny\ta\tb,c\nz\n", '\t' },
        { "long file", longRows, ';' },
        { "a cut last row is left out", cutRow, ';' },
        { "a quoted field cut by the sample is left out", cutQuotedField, ';' },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVFormat::guessSeparator(c.text), c.separator);
    }
}

TEST(CSVFormat, ReadingFilesMadeByRealTools)
{
    test::TemporaryFolder folder;
    auto const script = folder.path() / "make.py";
    // Writes the same table three ways: UTF-8 with semicolons, Windows-1252 with commas, and UTF-8
    // with tabs. Just the semicolon file gets the last row of empty cells, which reading has to
    // drop. The quotes and the line break inside cells make Python quote those fields.
    platform::writeAtomically(script, R"(import csv, sys
rows = [["Name", "Amount", "Note"], ["Zoë", "1,5", "says \"hi\""], ["Café", "-3,25", "two\nlines"], ["", "", ""]]
with open(sys.argv[1], "w", newline="", encoding="utf-8") as f:
    csv.writer(f, delimiter=";").writerows(rows)
with open(sys.argv[2], "w", newline="", encoding="cp1252") as f:
    csv.writer(f).writerows(rows[:3])
with open(sys.argv[3], "w", newline="", encoding="utf-8") as f:
    csv.writer(f, delimiter="\t").writerows(rows[:2])
)");
    auto const semicolons = folder.path() / "semi.csv";
    auto const windows = folder.path() / "windows.csv";
    auto const tabs = folder.path() / "tabs.TSV";
    ASSERT_EQ(platform::ChildProcess::run({ "/usr/bin/python3", script.string(), semicolons.string(), windows.string(), tabs.string() }).status, 0);

    Rows const expected { { "Name", "Amount", "Note" }, { "Zo\xC3\xAB", "1,5", "says \"hi\"" }, { "Caf\xC3\xA9", "-3,25", "two\nlines" } };
    EXPECT_EQ(CSVFormat::read(*platform::readFile(semicolons), "csv").rows, expected);
    EXPECT_EQ(CSVFormat::read(*platform::readFile(windows), "csv").rows, expected);
    // The upper-case extension is passed on as it stands and must work like a lower-case one.
    EXPECT_EQ(CSVFormat::read(*platform::readFile(tabs), "TSV").rows, (Rows { expected[0], expected[1] }));

    // With semicolons between cells, 1,5 can be a decimal number and becomes 1.5. The
    // comma-separated file below keeps it as text.
    auto const forWorkbook = CSVFormat::readForWorkbook(*platform::readFile(semicolons), "csv").rows;
    EXPECT_EQ(forWorkbook[1][1], "1.5");
    EXPECT_EQ(forWorkbook[2][1], "-3.25");
    EXPECT_EQ(CSVFormat::readForWorkbook(*platform::readFile(windows), "csv").rows, expected);

    // iconv agrees that the Windows-1252 file is the same table.
    auto const converted = platform::ChildProcess::run({ "/usr/bin/iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", windows.string() },
        platform::ChildProcess::Output::read);
    EXPECT_EQ(CSVFormat::read(converted.output, "csv").rows, expected);

    // Our own file read back by Python's csv module.
    auto const ours = folder.path() / "ours.csv";
    // Our file starts with a byte order mark, so the check opens it as utf-8-sig. As plain utf-8
    // the mark would stick to the first cell, Name. A failed assert shows up as a nonzero exit
    // status.
    platform::writeAtomically(ours, CSVFormat::write({ expected }, ","));
    auto const check = folder.path() / "check.py";
    platform::writeAtomically(check, R"(import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
assert rows == [["Name", "Amount", "Note"], ["Zoë", "1,5", "says \"hi\""], ["Café", "-3,25", "two\nlines"]], rows
)");
    EXPECT_EQ(platform::ChildProcess::run({ "/usr/bin/python3", check.string(), ours.string() }).status, 0);
}

TEST(CSVFormat, DecodingBytes)
{
    // The byte order mark is removed and valid UTF-8 stays as it is.
    EXPECT_EQ(CSVFormat::decode("\xEF\xBB\xBF" "a\xC3\xA9"), "a\xC3\xA9");
    // A lone E9 is not valid UTF-8, so the bytes are taken as Windows-1252, where E9 is é and 80
    // is the euro sign.
    EXPECT_EQ(CSVFormat::decode("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // 0x81 has no character in Windows-1252, so the text is repaired UTF-8.
    EXPECT_EQ(CSVFormat::decode("a\x81\xE9"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(CSVFormat::read("", "csv").rows.empty());
}

TEST(CSVFormat, Writing)
{
    // Spaces at either end, the separator, quotes and line breaks cause quoting, and inner quotes
    // are doubled. A tab does not while the comma separates. The empty row becomes a bare CR LF.
    auto const written = CSVFormat::write({ { { " lead", "a,b", "say \"x\"", "plain" }, {}, { "end ", "cr\r", "tab\t" } } }, ",");
    EXPECT_EQ(written, "\xEF\xBB\xBF\" lead\",\"a,b\",\"say \"\"x\"\"\",plain\r\n\r\n\"end \",\"cr\r\",tab\t\r\n");
    // No rows still give the byte order mark.
    EXPECT_EQ(CSVFormat::write({}, ","), "\xEF\xBB\xBF");
    // Just the separator in use is special, so c,d stays unquoted between semicolons.
    EXPECT_EQ(CSVFormat::write({ { { "a;b", "c,d" } } }, ";"), "\xEF\xBB\xBF\"a;b\";c,d\r\n");
    // Every line break the reader knows is quoted, so the row stays whole.
    SpreadsheetTable const breaks { { { "a\vb", "c\fd", "e\xC2\x85" "f", "g\xE2\x80\xA8h", "i\xE2\x80\xA9j" } } };
    EXPECT_EQ(CSVFormat::read(CSVFormat::write(breaks, ","), "csv"), breaks);
    // A space that a mark joins is not a leading space.
    EXPECT_EQ(CSVFormat::write({ { { " \xCC\x81x" } } }, ","), "\xEF\xBB\xBF \xCC\x81x\r\n");
}

TEST(CSVFormat, TablesReadBackAsWritten)
{
    // Marks after a separator, a quote and a line end, where a reader that
    // joins them into one character would lose the sign.
    Rows const tables[] = {
        { { "a", "\xCC\x81" "b" } },
        { { "\xCC\x81,x", "y" }, { "\xCC\x81;", "\xCC\x81\t" } },
        { { "q\"\xCC\x81", "\"\xCC\x81\"" } },
        { { "a" }, { "\xCC\x81" "b", "c" } },
        { { "x\n\xCC\x81y", "\xD8\x80", "b" }, { " \xCC\x81", "\xCC\x81 " } },
    };
    test::TemporaryFolder folder;
    // Python's arguments are the script followed by pairs of path and separator. The loops below
    // rely on this order and start at index 2.
    std::vector<std::string> arguments { "/usr/bin/python3", (folder.path() / "again.py").string() };
    for (char const separator : { ',', ';', '\t' }) {
        for (std::size_t i = 0; i < std::size(tables); ++i) {
            SCOPED_TRACE(testing::Message() << "table " << i << " separated by " << int(separator));
            // The view is given its length because a single char has no terminating zero.
            auto const written = CSVFormat::write({ tables[i] }, std::string_view(&separator, 1));
            EXPECT_EQ(CSVFormat::parse(CSVFormat::decode(written), separator), tables[i]);
            // The name starts with the table's index, as in 2-59.csv for table 2 with semicolons.
            // The separator's code keeps the 15 files apart.
            auto const path = folder.path() / (std::to_string(i) + "-" + std::to_string(int(separator)) + ".csv");
            platform::writeAtomically(path, written);
            arguments.insert(arguments.end(), { path.string(), std::string(1, separator) });
        }
    }
    // Python's csv module reads our files as written, and we read its own.
    platform::writeAtomically(folder.path() / "again.py", R"(import csv, sys
for path, separator in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=separator))
    with open(path + ".py", "w", encoding="utf-8", newline="") as f:
        csv.writer(f, delimiter=separator).writerows(rows)
)");
    // One run handles all the pairs, and its .py outputs must exist before the loop below reads
    // them.
    ASSERT_EQ(platform::ChildProcess::run(arguments).status, 0);
    for (std::size_t at = 2; at < arguments.size(); at += 2) {
        SCOPED_TRACE(arguments[at]);
        // stoul stops at the hyphen, so the stem 2-59 gives table 2.
        auto const table = std::stoul(std::filesystem::path(arguments[at]).stem().string());
        EXPECT_EQ(CSVFormat::parse(CSVFormat::decode(*platform::readFile(arguments[at] + ".py")), arguments[at + 1][0]), tables[table]);
    }
}

TEST(CSVFormat, DecimalCommasAndNumbers)
{
    // A plain number changes its point to a comma, also before a percent sign. Leading zeros,
    // exponents, grouping commas, a missing whole part and other text leave the cell alone.
    SpreadsheetTable const table { { { "12.5%", "-0.25", "007.5", "1e5", "1,000.5", "12", "0.5", "x.5", ".5" }, { "3.14159" } } };
    SpreadsheetTable const expected { { { "12,5%", "-0,25", "007.5", "1e5", "1,000.5", "12", "0,5", "x.5", ".5" }, { "3,14159" } } };
    EXPECT_EQ(CSVFormat::withDecimalCommas(table), expected);

    // The digits are kept as written, so 2,50 becomes 2.50 and not 2.5.
    auto const table2 = CSVFormat::readForWorkbook("n;v\n1;2,50\n", "csv");
    EXPECT_EQ(table2.rows, (Rows { { "n", "v" }, { "1", "2.50" } }));
    // Here the comma separates cells, so a quoted 2,50 is no decimal number and stays.
    EXPECT_EQ(CSVFormat::readForWorkbook("n,v\n1,\"2,50\"\n", "csv").rows, (Rows { { "n", "v" }, { "1", "2,50" } }));

    struct Case {
        char const* cell;
        bool point;
        bool comma;
    };
    // A number may have a minus but no plus, no needless leading zero, and digits on both sides of
    // its mark. At most 15 digits pass: the 16-digit integer is refused, since a double can't hold
    // all such numbers exactly. Whole numbers count as point numbers, never as comma numbers.
    Case const cases[] = {
        { "0", true, false }, { "-0", true, false }, { "1.50", true, false }, { "-12", true, false }, { "007", false, false },
        { "+5", false, false }, { ".5", false, false }, { "1e3", false, false }, { "12,5", false, true }, { "-3,25", false, true },
        { "123456789012345", true, false }, { "1234567890123456", false, false }, { "1.", false, false }, { "1,", false, false },
        { "0.1234567890123456", false, false }, { "", false, false }, { "-", false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(CSVFormat::isPointNumber(c.cell), c.point);
        EXPECT_EQ(CSVFormat::isCommaNumber(c.cell), c.comma);
    }
    // Locales that write decimals with a comma get the semicolon, so their numbers need no quotes.
    EXPECT_EQ(CSVFormat::separator("de_DE"), ";");
    EXPECT_EQ(CSVFormat::separator("fr_FR"), ";");
    EXPECT_EQ(CSVFormat::separator("en_US"), ",");
    EXPECT_EQ(CSVFormat::separator("ja_JP"), ",");
    // The width is that of the longest row, not the first, and zero without rows.
    EXPECT_EQ((SpreadsheetTable { { { "a" }, { "b", "c", "d" }, {} } }).width(), 3u);
    EXPECT_EQ(SpreadsheetTable {}.width(), 0u);
}
