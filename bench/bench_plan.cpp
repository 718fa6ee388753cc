// Speed and memory of plans (prepayments and rate changes), each with the
// schedule's own figure from the same run for comparison.
//
//   BM_LongestPlan      2147483647 months of equal principal with 1000 events
//                       (0.01 万元 prepaid, lower payment, or a new rate, in
//                       turn every 2147483 months): the run, its checkpoints and the
//                       peak memory added (target: 64 MiB in all); beside it
//                       BM_LongestSchedule, the same term without events
//   BM_PlanRow          the slowest row of a plan, the last of a checkpoint
//                       block: 360 months with 10 events, and the longest plan
//                       (target: < 10 us); BM_ScheduleRow the schedule's
//   BM_Plan360          a 360-month plan with 10 events (prepayments, new
//                       rates, both in a month), run with its results and the
//                       loan's figures, both methods (target: < 50 us);
//                       BM_Schedule360 the schedule with its totals
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "numeric/LoanPlan.h"
#include "numeric/Schedule.h"

using jorvane::numeric::LoanInputs;
using jorvane::numeric::LoanPlan;
using jorvane::numeric::PlanEvent;
using jorvane::numeric::PlanPrepayment;
using jorvane::numeric::PrepayChoice;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kLongest = 2147483647;

using jorvane::bench::PeakKiB;
using jorvane::bench::ResetPeakKiB;

LoanInputs LongestInputs() {
  LoanInputs in{RepaymentMethod::EqualPrincipal, kLongest, 100, 3.25, {}};
  for (std::int32_t i = 1; i <= 1000; ++i) {
    PlanEvent e{i * 2147483, {}, {}};
    if (i % 2 == 1) {  // the last a new rate: 0.01 万元 would pay the last cents off
      e.prepayment = PlanPrepayment{0.01, PrepayChoice::LowerPayment};
    } else {
      e.rate = 3.25 - (i % 7) * 0.05;
    }
    in.events.push_back(e);
  }
  return in;
}

std::optional<LoanPlan>& Longest() {
  static std::optional<LoanPlan> plan;
  return plan;
}

void BM_LongestPlan(benchmark::State& state) {
  for (auto _ : state) {
    const long before = ResetPeakKiB();
    Longest().emplace(LongestInputs());
    benchmark::DoNotOptimize(Longest()->Run());
    state.counters["peak_extra_MiB"] = static_cast<double>(PeakKiB() - before) / 1024;
    state.counters["checkpoint_MiB"] = static_cast<double>(Longest()->CheckpointBytes()) / (1 << 20);
    state.counters["segments"] = static_cast<double>(Longest()->Segments().size());
  }
}

void BM_LongestSchedule(benchmark::State& state) {
  for (auto _ : state) {
    const long before = ResetPeakKiB();
    Schedule s = Schedule::Prepare(RepaymentMethod::EqualPrincipal, kLongest, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    state.counters["peak_extra_MiB"] = static_cast<double>(PeakKiB() - before) / 1024;
    state.counters["checkpoint_MiB"] = static_cast<double>(s.CheckpointBytes()) / (1 << 20);
  }
}

// Ten events over 30 years: yearly repricing, two prepayments of each choice,
// and one month with both.
LoanInputs Inputs360(RepaymentMethod method) {
  LoanInputs in{method, 360, 100, 4.9, {}};
  const auto pay = [](double amount, PrepayChoice c) { return PlanPrepayment{amount, c}; };
  in.events = {{12, {}, 4.65},
               {24, {}, 4.3},
               {36, pay(10, PrepayChoice::ShortenTerm), {}},
               {48, {}, 3.95},
               {60, pay(5, PrepayChoice::LowerPayment), 3.85},
               {72, {}, 3.6},
               {84, pay(10, PrepayChoice::LowerPayment), {}},
               {96, {}, 3.45},
               {108, pay(5, PrepayChoice::ShortenTerm), {}},
               {120, {}, 3.3}};
  return in;
}

void BM_Plan360(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  const LoanInputs inputs = Inputs360(method);
  std::int32_t last = 0;
  for (auto _ : state) {
    LoanPlan plan(inputs);
    benchmark::DoNotOptimize(plan.Run());
    benchmark::DoNotOptimize(plan.Results());
    benchmark::DoNotOptimize(plan.Original());
    last = plan.RowCount();
  }
  state.counters["last_month"] = last;
}

void BM_Schedule360(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  for (auto _ : state) {
    Schedule s = Schedule::Prepare(method, 360, 100, 4.9);
    benchmark::DoNotOptimize(s.Run());
    benchmark::DoNotOptimize(s.TotalRepaid());
  }
}

const LoanPlan& Plan360() {
  static const LoanPlan plan = [] {
    LoanPlan p(Inputs360(RepaymentMethod::EqualInstallment));
    p.Run();
    return p;
  }();
  return plan;
}

// The last row of the longest checkpoint block, the first such of the
// segments from the middle on.
std::int32_t SlowestRow(const LoanPlan& plan) {
  LoanPlan::Block longest;
  for (std::size_t i = plan.Segments().size() / 2; i < plan.Segments().size(); ++i) {
    const LoanPlan::Block b = plan.RowBlock(plan.Segments()[i].firstMonth - 1);
    if (b.length > longest.length) longest = b;
  }
  return longest.first + longest.length - 1;
}

void BM_PlanRow(benchmark::State& state) {
  const LoanPlan& plan = state.range(0) != 0 ? *Longest() : Plan360();
  const std::int32_t index = SlowestRow(plan);
  for (auto _ : state) benchmark::DoNotOptimize(plan.Row(index));
  state.counters["replayed_months"] = index - plan.RowBlock(index).first + 1;
}

void BM_ScheduleRow(benchmark::State& state) {
  static const Schedule usual = [] {
    Schedule t = Schedule::Prepare(RepaymentMethod::EqualInstallment, 360, 100, 4.9);
    t.Run();
    return t;
  }();
  static const Schedule longest = [] {
    Schedule t = Schedule::Prepare(RepaymentMethod::EqualPrincipal, kLongest, 100, 3.25);
    t.Run();
    return t;
  }();
  const Schedule& s = state.range(0) != 0 ? longest : usual;
  const std::int32_t index = s.Stride() * 1000 + s.Stride() - 1;
  const std::int32_t row = index < s.RowCount() ? index : s.Stride() - 1;
  for (auto _ : state) benchmark::DoNotOptimize(s.Row(row));
  state.counters["replayed_months"] = row % s.Stride() + 1;
}

}  // namespace

BENCHMARK(BM_LongestPlan)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlanRow)->Arg(0)->Arg(1)->ArgName("longest")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduleRow)->Arg(0)->Arg(1)->ArgName("longest")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plan360)->Arg(0)->Arg(1)->ArgName("method")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Schedule360)->Arg(0)->Arg(1)->ArgName("method")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestSchedule)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
