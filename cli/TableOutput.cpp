#include "cli/TableOutput.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cli/OutputTexts.h"
#include "numeric/EventWords.h"
#include "numeric/NumberText.h"

namespace jorvane::cli {
namespace {

using numeric::AmountCents;
using numeric::LoanPlan;
using numeric::RepaymentMethod;

std::string Amount(double v) { return Ascii(numeric::AmountText(v, u'.')); }
std::string Amount(const AmountCents& c) { return Ascii(numeric::AmountText(c, u'.')); }
std::string Normal(double v) { return Ascii(numeric::NormalForm(v, u'.')); }

std::string Right(const std::string& text, std::size_t width) {
  const std::size_t w = TerminalColumns(text);
  return std::string(w < width ? width - w : 0, ' ') + text;
}

const char* PaymentCaption(RepaymentMethod m) {
  return m == RepaymentMethod::EqualInstallment ? "每期月供" : "首月月供";
}

std::string Inputs(const LoanPlan& plan) {
  const numeric::LoanInputs& in = plan.Inputs();
  std::string s = "贷款 " + Normal(in.loan) + " 万元，" + std::to_string(in.months) + " 期，年利率 " +
                  Normal(in.rate) + "%";
  for (const numeric::PlanEvent& e : plan.Events()) s += "；" + Words(numeric::EventWords(e, u'.'));
  return s;
}

// The segments, one a line; a part of a combined loan also says its pay-off
// (a plan's own is in its summary line).
std::string Segments(const LoanPlan& plan, const std::string& indent, bool payoff) {
  std::string s;
  for (const numeric::PlanSegment& seg : plan.Segments()) {
    const std::string months = seg.firstMonth == seg.lastMonth
                                   ? std::to_string(seg.firstMonth)
                                   : std::to_string(seg.firstMonth) + "–" + std::to_string(seg.lastMonth);
    s += indent + "第 " + months + " 期：年利率 " + Normal(seg.annualRate) + "%，" +
         PaymentCaption(plan.Method()) + " " + Amount(seg.payment) + "\n";
  }
  if (const std::optional<std::int32_t> month = plan.Results().payoffMonth; payoff && month) {
    s += indent + "第 " + std::to_string(*month) + " 期后一次还清\n";
  }
  return s;
}

// The summary lines of one loan (figures in texts), shared by both kinds.
struct Summary {
  std::string last, payment, interest, total, decline;                  // without events
  std::string planLast, saved, planInterest, savedInterest, planTotal;  // the plan
  std::optional<std::int32_t> payoff;
};

std::string SummaryLines(const Summary& s, RepaymentMethod method) {
  std::string out = "原计划    最后一期 " + s.last + "，" + PaymentCaption(method) + " " + s.payment +
                    "，利息总额 " + s.interest + "，还款总额 " + s.total;
  if (method == RepaymentMethod::EqualPrincipal) out += "，每月递减 " + s.decline;
  out += "\n调整后    最后一期 " + s.planLast + "，减少期数 " + s.saved + "，利息总额 " + s.planInterest +
         "，节省利息 " + s.savedInterest + "，还款总额 " + s.planTotal;
  if (s.payoff) out += "（第 " + std::to_string(*s.payoff) + " 期后一次还清）";
  return out + "\n";
}

Summary SummaryOf(const LoanPlan& plan) {
  const numeric::LoanFigures o = plan.Original();
  const numeric::PlanResults r = plan.Results();
  return {std::to_string(o.lastMonth),
          Amount(o.payment),
          Amount(o.interest),
          Amount(o.total),
          Amount(o.decline),
          std::to_string(r.lastMonth),
          std::to_string(r.savedMonths),
          Amount(r.interest),
          Amount(r.savedInterest),
          Amount(r.total),
          r.payoffMonth};
}

// The widest an amount of the loan can show: its principal or a segment's
// first payment (remaining principals and payments only fall from there).
std::size_t AmountWidth(const LoanPlan& plan) {
  std::size_t w = Amount(plan.Inputs().loan * 10000).size() + 1;
  for (const numeric::PlanSegment& s : plan.Segments()) w = std::max(w, Amount(s.payment).size() + 1);
  return w;
}

void Header(OutputBuffer& out, const std::vector<std::string>& captions, std::size_t monthWidth,
            std::size_t amountWidth) {
  out.Put(Right(captions[0], monthWidth));
  for (std::size_t i = 1; i < captions.size(); ++i) out.Put("  " + Right(captions[i], amountWidth));
  out.Put('\n');
}

// A combined month's six amounts, in the columns' order.
std::array<const AmountCents*, 6> Amounts(const numeric::CombinedRow& c) {
  return {&c.payment, &c.interest, &c.principal, &c.remaining, &c.fundPayment, &c.commercialPayment};
}

// Each column of a combined loan as wide as its own widest amount or its
// caption, from a first pass over the months (their amounts, not their
// lines: a table of 10^6 months takes 0.66 s where one pass took 0.41):
// columns that all took the widest amount's width would not fit 80 columns
// for a loan of 10^8 yuan.
std::array<std::size_t, 6> CombinedWidths(const numeric::CombinedLoan& loan,
                                          const std::array<const char*, 6>& captions) {
  std::array<std::size_t, 6> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = TerminalColumns(captions[i]);
  std::vector<numeric::CombinedRow> rows(kBlock);
  char16_t text[numeric::kAmountTextMax];
  for (std::int32_t first = 0; first < loan.RowCount(); first += kBlock) {
    const std::int32_t count = std::min(kBlock, loan.RowCount() - first);
    loan.FillRows(first, std::span(rows.data(), static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i) {
      const auto amounts = Amounts(rows[static_cast<std::size_t>(i)]);
      for (std::size_t j = 0; j < amounts.size(); ++j) {
        widths[j] = std::max(widths[j], numeric::WriteAmountText(*amounts[j], u'.', text));
      }
    }
  }
  return widths;
}

void Cell(OutputBuffer& out, const std::string& text, std::size_t width) {
  out.Put("  ");
  out.Put(Right(text, width));
}

}  // namespace

void WriteTable(const LoanPlan& plan, OutputBuffer& out) {
  const std::string summary = SummaryLines(SummaryOf(plan), plan.Method());
  out.Put(std::string(MethodName(plan.Method())) + "  " + Inputs(plan) + "\n" + summary +
          Segments(plan, "  ", false) + "\n");
  const std::size_t monthWidth = std::max<std::size_t>(4, std::to_string(plan.RowCount()).size());
  const std::size_t width = std::max<std::size_t>(8, AmountWidth(plan));
  Header(out, {"期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"}, monthWidth, width);
  std::vector<numeric::ScheduleRow> rows(kBlock);
  for (std::int32_t first = 0; first < plan.RowCount(); first += kBlock) {
    const std::int32_t count = std::min(kBlock, plan.RowCount() - first);
    plan.FillRows(first, std::span(rows.data(), static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i) {
      const numeric::ScheduleRow& r = rows[static_cast<std::size_t>(i)];
      out.Put(Right(std::to_string(r.month), monthWidth));
      for (const double v : {r.payment, r.interest, r.principal, r.remaining}) Cell(out, Amount(v), width);
      out.Put('\n');
    }
  }
}

void WriteTable(const numeric::CombinedLoan& loan, OutputBuffer& out) {
  const LoanPlan& fund = loan.Part(numeric::LoanPart::Fund);
  const LoanPlan& commercial = loan.Part(numeric::LoanPart::Commercial);
  const numeric::CombinedFigures o = loan.Original();
  const numeric::CombinedResults r = loan.Results();
  const Summary combined{std::to_string(o.lastMonth),
                         Amount(o.payment),
                         Amount(o.interest),
                         Amount(o.total),
                         Amount(o.decline),
                         std::to_string(r.lastMonth),
                         std::to_string(r.savedMonths),
                         Amount(r.interest),
                         Amount(r.savedInterest),
                         Amount(r.total),
                         r.payoffMonth};
  std::string head = std::string(MethodName(fund.Method())) + "  组合贷款\n公积金贷款  " + Inputs(fund) +
                     "\n商业贷款    " + Inputs(commercial) + "\n" + SummaryLines(combined, fund.Method());
  head +=
      "公积金贷款\n" + Segments(fund, "  ", true) + "商业贷款\n" + Segments(commercial, "  ", true) + "\n";
  out.Put(head);
  const std::size_t monthWidth = std::max<std::size_t>(4, std::to_string(loan.RowCount()).size());
  // The parts' payments under shorter captions than the CSV's
  // (公积金偿还本息, 商业偿还本息), so that the table fits a terminal.
  const std::array<const char*, 6> captions = {"偿还本息", "偿还利息",   "偿还本金",
                                               "剩余本金", "公积金本息", "商业本息"};
  const std::array<std::size_t, 6> widths = CombinedWidths(loan, captions);
  out.Put(Right("期次", monthWidth));
  for (std::size_t j = 0; j < captions.size(); ++j) Cell(out, captions[j], widths[j]);
  out.Put('\n');
  std::vector<numeric::CombinedRow> rows(kBlock);
  for (std::int32_t first = 0; first < loan.RowCount(); first += kBlock) {
    const std::int32_t count = std::min(kBlock, loan.RowCount() - first);
    loan.FillRows(first, std::span(rows.data(), static_cast<std::size_t>(count)));
    for (std::int32_t i = 0; i < count; ++i) {
      const numeric::CombinedRow& c = rows[static_cast<std::size_t>(i)];
      out.Put(Right(std::to_string(c.month), monthWidth));
      const auto amounts = Amounts(c);
      for (std::size_t j = 0; j < amounts.size(); ++j) Cell(out, Amount(*amounts[j]), widths[j]);
      out.Put('\n');
    }
  }
}

}  // namespace jorvane::cli
