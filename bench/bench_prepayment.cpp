// Speed and memory of the prepayment.
//
//   BM_Prepay360        a 360-month loan, 20 万元 paid after month 60: the
//                       plan (R_k, sum_k, the search for m'), the new months'
//                       pass and the result fields; both methods, both
//                       choices (target: < 1 ms)
//   BM_SearchLongest    the plan alone after the middle month of the longest
//                       schedules, whose pass is made once outside the timing:
//                       2147483647 months of equal principal, and 10^9 months
//                       of equal installments (at 0.01 %: a longer term's power
//                       leaves the extended range at any rate the field takes);
//                       reports the probes' bound, 1 + ceil(log2 m)
//                       (target: < 50 ms)
//   BM_LongestPair      the longest schedule and the longest continuation of
//                       it (prepaying 0.01 万元 after month 1, lower payment),
//                       both run; reports their checkpoint memory and the peak
//                       memory added (target: < 64 MiB together)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <cstdint>

#include "numeric/Prepayment.h"
#include "numeric/Schedule.h"

using jorvane::numeric::PrepayChoice;
using jorvane::numeric::Prepayment;
using jorvane::numeric::PrepaymentResults;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

Schedule Ran(RepaymentMethod method, std::int32_t months, double loan, double rate) {
  Schedule s = Schedule::Prepare(method, months, loan, rate);
  s.Run();
  return s;
}

void BM_Prepay360(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  const auto choice = static_cast<PrepayChoice>(state.range(1));
  const Schedule s = Ran(method, 360, 100, 3.25);
  std::int32_t newMonths = 0;
  for (auto _ : state) {
    const Prepayment plan = Prepayment::Plan(s, 60, 20, choice);
    Schedule months = plan.NewSchedule();
    benchmark::DoNotOptimize(months.Run());
    const PrepaymentResults r = plan.Results(months);
    benchmark::DoNotOptimize(r);
    newMonths = plan.NewMonths();
  }
  state.counters["new_months"] = newMonths;
}

const Schedule& Longest(RepaymentMethod method) {
  static const Schedule principal = Ran(RepaymentMethod::EqualPrincipal, 2147483647, 100, 3.25);
  static const Schedule installment = Ran(RepaymentMethod::EqualInstallment, 1000000000, 100, 0.01);
  return method == RepaymentMethod::EqualPrincipal ? principal : installment;
}

void BM_SearchLongest(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  const Schedule& s = Longest(method);
  // Just short of paying off: the search runs over the whole half left.
  const std::int32_t k = s.Months() / 2;
  std::int32_t newMonths = 0;
  for (auto _ : state) {
    const Prepayment plan = Prepayment::Plan(s, k, 1, PrepayChoice::ShortenTerm);
    newMonths = plan.NewMonths();
    benchmark::DoNotOptimize(newMonths);
  }
  const std::int32_t m = s.Months() - k;
  state.counters["months_left"] = m;
  state.counters["new_months"] = newMonths;
  state.counters["probes_at_most"] = 1 + std::bit_width(static_cast<std::uint32_t>(m - 1));
}

long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_LongestPair(benchmark::State& state) {
  for (auto _ : state) {
    const long before = PeakRssKiB();
    const Schedule s = Ran(RepaymentMethod::EqualPrincipal, 2147483647, 100, 3.25);
    const Prepayment plan = Prepayment::Plan(s, 1, 0.01, PrepayChoice::LowerPayment);
    Schedule months = plan.NewSchedule();
    benchmark::DoNotOptimize(months.Run());
    state.counters["schedule_MiB"] = static_cast<double>(s.CheckpointBytes()) / (1 << 20);
    state.counters["continuation_MiB"] = static_cast<double>(months.CheckpointBytes()) / (1 << 20);
    state.counters["peak_extra_MiB"] = static_cast<double>(PeakRssKiB() - before) / 1024;
  }
}

}  // namespace

BENCHMARK(BM_Prepay360)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"method", "choice"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchLongest)->Arg(0)->Arg(1)->ArgName("method")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestPair)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
