// Speed and memory of the dated ledger (ledger/Ledger.h Post), with the
// month-number plan of the same loan from the same run for comparison.
//
//   BM_Ledger360     100 万元 over 360 months from 2021-12-15, 等额本息 or
//                    等额本金, LPR over 5 years less 20 bp repriced every
//                    1 January: 30 repricing dates (2022-01-01 .. 2051-01-01),
//                    29 of them a new rate (December 2021's LPR is the
//                    start's; the loan's own LPR months give every December
//                    from 2025 on a new value), each splitting its January
//                    period; 10 events (three prepayments of each choice, four
//                    spread changes); posted with its totals and the interest
//                    its prepayments save (target: under 100 us); beside it
//   BM_Plan360       the month-number plan (numeric/LoanPlan.h) of the same
//                    loan: the same amount, months and first rate, the
//                    ledger's rate at each period's start as a new rate after
//                    the month before, its prepayments after their periods;
//                    run with its results and the loan's figures, as
//                    bench_plan's BM_Plan360
//   BM_LedgerLongest the longest ledger the dates allow: from 2027-01-15 to
//                    the last due date 9999-12-15, 95,675 periods, ten events
//                    of the same kinds (the prepayments 减少 only); flat=1 with
//                    the built-in table's last LPR holding (its repricings
//                    change nothing), flat=0 with a new LPR every December
//                    (7,972 repricings, each a split period and a new
//                    installment): the time, the rows' and rates' bytes, and
//                    the peak memory the posting added (a measure of its own
//                    only when the benchmark runs alone in its process: the
//                    heap keeps what an earlier one freed)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "ledger/Ledger.h"
#include "numeric/LoanPlan.h"

namespace ledger = jorvane::ledger;
namespace numeric = jorvane::numeric;

namespace {

using jorvane::bench::PeakKiB;
using jorvane::bench::ResetPeakKiB;

ledger::Date At(int year, int month, int day) { return *ledger::Date::Make(year, month, day); }

// An LPR month past the built-in table: 3.50 % give or take up to 10 bp over
// 5 years (3.00 % give or take for 1 year), a new value every year.
ledger::LprLine December(int year) {
  const std::int64_t step = (year % 5 - 2) * 500;  // -10 .. +10 bp
  return {year, 12, ledger::Rate{30000 + step}, ledger::Rate{35000 + step}};
}

// 100 万元 from `start` over `months`, LPR over 5 years less 20 bp repriced
// every 1 January, and ten events over its first `span` years: six
// prepayments on due dates and four spread changes between them. The
// prepayments take both choices, the shortening ones small, so that the loan
// still reaches its last repricings; `reduceOnly` makes them all 减少 (a
// shortening one ends a loan of thousands of years within decades).
ledger::Loan DatedLoan(ledger::Method method, ledger::Date start, std::int32_t months, int span,
                       bool reduceOnly, bool newLprEveryYear) {
  ledger::Loan loan;
  loan.method = method;
  loan.start = start;
  ledger::Part part;
  part.loan = 100'000'000;
  part.months = months;
  part.rate.kind = ledger::RateKind::Lpr;
  part.rate.spreadBp = -20;
  const int y = start.Year();
  const auto year = [&](int k) { return y + k * span / 20; };
  using Choice = ledger::PrepayChoice;
  const Choice shorten = reduceOnly ? Choice::Reduce : Choice::Shorten;
  // 0.5 万元 (1 万元 when 减少: the interim floating-point installment falls a
  // cent short of the interest on the longest loan with 0.5 万元).
  const ledger::Cents small = reduceOnly ? 1'000'000 : 500'000;
  part.events = {
      ledger::Event::Spread(At(year(1), 9, 25), -60),
      ledger::Event::Prepay(At(year(2), 6, 15), small, shorten),
      ledger::Event::Prepay(At(year(4), 3, 15), 10'000'000, Choice::Reduce),
      ledger::Event::Spread(At(year(5), 5, 1), -45),
      ledger::Event::Prepay(At(year(7), 6, 15), 10'000'000, Choice::Reduce),
      ledger::Event::Prepay(At(year(9), 9, 15), small, shorten),
      ledger::Event::Spread(At(year(11), 7, 1), -30),
      ledger::Event::Prepay(At(year(13), 12, 15), small, shorten),
      ledger::Event::Prepay(At(year(15), 3, 15), 5'000'000, Choice::Reduce),
      ledger::Event::Spread(At(year(17), 10, 10), -50),
  };
  loan.parts.push_back(part);
  if (newLprEveryYear) {
    for (int d = 2025; d + 1 < y + months / 12 + 2 && d < 9999; ++d) loan.lpr.push_back(December(d));
  }
  return loan;
}

// From 2021-12-15: the 30 repricings from 2022-01-01 to 2051-01-01 fall
// inside periods 1 to 349.
ledger::Loan Loan360(ledger::Method method) {
  return DatedLoan(method, At(2021, 12, 15), 360, 20, /*reduceOnly=*/false, /*newLprEveryYear=*/true);
}

// The same loan in month numbers, its rates and prepayments read off the
// posted ledger: a period starting at another rate than the one before is a
// new rate after the month before; a prepayment after period k is one after
// month k.
numeric::LoanInputs PlanOf(const ledger::Loan& loan, const ledger::LoanLedger& posted) {
  const ledger::Part& terms = loan.parts.front();
  const ledger::PartLedger& part = posted.parts.front();
  const auto percent = [](ledger::Rate r) { return static_cast<double>(r.tenThousandths) / 10000; };
  numeric::LoanInputs in;
  in.method = loan.method == ledger::Method::EqualInstallment ? numeric::RepaymentMethod::EqualInstallment
                                                              : numeric::RepaymentMethod::EqualPrincipal;
  in.months = terms.months;
  in.loan = static_cast<double>(terms.loan) / 1'000'000;
  // The event after month k, made when first needed.
  const auto after = [&in](std::int32_t k) -> numeric::PlanEvent& {
    if (in.events.empty() || in.events.back().month != k) in.events.push_back({k, {}, {}});
    return in.events.back();
  };
  std::int32_t period = 0;
  ledger::Rate current{};
  for (const ledger::Row& row : part.rows) {
    if (row.IsPrepayment()) {
      numeric::PrepayChoice choice = numeric::PrepayChoice::ShortenTerm;
      for (const ledger::Event& e : terms.events) {
        if (e.kind == ledger::Event::Kind::Prepay && e.date == row.date &&
            e.choice == ledger::PrepayChoice::Reduce) {
          choice = numeric::PrepayChoice::LowerPayment;
        }
      }
      after(period).prepayment =
          numeric::PlanPrepayment{static_cast<double>(row.principal) / 1'000'000, choice};
      continue;
    }
    const ledger::Rate atStart = part.RatesOf(row).front();
    if (row.period == 1) {
      in.rate = percent(atStart);
    } else if (atStart != current) {
      after(row.period - 1).rate = percent(atStart);
    }
    current = atStart;
    period = row.period;
  }
  return in;
}

// What a benchmark's loan came to, so that a wrong loan shows in its output.
void Count(benchmark::State& state, const ledger::LoanLedger& posted) {
  const ledger::PartLedger& part = posted.parts.front();
  std::int64_t splits = 0;
  std::int64_t prepayments = 0;
  for (const ledger::Row& row : part.rows) {
    splits += row.rateCount > 1 ? 1 : 0;
    prepayments += row.IsPrepayment() ? 1 : 0;
  }
  state.counters["periods"] = static_cast<double>(part.periods);
  state.counters["split_periods"] = static_cast<double>(splits);
  state.counters["prepayments"] = static_cast<double>(prepayments);
  state.counters["interest_yuan"] = static_cast<double>(part.interest) / 100;
  state.counters["saved_yuan"] = static_cast<double>(part.savedInterest) / 100;
}

// The loan posted, or the benchmark skipped with the refusal's message (a
// loan the engine refuses has no figure to give).
std::optional<ledger::LoanLedger> Posted(benchmark::State& state, const ledger::Loan& loan) {
  try {
    return ledger::Post(loan);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return std::nullopt;
  }
}

void BM_Ledger360(benchmark::State& state) {
  const ledger::Loan loan = Loan360(static_cast<ledger::Method>(state.range(0)));
  const auto counted = Posted(state, loan);
  if (!counted) return;
  for (auto _ : state) {
    ledger::LoanLedger posted = ledger::Post(loan);
    benchmark::DoNotOptimize(posted.Total());
    benchmark::DoNotOptimize(posted.Interest());
    benchmark::ClobberMemory();
  }
  Count(state, *counted);
}

void BM_Plan360(benchmark::State& state) {
  const ledger::Loan loan = Loan360(static_cast<ledger::Method>(state.range(0)));
  const auto posted = Posted(state, loan);
  if (!posted) return;
  const numeric::LoanInputs inputs = PlanOf(loan, *posted);
  std::int32_t last = 0;
  for (auto _ : state) {
    numeric::LoanPlan plan(inputs);
    benchmark::DoNotOptimize(plan.Run());
    benchmark::DoNotOptimize(plan.Results());
    benchmark::DoNotOptimize(plan.Original());
    last = plan.RowCount();
  }
  state.counters["last_month"] = last;
  state.counters["events"] = static_cast<double>(inputs.events.size());
}

// 2027-01-15 + 95,675 months is 9999-12-15, the last due date the dates allow.
constexpr std::int32_t kLongestMonths = (9999 - 2027) * 12 + 11;

void BM_LedgerLongest(benchmark::State& state) {
  const bool flat = state.range(0) != 0;
  const ledger::Loan loan = DatedLoan(ledger::Method::EqualInstallment, At(2027, 1, 15), kLongestMonths, 7900,
                                      /*reduceOnly=*/true, !flat);
  for (auto _ : state) {
    const long before = ResetPeakKiB();
    const auto posted = Posted(state, loan);
    if (!posted) break;
    benchmark::DoNotOptimize(posted->Total());
    const long peak = PeakKiB();
    state.PauseTiming();
    const ledger::PartLedger& part = posted->parts.front();
    const auto rows = part.rows.capacity() * sizeof(ledger::Row);
    const auto rates = part.rates.capacity() * sizeof(ledger::Rate);
    state.counters["rows_MiB"] = static_cast<double>(rows) / (1 << 20);
    state.counters["rates_MiB"] = static_cast<double>(rates) / (1 << 20);
    state.counters["peak_extra_MiB"] = static_cast<double>(peak - before) / 1024;
    state.counters["last_due_year"] = part.lastDue.Year();
    Count(state, *posted);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Ledger360)->Arg(0)->Arg(1)->ArgName("method")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plan360)->Arg(0)->Arg(1)->ArgName("method")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LedgerLongest)->Arg(1)->Arg(0)->ArgName("flat")->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
