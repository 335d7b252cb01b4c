#pragma once

#include "TavraKit/Morph/SpreadsheetTable.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// CSV and TSV files: the text's encoding and separator guessed, quoted
// fields, decimal commas. Nothing fails; odd input follows the parser.
namespace CSVFormat {

inline constexpr std::size_t guessSample = 20000;
inline constexpr std::size_t guessRows = 20;

// Tab-separated for the extension "tsv" in any case, else guessed.
SpreadsheetTable read(std::string_view data, std::string_view fileExtension);
// As read, and decimal commas become points when the file used semicolons.
SpreadsheetTable readForWorkbook(std::string_view data, std::string_view fileExtension);
// UTF-8 with a byte order mark, CR LF after every row; cells with the
// separator, a quote, any line break or a space at either end are quoted.
std::string write(SpreadsheetTable const& table, std::string_view separator);
// Decimal points become commas in number cells, percentages included.
SpreadsheetTable withDecimalCommas(SpreadsheetTable const& table);
// ";" where the locale writes decimal commas, else ",".
std::string separator(std::string_view localeIdentifier);

// UTF-8 (without a byte order mark), else Windows-1252, else UTF-8 repaired.
std::string decode(std::string_view data);
// What a quoted field still open at the end of the text becomes: its opening
// quote is text and reading goes on after it, or the field is dropped with
// its unfinished row.
enum class OpenQuote { asText, dropped };
// `separator` is one of ",", ";" and tab.
std::vector<std::vector<std::string>> parse(std::string_view text, char separator, OpenQuote openQuote = OpenQuote::asText);
char guessSeparator(std::string_view text);

// Whole cell, ASCII digits: "-?(0|[1-9][0-9]{0,14})(\.[0-9]{1,15})?".
bool isPointNumber(std::string_view cell);
// The same with a comma and a required fraction.
bool isCommaNumber(std::string_view cell);

}

}
