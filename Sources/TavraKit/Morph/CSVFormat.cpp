/*
 * Reads delimited text of unknown encoding and separator into rows of cells, and writes such rows
 * back. Data passes through decode, then guessSeparator unless the extension settles the
 * separator, then parse; the guess itself runs parse on a sample for each candidate. The parser
 * and the guess's fallback count both take their pieces from Scanner, so they agree on what a
 * quote or line break is. The writer must quote every break Scanner knows, or a cell would split
 * when read back. isPointNumber and isCommaNumber decide which cells may have their decimal mark
 * swapped.
 */
#include "TavraKit/Morph/CSVFormat.hpp"

#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace tavras {

namespace {

constexpr char quote = '"';
// The order matters: a tie in guessSeparator goes to the earlier entry, and its counts are indexed
// by position in this array.
constexpr std::array<char, 3> candidates { ',', ';', '\t' };

// A digit, a comma, a digit: a decimal comma, which tips a tie to ';'. A
// search the engine gave up on shows none, and the tie stays with ','.
bool holdsDecimalComma(std::string_view sample)
{
    static platform::Regex const pattern("\\d,\\d");
    try {
        return pattern.firstMatch(sample).has_value();
    } catch (platform::RegexSearchError const&) {
        return false;
    }
}

enum class Piece { quote, separator, lineBreak, other };

// Splits UTF-8 text into what the parser tells apart: a double quote, a
// separator, a line break, or a run of anything else. Each sign is one
// scalar whatever follows it: a mark after a separator or a quote belongs to
// the next field's text, as other readers and our own writer take it.
class Scanner {
public:
    // The scanner owns neither the text nor the table, so both must outlive it. Holding the table
    // by pointer keeps the scanner assignable, which parse needs to step back.
    Scanner(std::string_view text, std::array<bool, 256> const& separators)
        : m_text(text)
        , m_separators(&separators)
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    std::size_t position() const { return m_at; }
    void moveTo(std::size_t at) { m_at = at; }

    // The next piece; `length` is its size in bytes.
    Piece next(std::size_t& length, char& byte)
    {
        // Call only while atEnd is false, since the byte is read unchecked. The caller gets the
        // piece's first byte, which tells one separator from another.
        auto const at = m_at;
        auto const c = byteAt(at);
        byte = m_text[at];
        length = lineBreakLength(at);
        if (length) {
            m_at += length;
            return Piece::lineBreak;
        }
        length = 1;
        if (c == quote || (*m_separators)[c]) {
            m_at += length;
            return c == quote ? Piece::quote : Piece::separator;
        }
        // The first byte is taken whatever it is, so a 0xE2 that begins no line break still moves
        // the scan on. In "a€b" the run stops before the euro sign, and the next piece is "€b".
        while (at + length < m_text.size() && !mayBeSign(byteAt(at + length)))
            ++length;
        m_at += length;
        return Piece::other;
    }

private:
    unsigned char byteAt(std::size_t at) const { return static_cast<unsigned char>(m_text[at]); }

    // LF, VT, FF, CR (with the LF after it), NEL, LS and PS.
    std::size_t lineBreakLength(std::size_t at) const
    {
        auto const rest = m_text.substr(at);
        switch (byteAt(at)) {
        case '\n':
        case '\v':
        case '\f':
            return 1;
        case '\r':
            return rest.starts_with("\r\n") ? 2 : 1;
        case 0xC2:
            return rest.starts_with("\xC2\x85") ? 2 : 0;
        case 0xE2:
            return rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9") ? 3 : 0;
        default:
            return 0;
        }
    }

    // The first byte of every sign; none is a UTF-8 continuation byte.
    bool mayBeSign(unsigned char b) const { return b < 0x20 || b == quote || (*m_separators)[b] || b == 0xC2 || b == 0xE2; }

    std::string_view m_text;
    std::array<bool, 256> const* m_separators;
    std::size_t m_at = 0;
};

std::array<bool, 256> separatorTable(std::string_view separators)
{
    std::array<bool, 256> table {};
    for (char c : separators)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

bool endsWithLineBreak(std::string_view text)
{
    if (text.empty())
        return false;
    char const last = text.back();
    return last == '\n' || last == '\r' || last == '\v' || last == '\f' || text.ends_with("\xC2\x85") || text.ends_with("\xE2\x80\xA8")
        || text.ends_with("\xE2\x80\xA9");
}

// "-?(0|[1-9][0-9]{0,14})" then the fraction mark and 1 to 15 digits; the fraction optional only after a point.
bool isNumber(std::string_view cell, char mark, bool fractionRequired)
{
    if (cell.starts_with('-'))
        cell.remove_prefix(1);
    // find_first_not_of gives npos for a cell of digits alone, hence the min. With a comma as mark
    // "0,5" passes, while "007", "1,", ",5" and a whole part of 16 digits fail.
    auto const integerEnd = std::min(cell.size(), cell.find_first_not_of("0123456789"));
    auto const integer = cell.substr(0, integerEnd);
    if (integer.empty() || integer.size() > 15 || (integer.size() > 1 && integer.front() == '0'))
        return false;
    auto const rest = cell.substr(integerEnd);
    if (rest.empty())
        return !fractionRequired;
    if (rest.front() != mark)
        return false;
    auto const fraction = rest.substr(1);
    return !fraction.empty() && fraction.size() <= 15 && std::ranges::all_of(fraction, platform::isASCIIDigit);
}

}

bool CSVFormat::isPointNumber(std::string_view cell)
{
    return isNumber(cell, '.', false);
}

bool CSVFormat::isCommaNumber(std::string_view cell)
{
    return isNumber(cell, ',', true);
}

std::string CSVFormat::decode(std::string_view data)
{
    if (data.starts_with("\xEF\xBB\xBF"))
        data.remove_prefix(3);
    // UTF-8 must be tried first, because its bytes usually decode as Windows-1252 too: "é" would
    // come out as "Ã©".
    if (platform::isValidUTF8(data))
        return std::string(data);
    if (auto decoded = platform::decodingWindows1252(data))
        return std::move(*decoded);
    return platform::repairedUTF8(data);
}

std::vector<std::vector<std::string>> CSVFormat::parse(std::string_view text, char separator, OpenQuote openQuote)
{
    // A row is stored only when its line break is met, so a last line without one gets one. This
    // string holds the extended copy that the scanner's view points into, so it must live as long
    // as the scanner.
    std::string ended;
    if (!text.empty() && !endsWithLineBreak(text)) {
        ended.reserve(text.size() + 1);
        ended.append(text).push_back('\n');
        text = ended;
    }
    auto const separators = separatorTable(std::string_view(&separator, 1));
    Scanner scanner(text, separators);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool inQuotes = false;
    // True once the field has text or an opening quote. A quote outside quotes is then plain text,
    // so ab"c keeps it.
    bool started = false;
    std::size_t openedAt = 0;
    // Bytes of ordinary text are copied in runs.
    std::size_t runStart = 0;
    // The bytes from runStart to runEnd are text not yet copied into field. They must be flushed
    // before a quote is appended or the field is stored.
    std::size_t runEnd = 0;
    auto const flushRun = [&] {
        if (runEnd > runStart)
            field.append(text, runStart, runEnd - runStart);
    };
    for (;;) {
        if (scanner.atEnd()) {
            if (!inQuotes || openQuote == OpenQuote::dropped)
                break;
            // Nothing reaches the rows in quotes, so they stand as they were
            // at the opening quote: read on from there with it as text. The
            // quotes after it all came in pairs, so no field is left open again.
            field.clear();
            inQuotes = false;
            // The opening quote becomes the first byte of the run, and started stays true. The
            // text a,"b,c thus ends as three cells: a, then "b, then c.
            runStart = openedAt;
            runEnd = openedAt + 1;
            scanner.moveTo(runEnd);
            continue;
        }
        std::size_t length = 0;
        char byte = 0;
        auto const start = scanner.position();
        auto const piece = scanner.next(length, byte);
        // Inside quotes only another quote has a meaning; separators and line breaks there are
        // part of the field.
        if (piece == Piece::other || (inQuotes && piece != Piece::quote) || (!inQuotes && piece == Piece::quote && started)) {
            if (runEnd != start) {
                flushRun();
                runStart = start;
            }
            runEnd = start + length;
            started = true;
            continue;
        }
        flushRun();
        if (inQuotes) {
            // Two quotes in a row stand for one.
            auto const saved = scanner;
            std::size_t nextLength = 0;
            char nextByte = 0;
            if (!scanner.atEnd() && scanner.next(nextLength, nextByte) == Piece::quote) {
                field.push_back(quote);
            } else {
                // The look-ahead has already moved the scanner, so it is put back for the main
                // loop to handle that piece. Text after the closing quote joins the field: "a"b
                // gives ab.
                scanner = saved;
                inQuotes = false;
            }
        } else if (piece == Piece::quote) {
            inQuotes = true;
            started = true;
            openedAt = start;
        } else {
            row.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            field.clear();
            started = false;
            if (piece == Piece::lineBreak) {
                rows.push_back(std::move(row));
                row.clear();
            }
        }
        // flushRun leaves the bounds alone; without this reset the same bytes would be copied
        // again.
        runStart = runEnd = scanner.position();
    }
    // A blank line parses as a row with one empty cell. Such rows are dropped at the end only, so
    // those between filled rows keep their place.
    while (!rows.empty() && std::ranges::all_of(rows.back(), [](std::string const& cell) { return cell.empty(); }))
        rows.pop_back();
    return rows;
}

// A candidate fits when the leading rows, at most guessRows of them, all have the same width of
// two or more, and the widest fit wins. If none fits, the separators in a single line are counted
// instead.
char CSVFormat::guessSeparator(std::string_view text)
{
    auto const sample = platform::prefixCharacters(text, guessSample);
    // True when the sample may stop in the middle of a line. Its last row is then left out of the
    // comparison, unless it is the only one.
    bool const full = sample.size() < text.size() || platform::characterCount(sample) == guessSample;
    std::optional<std::pair<char, std::size_t>> best;
    for (char const candidate : candidates) {
        // A cut sample may end inside a quoted field that closes further on.
        auto rows = parse(sample, candidate, OpenQuote::dropped);
        if (full && rows.size() > 1)
            rows.pop_back();
        if (rows.empty())
            continue;
        auto const w = rows.front().size();
        auto const compared = std::min(rows.size(), guessRows);
        if (w < 2 || !std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(compared), [&](auto const& r) { return r.size() == w; }))
            continue;
        // The strict comparison leaves a tie with the earlier candidate, except that a decimal
        // comma moves it from ',' to ';'. The lines "a;1,5" and "b;2,5" are two cells wide either
        // way, and "1,5" settles it for ';'.
        if (!best || w > best->second)
            best = { candidate, w };
        else if (candidate == ';' && best->first == ',' && w == best->second && holdsDecimalComma(sample))
            best = { candidate, w };
    }
    if (best)
        return best->first;

    std::array<std::size_t, 3> counts {};
    auto const separators = separatorTable(",;\t");
    Scanner scanner(sample, separators);
    bool inQuotes = false;
    while (!scanner.atEnd()) {
        std::size_t length = 0;
        char byte = 0;
        auto const piece = scanner.next(length, byte);
        if (piece == Piece::quote) {
            // A doubled quote flips this twice, so it needs no case of its own.
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (piece == Piece::lineBreak) {
            // Lines without a separator outside quotes are passed over, so a plain title line at
            // the top does not end the count.
            if (counts[0] + counts[1] + counts[2] > 0)
                break;
        } else if (piece == Piece::separator) {
            ++counts[static_cast<std::size_t>(std::ranges::find(candidates, byte) - candidates.begin())];
        }
    }
    std::size_t chosen = 0;
    // Ties keep the earlier candidate, and with nothing counted the answer is a comma.
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] > counts[chosen])
            chosen = i;
    }
    return candidates[chosen];
}

SpreadsheetTable CSVFormat::read(std::string_view data, std::string_view fileExtension)
{
    auto const text = decode(data);
    char const separator = platform::lowercased(fileExtension) == "tsv" ? '\t' : guessSeparator(text);
    return { parse(text, separator) };
}

SpreadsheetTable CSVFormat::readForWorkbook(std::string_view data, std::string_view fileExtension)
{
    auto const text = decode(data);
    char const separator = platform::lowercased(fileExtension) == "tsv" ? '\t' : guessSeparator(text);
    SpreadsheetTable table { parse(text, separator) };
    // Only in a semicolon file is a comma within a cell taken as a decimal mark: "3,14" becomes
    // "3.14", while "1.234,5" is no comma number and stays. A cell that passes holds exactly one
    // comma.
    if (separator == ';') {
        for (auto& row : table.rows) {
            for (auto& cell : row) {
                if (isCommaNumber(cell))
                    std::replace(cell.begin(), cell.end(), ',', '.');
            }
        }
    }
    return table;
}

std::string CSVFormat::write(SpreadsheetTable const& table, std::string_view separator)
{
    // The byte order mark lets Excel recognise UTF-8; decode takes it off again.
    std::string out = "\xEF\xBB\xBF";
    for (auto const& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                out += separator;
            auto const& cell = row[i];
            // A space followed by a combining mark forms one character with it and does not count
            // as a leading space. The size check keeps scalarAt inside the cell.
            bool const startsWithSpace = cell.starts_with(' ')
                && !(cell.size() > 1 && platform::extendsPreviousCharacter(platform::scalarAt(cell, 1).scalar));
            // Every line break the reader knows is quoted, not only LF and
            // CR, so that no cell splits its row when read back.
            bool const quoted = (!separator.empty() && cell.find(separator) != std::string::npos) || cell.find_first_of("\"\n\r\v\f") != std::string::npos
                || cell.find("\xC2\x85") != std::string::npos || cell.find("\xE2\x80\xA8") != std::string::npos
                || cell.find("\xE2\x80\xA9") != std::string::npos || startsWithSpace || cell.ends_with(' ');
            if (!quoted) {
                out += cell;
                continue;
            }
            out += quote;
            // Quotes inside a cell are doubled, which parse undoes: a"b is written as "a""b".
            for (char c : cell) {
                if (c == quote)
                    out += quote;
                out += c;
            }
            out += quote;
        }
        out += "\r\n";
    }
    return out;
}

SpreadsheetTable CSVFormat::withDecimalCommas(SpreadsheetTable const& table)
{
    auto result = table;
    for (auto& row : result.rows) {
        for (auto& cell : row) {
            std::string_view body = cell;
            if (body.ends_with('%'))
                body.remove_suffix(1);
            // isPointNumber also accepts "12", where find would give npos as an index, so a point
            // is looked for first. "12.5%" becomes "12,5%", while "1.2.2024" stays as it is.
            if (body.find('.') != std::string_view::npos && isPointNumber(body))
                cell[cell.find('.')] = ',';
        }
    }
    return result;
}

std::string CSVFormat::separator(std::string_view localeIdentifier)
{
    // With a comma as both decimal mark and separator, write would have to quote each fraction
    // such as 1,5.
    return platform::decimalSeparator(localeIdentifier) == "," ? ";" : ",";
}

}
