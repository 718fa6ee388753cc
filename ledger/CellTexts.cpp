#include "ledger/CellTexts.h"

#include <cstdio>

namespace jorvane::ledger {

std::string CentsText(Cents cents) {
  char text[32];
  const bool negative = cents < 0;
  // Magnitude in unsigned arithmetic: INT64_MIN has no positive twin.
  const unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
  return text;
}

std::string RateText(Rate rate) {
  const std::int64_t t = rate.tenThousandths;
  const bool negative = t < 0;
  const unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%04llu", negative ? "-" : "", magnitude / 10000,
                magnitude % 10000);
  std::string s = text;
  // At least two decimals, at most four.
  while (s.back() == '0' && s.size() - s.find('.') - 1 > 2) s.pop_back();
  return s;
}

std::string RatesText(std::span<const Rate> rates) {
  std::string s;
  for (const Rate r : rates) {
    if (!s.empty()) s += '/';
    s += RateText(r);
  }
  return s;
}

const char* KindText(PartKind kind) { return kind == PartKind::Fund ? "公积金" : "商业"; }

std::vector<std::string> LedgerHeader(bool combined) {
  std::vector<std::string> header;
  if (combined) header.push_back("部分");
  for (const char* c : {"期次", "日期", "偿还本息", "偿还利息", "偿还本金", "剩余本金", "年利率", "说明"}) {
    header.push_back(c);
  }
  return header;
}

std::vector<std::string> LedgerCells(const LoanLedger& ledger, LoanLedger::Place place) {
  const PartLedger& part = ledger.parts[place.part];
  const Row& row = part.rows[place.row];
  std::vector<std::string> cells;
  cells.reserve(9);
  if (ledger.parts.size() == 2) cells.push_back(KindText(part.kind));
  cells.push_back(row.IsPrepayment() ? std::string() : std::to_string(row.period));
  cells.push_back(row.date.Text());
  cells.push_back(CentsText(row.payment));
  cells.push_back(CentsText(row.interest));
  cells.push_back(CentsText(row.principal));
  cells.push_back(CentsText(row.balance));
  cells.push_back(RatesText(part.RatesOf(row)));
  cells.push_back(row.IsPrepayment() ? "提前还款" : "");
  return cells;
}

}  // namespace jorvane::ledger
