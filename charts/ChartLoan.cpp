#include "charts/ChartLoan.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "numeric/CombinedLoan.h"
#include "numeric/EventWords.h"
#include "numeric/Extended.h"
#include "numeric/LoanPlan.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "platform/RegionalSettings.h"

namespace jorvane::charts {

using numeric::AmountCents;
using numeric::CentsShown;
using numeric::CombinedLoan;
using numeric::Extended;
using numeric::LoanPlan;
using numeric::Schedule;
using numeric::ScheduleRow;

namespace {

ChartRow Shown(const ScheduleRow& r) {
  return {r.month, CentsShown(r.payment), CentsShown(r.interest), CentsShown(r.principal),
          CentsShown(r.remaining)};
}

ChartRow Shown(const numeric::CombinedRow& r) {
  return {r.month, r.payment, r.interest, r.principal, r.remaining};
}

// Rows from index `first` of a schedule, plan or combined loan (its
// FillRows), as the table shows them. Small blocks keep the scratch rows on
// the stack; a block is one forward pass from the checkpoint before it.
template <typename Row, std::size_t kBlock, typename Source>
void FillShown(const Source& source, std::int32_t first, std::span<ChartRow> out) {
  Row rows[kBlock];
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t n = std::min(kBlock, out.size() - done);
    source.FillRows(first + static_cast<std::int32_t>(done), std::span(rows, n));
    for (std::size_t i = 0; i < n; ++i) out[done + i] = Shown(rows[i]);
    done += n;
  }
}

// Rows of a schedule by their month numbers.
void FillFromSchedule(const Schedule& s, std::int32_t first, std::span<ChartRow> out) {
  FillShown<ScheduleRow, 256>(s, first - s.FirstMonth(), out);
}

bool Completed(const Schedule* s) { return s != nullptr && s->RowCount() == s->Months() && s->Months() >= 0; }

ChartLoan FromSchedule(std::shared_ptr<const Schedule> s) {
  ChartLoan loan;
  loan.lastMonth = s->FirstMonth() - 1 + s->Months();  // 1 + 2147483647 would not fit
  loan.runEnds = {loan.lastMonth};
  loan.principal = CentsShown(s->StartRemaining());
  loan.interest = CentsShown(s->Interest());
  loan.fill = [s = std::move(s)](std::int32_t first, std::span<ChartRow> out) {
    FillFromSchedule(*s, first, out);
  };
  return loan;
}

// The loan in yuan as a schedule holds it before its first month.
AmountCents LoanYuan(double loan) {
  return CentsShown(numeric::StoreDouble(Extended::FromInt(10000) * Extended(loan)));
}

// With the regional separator, as the plan's own table writes it.
QString EventText(const numeric::PlanEvent& e) {
  return QString::fromStdU16String(numeric::EventWords(e, platform::DecimalSeparator()));
}

// The plan's months, segment by segment.
ChartLoan FromPlan(std::shared_ptr<const LoanPlan> plan) {
  ChartLoan loan;
  loan.lastMonth = plan->RowCount();
  for (const numeric::PlanSegment& s : plan->Segments()) loan.runEnds.push_back(s.lastMonth);
  if (loan.runEnds.empty() || loan.runEnds.back() != loan.lastMonth) loan.runEnds.push_back(loan.lastMonth);
  loan.principal = LoanYuan(plan->Inputs().loan);
  loan.interest = CentsShown(plan->Results().interest);
  loan.fill = [plan = std::move(plan)](std::int32_t first, std::span<ChartRow> out) {
    FillShown<ScheduleRow, 256>(*plan, first - 1, out);
  };
  return loan;
}

}  // namespace

ChartRow ChartLoan::Row(std::int32_t month) const {
  ChartRow row;
  fill(month, std::span(&row, 1));
  return row;
}

ChartInput ScheduleChart(std::shared_ptr<const Schedule> schedule) {
  ChartInput input;
  if (!Completed(schedule.get()) || schedule->Months() == 0) return input;
  input.loan = FromSchedule(std::move(schedule));
  return input;
}

ChartInput PrepaymentChart(std::shared_ptr<const Schedule> schedule, std::int32_t month,
                           std::shared_ptr<const Schedule> newMonths, const QString& event) {
  ChartInput input;
  if (!Completed(schedule.get()) || !Completed(newMonths.get()) || schedule->FirstMonth() != 1) return input;
  if (month < 1 || month >= schedule->Months() || newMonths->FirstMonth() != month + 1)
    throw std::invalid_argument("prepayment chart: the new months do not follow the month");
  ChartLoan after;
  after.lastMonth = month + newMonths->Months();
  after.runEnds = {month};
  if (after.lastMonth > month) after.runEnds.push_back(after.lastMonth);
  after.principal = CentsShown(schedule->StartRemaining());
  after.interest = CentsShown(newMonths->Interest());
  after.fill = [schedule, newMonths, month](std::int32_t first, std::span<ChartRow> out) {
    // Months up to k are the panel's, the rest the new ones.
    const std::size_t own =
        first <= month ? std::min<std::size_t>(out.size(), static_cast<std::size_t>(month - first + 1)) : 0;
    if (own > 0) FillFromSchedule(*schedule, first, out.first(own));
    if (own < out.size())
      FillFromSchedule(*newMonths, first + static_cast<std::int32_t>(own), out.subspan(own));
  };
  input.savedInterest =
      CentsShown(numeric::StoreDouble(Extended(schedule->Interest()) - Extended(newMonths->Interest())));
  input.loan = std::move(after);
  input.before = FromSchedule(std::move(schedule));
  input.events.push_back({month, event});
  return input;
}

ChartInput PlanChart(std::shared_ptr<const LoanPlan> plan, std::shared_ptr<const Schedule> withoutEvents) {
  ChartInput input;
  if (!plan || plan->Segments().empty() || plan->RowCount() <= 0) return input;
  const numeric::LoanInputs& in = plan->Inputs();
  input.loan = FromPlan(plan);
  for (const numeric::PlanEvent& e : plan->Events())
    if (e.month <= plan->RowCount()) input.events.push_back({e.month, EventText(e)});
  if (plan->Events().empty()) return input;
  input.savedInterest = CentsShown(plan->Results().savedInterest);

  if (withoutEvents) {
    if (!Completed(withoutEvents.get()) || withoutEvents->Method() != in.method ||
        withoutEvents->Months() != in.months || withoutEvents->Loan() != in.loan ||
        withoutEvents->MonthlyRate() != numeric::MonthlyRateFor(in.rate) || withoutEvents->FirstMonth() != 1)
      throw std::invalid_argument("plan chart: the schedule is not the plan's loan without events");
    input.before = FromSchedule(std::move(withoutEvents));
    return input;
  }
  // The plan keeps the loan without events' totals alone: its months are run
  // once, when the charts first ask for them.
  struct Lazy {
    std::once_flag once;
    std::optional<Schedule> schedule;
  };
  auto lazy = std::make_shared<Lazy>();
  const numeric::LoanInputs prepared = in;
  ChartLoan before;
  before.lastMonth = in.months;
  before.runEnds = {in.months};
  before.principal = input.loan.principal;
  before.interest = CentsShown(plan->Original().interest);
  before.fill = [lazy, prepared](std::int32_t first, std::span<ChartRow> out) {
    std::call_once(lazy->once, [&] {
      Schedule s = Schedule::Prepare(prepared.method, prepared.months, prepared.loan, prepared.rate);
      s.Run();
      lazy->schedule.emplace(std::move(s));
    });
    FillFromSchedule(*lazy->schedule, first, out);
  };
  input.before = std::move(before);
  return input;
}

ChartInput CombinedChart(std::shared_ptr<const CombinedLoan> combined) {
  ChartInput input;
  if (!combined || combined->RowCount() <= 0) return input;
  ChartLoan& loan = input.loan;
  loan.lastMonth = combined->RowCount();
  bool events = false;
  for (const numeric::LoanPart part : {numeric::LoanPart::Fund, numeric::LoanPart::Commercial}) {
    const LoanPlan& plan = combined->Part(part);
    for (const numeric::PlanSegment& s : plan.Segments()) loan.runEnds.push_back(s.lastMonth);
    const QString name = part == numeric::LoanPart::Fund ? QStringLiteral("公积金") : QStringLiteral("商业");
    for (const numeric::PlanEvent& e : plan.Events()) {
      events = true;
      if (e.month <= plan.RowCount()) input.events.push_back({e.month, name + EventText(e)});
    }
  }
  std::sort(loan.runEnds.begin(), loan.runEnds.end());
  loan.runEnds.erase(std::unique(loan.runEnds.begin(), loan.runEnds.end()), loan.runEnds.end());
  std::stable_sort(input.events.begin(), input.events.end(),
                   [](const ChartEvent& a, const ChartEvent& b) { return a.month < b.month; });
  const numeric::CombinedResults results = combined->Results();
  loan.principal = LoanYuan(combined->Part(numeric::LoanPart::Fund).Inputs().loan) +
                   LoanYuan(combined->Part(numeric::LoanPart::Commercial).Inputs().loan);
  loan.interest = results.interest;
  if (events) input.savedInterest = results.savedInterest;
  loan.fill = [combined = std::move(combined)](std::int32_t first, std::span<ChartRow> out) {
    FillShown<numeric::CombinedRow, 128>(*combined, first - 1, out);
  };
  return input;
}

}  // namespace jorvane::charts
