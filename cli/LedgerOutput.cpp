#include "cli/LedgerOutput.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "cli/OutputTexts.h"
#include "ledger/CellTexts.h"
#include "numeric/MathErrors.h"

namespace jorvane::cli {
namespace {

using ledger::Cents;
using ledger::CentsText;
using ledger::LoanLedger;
using ledger::PartLedger;

Cents Sum(Cents a, Cents b) {
  Cents s = 0;
  if (__builtin_add_overflow(a, b, &s)) throw numeric::EOverflow();
  return s;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Joined(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i == 0 ? "" : ",") + cells[i];
  return line;
}

std::string Padding(const std::string& text, std::size_t width) {
  const std::size_t w = TerminalColumns(text);
  return std::string(w < width ? width - w : 0, ' ');
}

// Where a part stands on the loan's as-of date, in JSON.
std::string AsOfJson(const PartLedger& part, ledger::Date date) {
  const ledger::StandingOn on = part.On(date);
  return JsonObject({{"date", Quoted(on.date.Text())},
                     {"paid_periods", std::to_string(on.paidPeriods)},
                     {"paid_principal", Quoted(CentsText(on.paidPrincipal))},
                     {"paid_interest", Quoted(CentsText(on.paidInterest))},
                     {"balance", Quoted(CentsText(on.balance))},
                     {"next_due", on.nextDue ? Quoted(on.nextDue->Text()) : "null"},
                     {"next_payment", on.nextPayment ? Quoted(CentsText(*on.nextPayment)) : "null"}},
                    6);
}

const char* MethodText(ledger::Method m) {
  return m == ledger::Method::EqualInstallment ? "等额本息" : "等额本金";
}
const char* ModeText(ledger::RateMode m) { return m == ledger::RateMode::Split ? "分段计息" : "次期生效"; }

// A caption padded to the summary's first column.
std::string Lead(const std::string& caption) { return caption + Padding(caption, 10); }

}  // namespace

void CheckLedgerFigures(const LoanLedger& ledger) {
  for (const PartLedger& p : ledger.parts) Sum(p.interest, p.principal);
  ledger.Interest();
  ledger.Total();
}

std::string LedgerCsv(const LoanLedger& ledger) {
  std::string text = Joined(ledger::LedgerHeader(ledger.parts.size() > 1)) + "\n";
  for (const LoanLedger::Place place : ledger.Merged())
    text += Joined(ledger::LedgerCells(ledger, place)) + "\n";
  return text;
}

std::string LedgerJson(const ledger::Loan& loan, const LoanLedger& ledger) {
  std::string parts = "[";
  for (std::size_t i = 0; i < ledger.parts.size(); ++i) {
    const PartLedger& p = ledger.parts[i];
    JsonMembers members = {{"kind", Quoted(ledger::KindText(p.kind))},
                           {"periods", std::to_string(p.periods)},
                           {"last_due", Quoted(p.lastDue.Text())},
                           {"first_payment", Quoted(CentsText(p.firstPayment))},
                           {"interest", Quoted(CentsText(p.interest))},
                           {"principal", Quoted(CentsText(p.principal))},
                           {"total", Quoted(CentsText(Sum(p.interest, p.principal)))},
                           {"saved_interest", Quoted(CentsText(p.savedInterest))}};
    if (loan.asOf) members.emplace_back("as_of", AsOfJson(p, *loan.asOf));
    parts += (i == 0 ? "\n    " : ",\n    ") + JsonObject(members, 4);
  }
  parts += "\n  ]";
  return JsonObject({{"parts", parts},
                     {"interest", Quoted(CentsText(ledger.Interest()))},
                     {"total", Quoted(CentsText(ledger.Total()))}},
                    0) +
         "\n";
}

std::string LedgerTable(const ledger::Loan& loan, const LoanLedger& ledger) {
  std::string text = std::string(MethodText(loan.method)) + "  " + ModeText(loan.mode) + "  放款日 " +
                     loan.start.Text() + "\n";
  const std::string indent = Lead("");
  for (const PartLedger& p : ledger.parts) {
    text += Lead(ledger::KindText(p.kind)) + std::to_string(p.periods) + " 期，最后一期 " + p.lastDue.Text() +
            "，首期还款 " + CentsText(p.firstPayment) + "\n";
    text += indent + "利息总额 " + CentsText(p.interest) + "，还款总额 " +
            CentsText(Sum(p.interest, p.principal)) + "，节省利息 " + CentsText(p.savedInterest) + "\n";
    if (loan.asOf) {
      const ledger::StandingOn on = p.On(*loan.asOf);
      text += indent + "截至 " + on.date.Text() + " 已还 " + std::to_string(on.paidPeriods) + " 期，本金 " +
              CentsText(on.paidPrincipal) + "，利息 " + CentsText(on.paidInterest) + "，剩余本金 " +
              CentsText(on.balance) + "\n";
      text += indent +
              (on.nextDue && on.nextPayment
                   ? "下一期 " + on.nextDue->Text() + " 应还 " + CentsText(*on.nextPayment)
                   : std::string("其后无到期")) +
              "\n";
    }
  }
  if (ledger.parts.size() > 1) {
    text += Lead("合计") + "利息总额 " + CentsText(ledger.Interest()) + "，还款总额 " +
            CentsText(ledger.Total()) + "\n";
  }
  text += "\n";

  // Each column as wide as its widest cell: the text columns (部分 and 说明)
  // to the left, the others to the right; the last one unpadded.
  const bool combined = ledger.parts.size() > 1;
  std::vector<std::vector<std::string>> lines = {ledger::LedgerHeader(combined)};
  for (const LoanLedger::Place place : ledger.Merged()) lines.push_back(ledger::LedgerCells(ledger, place));
  std::vector<std::size_t> widths(lines.front().size(), 0);
  for (const auto& cells : lines) {
    for (std::size_t j = 0; j < cells.size() && j < widths.size(); ++j) {
      widths[j] = std::max(widths[j], TerminalColumns(cells[j]));
    }
  }
  for (const auto& cells : lines) {
    std::string line;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const bool last = j + 1 == cells.size();
      const bool left = last || (combined && j == 0);
      if (j > 0) line += "  ";
      if (!left) line += Padding(cells[j], widths[j]);
      line += cells[j];
      if (left && !last) line += Padding(cells[j], widths[j]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

}  // namespace jorvane::cli
