#pragma once
// The schedule as text for other programs: CSV records for a file and
// tab-separated lines for the clipboard. Pure functions of the row texts, no
// Qt and no files. A row of any table (RowTexts' five cells, a combined
// month's seven) goes as its span of cells under its own captions.
//
// CSV as spreadsheets read it: UTF-8 with a byte-order mark (without it,
// spreadsheet programs on Chinese systems take the file for the local code
// page), CRLF line ends, a header record of the captions, and a field quoted
// only when it holds a comma, a quote or a line break (a comma decimal
// separator makes every amount such a field).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "schedule/RowTexts.h"

namespace jorvane::schedule {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends one field, quoted where it needs it, in UTF-8.
void AppendCsvField(std::string& out, std::u16string_view field);
// Appends the five fields of a row and CRLF.
void AppendCsvRecord(std::string& out, const RowTexts& row);
// Appends a row's fields, however many, and CRLF.
void AppendCsvRecord(std::string& out, std::span<const CellText> row);
// The byte-order mark and the header record of the schedule's captions, or
// of `captions`.
std::string CsvHead();
std::string CsvHead(std::span<const std::u16string_view> captions);

// Appends a row's cells separated by tabs, and CRLF (cells hold no tabs).
void AppendTabRecord(std::u16string& out, const RowTexts& row);
void AppendTabRecord(std::u16string& out, std::span<const CellText> row);
// The captions as a tab-separated line with CRLF.
std::u16string TabHead();
std::u16string TabHead(std::span<const std::u16string_view> captions);

// The size of the CSV file of `rows` rows numbered from `firstMonth` on, for
// the space check before writing: the head and the month numbers exactly,
// every amount field as long as the longest of the `samples` rows (the amounts
// of a schedule rise or fall steadily, so rows taken across it bound them).
std::uint64_t EstimateCsvBytes(std::int64_t firstMonth, std::int64_t rows, std::span<const RowTexts> samples);
// The same for rows of any table: each sample's first captions.size() cells.
std::uint64_t EstimateCsvBytes(std::int64_t firstMonth, std::int64_t rows, std::span<const RowCells> samples,
                               std::span<const std::u16string_view> captions);

}  // namespace jorvane::schedule
