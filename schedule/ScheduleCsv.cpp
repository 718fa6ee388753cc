#include "schedule/ScheduleCsv.h"

#include <algorithm>

#include "numeric/Utf8.h"

namespace jorvane::schedule {

namespace {

bool NeedsQuotes(std::u16string_view field) {
  return field.find_first_of(u",\"\r\n") != std::u16string_view::npos;
}

std::uint64_t FieldBytes(std::u16string_view field) {
  std::string encoded;
  AppendCsvField(encoded, field);
  return encoded.size();
}

// Decimal digits of all the numbers first..last (first >= 1).
std::uint64_t DigitCount(std::int64_t first, std::int64_t last) {
  std::uint64_t total = 0;
  std::int64_t low = 1;
  for (int digits = 1; digits <= 19 && low <= last; ++digits) {
    const std::int64_t high = digits == 19 ? last : std::min(last, low * 10 - 1);
    const std::int64_t from = std::max(first, low);
    if (from <= high) total += static_cast<std::uint64_t>(high - from + 1) * digits;
    if (digits < 19) low *= 10;
  }
  return total;
}

// The estimate of EstimateCsvBytes over samples of either row type.
template <typename Row>
std::uint64_t Estimate(std::int64_t firstMonth, std::int64_t rows, std::span<const Row> samples,
                       std::span<const std::u16string_view> captions) {
  const std::uint64_t head = CsvHead(captions).size();
  if (rows <= 0) return head;
  // Month numbers hold no comma or quote: their fields are their digits.
  const std::size_t columns = captions.size();
  std::uint64_t amounts = 0;
  for (std::size_t column = 1; column < columns; ++column) {
    std::uint64_t longest = 0;
    for (const Row& row : samples) longest = std::max(longest, FieldBytes(row[column].View()));
    amounts += longest;
  }
  const std::uint64_t perRow = amounts + (columns - 1) + 2;  // commas, CRLF
  return head + DigitCount(firstMonth, firstMonth + rows - 1) + static_cast<std::uint64_t>(rows) * perRow;
}

}  // namespace

void AppendCsvField(std::string& out, std::u16string_view field) {
  // Month numbers and amounts under a full stop: plain ASCII, copied as is.
  bool ascii = true;
  for (const char16_t c : field) {
    if (c >= 0x80 || c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    const std::size_t at = out.size();
    out.resize(at + field.size());
    for (std::size_t i = 0; i < field.size(); ++i) out[at + i] = static_cast<char>(field[i]);
    return;
  }
  if (!NeedsQuotes(field)) {
    numeric::AppendUtf8(out, field);
    return;
  }
  out.push_back('"');
  for (std::size_t start = 0;;) {
    const std::size_t quote = field.find(u'"', start);
    numeric::AppendUtf8(out, field.substr(start, quote == std::u16string_view::npos ? quote : quote - start));
    if (quote == std::u16string_view::npos) break;
    out.append("\"\"");
    start = quote + 1;
  }
  out.push_back('"');
}

void AppendCsvRecord(std::string& out, const RowTexts& row) { AppendCsvRecord(out, std::span(row)); }

void AppendCsvRecord(std::string& out, std::span<const CellText> row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendCsvField(out, row[i].View());
  }
  out.append("\r\n");
}

std::string CsvHead() { return CsvHead(kColumnCaptions); }

std::string CsvHead(std::span<const std::u16string_view> captions) {
  std::string out(kUtf8ByteOrderMark);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendCsvField(out, captions[i]);
  }
  out.append("\r\n");
  return out;
}

void AppendTabRecord(std::u16string& out, const RowTexts& row) { AppendTabRecord(out, std::span(row)); }

void AppendTabRecord(std::u16string& out, std::span<const CellText> row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out.push_back(u'\t');
    out.append(row[i].View());
  }
  out.append(u"\r\n");
}

std::u16string TabHead() { return TabHead(kColumnCaptions); }

std::u16string TabHead(std::span<const std::u16string_view> captions) {
  std::u16string out;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (i > 0) out.push_back(u'\t');
    out.append(captions[i]);
  }
  out.append(u"\r\n");
  return out;
}

std::uint64_t EstimateCsvBytes(std::int64_t firstMonth, std::int64_t rows,
                               std::span<const RowTexts> samples) {
  return Estimate(firstMonth, rows, samples, kColumnCaptions);
}

std::uint64_t EstimateCsvBytes(std::int64_t firstMonth, std::int64_t rows, std::span<const RowCells> samples,
                               std::span<const std::u16string_view> captions) {
  return Estimate(firstMonth, rows, samples, captions);
}

}  // namespace jorvane::schedule
