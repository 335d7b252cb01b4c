#include "TavraKit/Morph/CSVFormat.hpp"
#include "TavraKit/Morph/CellStyles.hpp"
#include "TavraKit/Morph/HTMLText.hpp"
#include "TavraKit/Morph/MarkdownHTML.hpp"
#include "TavraKit/Morph/XLSXFormat.hpp"

#include "Platform/Files.hpp"
#include "Platform/ZipArchive.hpp"

#include "ChildReading.hpp"
#include "TestSupport/TemporaryFolder.hpp"
#include "Yardstick.hpp"

#include <benchmark/benchmark.h>

#include <expat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tavras;

namespace {

struct Workbook {
    std::string workbook;
    std::string relationships;
    std::string shared;
    std::string sheet;
};

// 100,000 rows of a shared string and two numbers, 1,000 distinct strings.
Workbook const& bigWorkbook()
{
    static Workbook const made = [] {
        Workbook w;
        std::string const head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
        w.workbook = head + R"(<workbook xmlns:r="r"><sheets><sheet name="Big" sheetId="1" r:id="rId1"/></sheets></workbook>)";
        w.relationships = head + R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
        w.shared = head + "<sst>";
        for (int i = 0; i < 1000; ++i)
            w.shared += "<si><t>name " + std::to_string(i) + "</t></si>";
        w.shared += "</sst>";
        w.sheet = head + "<worksheet><sheetData>";
        for (int r = 1; r <= 100000; ++r) {
            auto const row = std::to_string(r);
            w.sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(r % 1000) + "</v></c><c r=\"B" + row + "\"><v>"
                + std::to_string(r * 3) + "</v></c><c r=\"C" + row + "\"><v>" + std::to_string(r) + ".25</v></c></row>";
        }
        w.sheet += "</sheetData></worksheet>";
        return w;
    }();
    return made;
}

double seconds(auto&& work, int rounds)
{
    work();
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void XMLCALL noStart(void*, XML_Char const*, XML_Char const**) { }
void XMLCALL noEnd(void*, XML_Char const*) { }
void XMLCALL noText(void*, XML_Char const*, int) { }

// The yardstick: expat alone over the same sheet, with handlers that do nothing.
double expatSeconds()
{
    static double const measured = seconds(
        [] {
            auto const& sheet = bigWorkbook().sheet;
            XML_Parser parser = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(parser, noStart, noEnd);
            XML_SetCharacterDataHandler(parser, noText);
            XML_Parse(parser, sheet.data(), static_cast<int>(sheet.size()), 1);
            XML_ParserFree(parser);
        },
        10);
    return measured;
}

void readHundredThousandRows(benchmark::State& state)
{
    auto const& w = bigWorkbook();
    auto const file = [&](std::string_view path, auto const& take) {
        std::string const* part = path == "xl/workbook.xml" ? &w.workbook
            : path == "xl/_rels/workbook.xml.rels"          ? &w.relationships
            : path == "xl/sharedStrings.xml"                ? &w.shared
            : path == "xl/worksheets/sheet1.xml"            ? &w.sheet
                                                            : nullptr;
        if (part)
            take(*part);
        return part != nullptr;
    };
    double const yardstick = expatSeconds();
    double total = 0;
    std::int64_t n = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        auto const sheets = XLSXFormat::sheets(file);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rows = sheets.front().second.rows.size();
        ++n;
    }
    state.counters["expat_ms"] = yardstick * 1e3;
    // Throughput as a share of expat's: 1 is as fast as parsing alone.
    state.counters["xExpat"] = yardstick / (total / static_cast<double>(n));
    state.counters["rows"] = static_cast<double>(rows);
}

// About 50 MB: quoted and plain cells, numbers with decimal commas, semicolons.
std::string const& bigCSV()
{
    static std::string const made = [] {
        std::string csv = "name;amount;note\n";
        for (int i = 0; csv.size() < 50'000'000; ++i)
            csv += "item " + std::to_string(i) + ";" + std::to_string(i % 977) + "," + std::to_string(i % 100) + ";\"a note; with \"\"quotes\"\"\"\n";
        return csv;
    }();
    return made;
}

std::vector<std::vector<std::string>> naiveSplit(std::string const& bytes)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char const c = bytes[i];
        if (c == ';' || c == '\n') {
            row.emplace_back(bytes, start, i - start);
            start = i + 1;
            if (c == '\n') {
                rows.push_back(std::move(row));
                row.clear();
            }
        }
    }
    return rows;
}

double naiveSeconds()
{
    static double const measured = seconds([] { benchmark::DoNotOptimize(naiveSplit(bigCSV())); }, 3);
    return measured;
}

void readFiftyMegabytesOfCSV(benchmark::State& state)
{
    auto const& csv = bigCSV();
    double const yardstick = naiveSeconds();
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        auto const table = CSVFormat::read(csv, "csv");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(table.rows.data());
        ++n;
    }
    state.counters["naive_ms"] = yardstick * 1e3;
    state.counters["xNaive"] = yardstick / (total / static_cast<double>(n));
}

// 10 MB of plain rows; the first row's stray quote opens a field that never
// closes, so the file is read once in quotes and again with the quote as text.
void readCSVWithAStrayQuote(benchmark::State& state)
{
    std::string plain = "part,size,count\n";
    for (int i = 0; plain.size() < 10'000'000; ++i)
        plain += "bolt " + std::to_string(i) + ",approx. " + std::to_string(i % 90) + " in," + std::to_string(i % 1000) + "\n";
    auto stray = plain;
    stray.insert(plain.find("size"), 1, '"');
    double const yardstick = bench::secondsPerRound(3, [&] { benchmark::DoNotOptimize(CSVFormat::read(plain, "csv")); });
    bench::measureAgainst(state, yardstick, "plain", [&] { benchmark::DoNotOptimize(CSVFormat::read(stray, "csv")); });
}

std::filesystem::path temporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavras-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// A table of eight cells a row, texts and numbers, whose CSV file is 64 MB
// (about 450,000 rows), written once per run as that CSV file and as our
// workbook, in a temporary folder.
class SixtyFourMegabyteTable {
public:
    SixtyFourMegabyteTable()
        : m_folder(temporaryFolder())
    {
        SpreadsheetTable table;
        std::size_t bytes = 0;
        for (std::size_t i = 0; bytes < 64'000'000; ++i) {
            auto const n = std::to_string(i);
            auto& row = table.rows.emplace_back(std::vector<std::string> { "customer number " + n, "order number " + std::to_string(i * 7919 % 1000003), std::to_string(i % 977) + "." + std::to_string(i % 89 + 10),
                std::to_string(i * 31 % 100000), "2023-03-" + std::to_string(i % 28 + 10) + " 12:30", "shipped to the warehouse in the north " + std::to_string(i % 61), std::to_string(i % 3), "note, with \"quotes\" " + std::to_string(i % 13) });
            // The separators, the line end and the last cell's quotes.
            bytes += 13;
            for (auto const& cell : row)
                bytes += cell.size();
        }
        m_rows = table.rows.size();
        platform::writeAtomically(csv(), CSVFormat::write(table, ","));
        platform::writeAtomically(workbook(), platform::ZipArchive::make(XLSXFormat::parts(table, "Table")));
    }
    ~SixtyFourMegabyteTable()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path csv() const { return m_folder / "table.csv"; }
    std::filesystem::path workbook() const { return m_folder / "table.xlsx"; }
    std::size_t rows() const { return m_rows; }

private:
    std::filesystem::path m_folder;
    std::size_t m_rows = 0;
};

SixtyFourMegabyteTable const& sixtyFourMegabyteTable()
{
    static SixtyFourMegabyteTable const made;
    return made;
}

// Our workbook of the 64 MB table, read from its file (unzipped and parsed
// as it inflates), against reading the same table from its CSV file in the
// same run: time and peak memory, each in a child process of its own.
void readWorkbookOfASixtyFourMegabyteTable(benchmark::State& state)
{
    auto const& table = sixtyFourMegabyteTable();
    auto const fromCSV = bench::readInChild([&] { return CSVFormat::read(*platform::readFile(table.csv()), "csv").rows.size(); });
    auto const fromWorkbook = bench::readInChildEachIteration(state, [&] {
        auto const archive = platform::ZipArchive::open(*platform::readFile(table.workbook()));
        auto const sheets = XLSXFormat::sheets([&](std::string_view path, auto const& take) { return archive->read(path, take); });
        return sheets.empty() ? 0 : sheets.front().second.rows.size();
    });
    state.counters["rows"] = static_cast<double>(table.rows());
    state.counters["rowsRead"] = static_cast<double>(fromWorkbook.count);
    state.counters["csvRows"] = static_cast<double>(fromCSV.count);
    state.counters["csv_ms"] = fromCSV.seconds * 1e3;
    state.counters["xlsx_ms"] = fromWorkbook.seconds * 1e3;
    state.counters["xCSV"] = fromWorkbook.seconds / fromCSV.seconds;
    state.counters["csvPeak_MB"] = fromCSV.peakMegabytes;
    state.counters["xlsxPeak_MB"] = fromWorkbook.peakMegabytes;
    state.counters["xCSVPeak"] = fromWorkbook.peakMegabytes / fromCSV.peakMegabytes;
}

// A workbook of one sheet, "S", of the given part, with shared strings
// when they are given.
void writeWorkbook(std::filesystem::path const& path, std::string sheet, std::string shared)
{
    std::string const head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    std::vector<std::pair<std::string, std::string>> parts {
        { "xl/workbook.xml", head + R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)" },
        { "xl/_rels/workbook.xml.rels", head + R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)" },
        { "xl/worksheets/sheet1.xml", std::move(sheet) },
    };
    if (!shared.empty())
        parts.emplace_back("xl/sharedStrings.xml", std::move(shared));
    platform::writeAtomically(path, platform::ZipArchive::make(parts));
}

// Workbooks of hand-made parts, written once per run in a temporary folder:
// each crafted one beside a plain one of the same inflated size, rows of
// two inline texts and a number, which reads as a table.
class CraftedWorkbooks {
public:
    CraftedWorkbooks()
        : m_folder(temporaryFolder())
    {
        std::string const head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
        auto const plainSheet = [&](std::size_t size) {
            std::string sheet = head + "<worksheet><sheetData>";
            for (std::size_t r = 1; sheet.size() + 24 < size; ++r) {
                auto const row = std::to_string(r);
                sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"inlineStr\"><is><t>customer " + row + "</t></is></c><c r=\"B" + row
                    + "\" t=\"inlineStr\"><is><t>shipped to the north</t></is></c><c r=\"C" + row + "\"><v>" + std::to_string(r % 977) + ".5</v></c></row>";
            }
            return sheet + "</sheetData></worksheet>";
        };

        // A million cells that all show one 10 MiB shared string.
        std::string const shared = head + "<sst><si><t>" + std::string(std::size_t { 10 } << 20, 's') + "</t></si></sst>";
        std::string sheet = head + "<worksheet><sheetData>";
        for (int r = 1; r <= 1000; ++r) {
            sheet += "<row r=\"" + std::to_string(r) + "\">";
            for (int c = 0; c < 1000; ++c)
                sheet += "<c t=\"s\"><v>0</v></c>";
            sheet += "</row>";
        }
        sheet += "</sheetData></worksheet>";
        m_sharedSize = shared.size() + sheet.size();
        writeWorkbook(sharedString(), sheet, shared);
        writeWorkbook(sharedStringYardstick(), plainSheet(m_sharedSize), "");

        // A 64 MiB comment before a few rows.
        std::string commented = head + "<worksheet><!--" + std::string(std::size_t { 64 } << 20, 'c') + "--><sheetData>";
        commented += R"(<row r="1"><c r="A1" t="inlineStr"><is><t>after the comment</t></is></c></row></sheetData></worksheet>)";
        m_commentSize = commented.size();
        writeWorkbook(comment(), std::move(commented), "");
        writeWorkbook(commentYardstick(), plainSheet(m_commentSize), "");
    }
    ~CraftedWorkbooks()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path sharedString() const { return m_folder / "shared.xlsx"; }
    std::filesystem::path sharedStringYardstick() const { return m_folder / "shared-plain.xlsx"; }
    std::filesystem::path comment() const { return m_folder / "comment.xlsx"; }
    std::filesystem::path commentYardstick() const { return m_folder / "comment-plain.xlsx"; }
    std::size_t sharedSize() const { return m_sharedSize; }
    std::size_t commentSize() const { return m_commentSize; }

private:
    std::filesystem::path m_folder;
    std::size_t m_sharedSize = 0;
    std::size_t m_commentSize = 0;
};

CraftedWorkbooks const& craftedWorkbooks()
{
    static CraftedWorkbooks const made;
    return made;
}

// A workbook read from its file as a person's conversion reads it: the
// rows of its first sheet, or 0 when it is refused as too large.
std::size_t readWorkbookFile(std::filesystem::path const& path, std::size_t budget = XLSXFormat::mostKept)
{
    auto const archive = platform::ZipArchive::open(*platform::readFile(path));
    try {
        auto const sheets
            = XLSXFormat::sheets([&](std::string_view part, auto const& take) { return archive->read(part, take); }, XLSXFormat::largestWorkbook, budget);
        return sheets.empty() ? 0 : sheets.front().second.rows.size();
    } catch (WorkbookTooLarge const&) {
        return 0;
    }
}

// A crafted workbook against a plain one of the same inflated size, read in
// the same run: time and peak memory, each in a child process of its own.
void measureAgainstPlainWorkbook(benchmark::State& state, std::filesystem::path const& crafted, std::filesystem::path const& plain, std::size_t inflated)
{
    auto const yardstick = bench::readInChild([&] { return readWorkbookFile(plain); });
    auto const reading = bench::readInChildEachIteration(state, [&] { return readWorkbookFile(crafted); });
    state.counters["inflated_MB"] = static_cast<double>(inflated) / 1e6;
    state.counters["rowsRead"] = static_cast<double>(reading.count);
    state.counters["plain_ms"] = yardstick.seconds * 1e3;
    state.counters["crafted_ms"] = reading.seconds * 1e3;
    state.counters["xPlain"] = reading.seconds / yardstick.seconds;
    state.counters["plainPeak_MB"] = yardstick.peakMegabytes;
    state.counters["craftedPeak_MB"] = reading.peakMegabytes;
    state.counters["xPlainPeak"] = reading.peakMegabytes / yardstick.peakMegabytes;
}

// A million cells showing one 10 MiB shared string: refused as soon as
// what the table would keep passes the budget.
void readWorkbookOfOneSharedStringInAMillionCells(benchmark::State& state)
{
    auto const& workbooks = craftedWorkbooks();
    measureAgainstPlainWorkbook(state, workbooks.sharedString(), workbooks.sharedStringYardstick(), workbooks.sharedSize());
}

// A sheet holding one 64 MiB comment: the parser is handed the comment in
// pieces that grow with it, never 64 KiB at a time.
void readWorkbookWithASixtyFourMebibyteComment(benchmark::State& state)
{
    auto const& workbooks = craftedWorkbooks();
    measureAgainstPlainWorkbook(state, workbooks.comment(), workbooks.commentYardstick(), workbooks.commentSize());
}

// One cell of 2.7 GB of entity text, from a sheet part of 40 MB: 13.5
// million references to an entity of 200 characters; written once per run
// in a temporary folder.
class EntityWorkbook {
public:
    EntityWorkbook()
    {
        std::string sheet = R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY e ")" + std::string(200, 'e')
            + R"(">]><worksheet><sheetData><row><c t="inlineStr"><is><t>)";
        for (int i = 0; i < 13'500'000; ++i)
            sheet += "&e;";
        sheet += "</t></is></c></row></sheetData></worksheet>";
        writeWorkbook(path(), std::move(sheet), "");
    }

    std::filesystem::path path() const { return m_folder.path() / "entities.xlsx"; }

private:
    test::TemporaryFolder m_folder;
};

// The entity cell read under a lowered budget: refused before its text
// passes the budget, with its peak memory measured against the budget.
void readEntityCellUnderALoweredBudget(benchmark::State& state)
{
    static EntityWorkbook const workbook;
    constexpr std::size_t budget = std::size_t { 300 } << 20;
    auto const reading = bench::readInChildEachIteration(state, [&] { return readWorkbookFile(workbook.path(), budget); });
    // Both in mebibytes, as the peak is measured.
    state.counters["budget_MB"] = static_cast<double>(budget >> 20);
    state.counters["peak_MB"] = reading.peakMegabytes;
    state.counters["xBudget"] = reading.peakMegabytes / static_cast<double>(budget >> 20);
    state.counters["rowsRead"] = static_cast<double>(reading.count);
    state.counters["read_ms"] = reading.seconds * 1e3;
}

// A page of one start tag of 80,000 attributes (1.3 MB) against the same
// page with a paragraph of as many bytes of words in their place, read in
// turns: the tag keeps its first thousand attributes, so the page reads in
// time linear in its size.
void readHTMLTagOfManyAttributes(benchmark::State& state)
{
    std::string attributes;
    for (int i = 0; i < 80'000; ++i)
        attributes += " data-a" + std::to_string(i) + "=\"v\"";
    std::string words;
    while (words.size() < attributes.size())
        words += "words of a paragraph ";
    words.resize(attributes.size());
    std::string const link = "<p>before</p><a href=\"https://example.com/\"";
    auto const tagged = link + attributes + ">link</a><p>after</p>";
    auto const plain = link + ">link</a><p>" + words + "</p><p>after</p>";
    state.counters["page_MB"] = static_cast<double>(tagged.size()) / 1e6;
    bench::measureInTurns(
        state, "plain", [&] { benchmark::DoNotOptimize(HTMLText::runs(plain)); }, [&] { benchmark::DoNotOptimize(HTMLText::runs(tagged)); });
}

// A number format code of 40,000 characters whose "[" or '"' are never
// closed, classified against escaping the same code for XML: one plain pass.
void classifyUnclosedFormatCode(benchmark::State& state)
{
    static constexpr char openers[] = { '[', '"' };
    auto const code = std::string(39'996, openers[state.range(0)]) + "yyyy";
    state.SetLabel(std::string(1, openers[state.range(0)]));
    double const yardstick = bench::secondsPerRound(20, [&] { benchmark::DoNotOptimize(XLSXFormat::xmlEscaped(code)); });
    bench::measureAgainst(state, yardstick, "escape", [&] { benchmark::DoNotOptimize(CellStyles::kind(164, code)); });
}

// A piece that opens marks or tags and never closes them, repeated to
// 100,000 characters, timed against escaping the same text: one plain pass.
template<class Convert>
void measureUnclosed(benchmark::State& state, std::string_view piece, Convert convert)
{
    std::string text;
    while (text.size() < 100'000)
        text += piece;
    text.resize(100'000);
    state.SetLabel(std::string(piece));
    double const yardstick = bench::secondsPerRound(20, [&] { benchmark::DoNotOptimize(MarkdownHTML::escaped(text)); });
    bench::measureAgainst(state, yardstick, "escape", [&] { benchmark::DoNotOptimize(convert(text)); });
}

void convertUnclosedMarkdownLine(benchmark::State& state)
{
    static constexpr std::string_view pieces[] = { "[", "[a](", "._a", "`a`*" };
    measureUnclosed(state, pieces[state.range(0)], [](std::string const& line) { return MarkdownHTML::body(line); });
}

// Nesting far above the limit, so the tags are stripped, with no ">" after them.
void readUnclosedHTMLTags(benchmark::State& state)
{
    static constexpr std::string_view pieces[] = { "<a", "<x y=", "<a href=\"" };
    measureUnclosed(state, pieces[state.range(0)], [](std::string const& html) { return HTMLText::runs(html); });
}

}

BENCHMARK(convertUnclosedMarkdownLine)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(readUnclosedHTMLTags)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(readHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(readFiftyMegabytesOfCSV)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readCSVWithAStrayQuote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readWorkbookOfOneSharedStringInAMillionCells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readWorkbookWithASixtyFourMebibyteComment)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readWorkbookOfASixtyFourMegabyteTable)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(classifyUnclosedFormatCode)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(readEntityCellUnderALoweredBudget)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readHTMLTagOfManyAttributes)->Unit(benchmark::kMillisecond)->Iterations(10);
