// Speed and memory of the schedule engine.
//
//   BM_StoredLoop vs BM_X87Loop
//                           a bare monthly loop on our extended steps against
//                           the same loop on the x87's long double, the way
//                           the calculator computed before it had a type of its
//                           own (x86-64 only; target: at most 1.5x, aim 1x)
//   BM_Pass                 the engine's totals pass (checkpoints, range
//                           checks) over the same months
//   BM_Schedule360          a 360-month schedule, both methods (target: < 20 us)
//   BM_Row                  the slowest row on demand: the last of a checkpoint
//                           block (target: < 10 us)
//   BM_LongestTerm          2147483647 months, equal principal; reports the
//                           peak memory added by the pass (target: < 64 MiB)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <cfloat>
#include <cstdint>

#include "numeric/Extended.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "numeric/StoredSteps.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kPassMonths = 1'000'000;

double MonthlyRate(double rate) {
  using jorvane::numeric::Extended;
  return ((Extended(rate) / Extended::FromInt(12)) / Extended::FromInt(100)).ToDouble();
}

void BM_Pass(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  for (auto _ : state) {
    Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    benchmark::DoNotOptimize(s.Interest());
  }
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

// The months with nothing else (no checkpoints, no range checks), each step
// computed by `Step` as the rules do: two doubles in, extended, double out.
template <typename Step>
void BareLoop(benchmark::State& state, Step step) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
  s.Run();
  const double r = MonthlyRate(3.25);
  const double fixed = method == RepaymentMethod::EqualInstallment ? s.Row(0).payment : s.Row(0).principal;
  const bool installment = method == RepaymentMethod::EqualInstallment;
  double R = 0, sum = 0;
  std::uint64_t payments = 0;  // keeps every month's payment alive, off the loop's critical path
  for (auto _ : state) {
    R = 1'000'000;
    sum = 0;
    for (std::int32_t i = 1; i <= kPassMonths; ++i) {
      const double I = step.Mul(R, r);
      const double Pp = installment ? step.Sub(fixed, I) : fixed;
      const double M = installment ? fixed : step.Add(Pp, I);
      payments ^= std::bit_cast<std::uint64_t>(M);
      R = step.Sub(R, Pp);
      sum = step.Add(sum, I);
    }
    benchmark::DoNotOptimize(R);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(payments);
  }
  // The two loops must compute the same months.
  state.counters["R_after"] = R;
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

struct StoredSteps {
  static double Add(double a, double b) { return jorvane::numeric::AddStored(a, b); }
  static double Sub(double a, double b) { return jorvane::numeric::SubStored(a, b); }
  static double Mul(double a, double b) { return jorvane::numeric::MulStored(a, b); }
};

void BM_StoredLoop(benchmark::State& state) { BareLoop(state, StoredSteps{}); }

#if LDBL_MANT_DIG == 64
struct X87Steps {
  static double Add(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }
  static double Sub(double a, double b) { return static_cast<double>(static_cast<long double>(a) - b); }
  static double Mul(double a, double b) { return static_cast<double>(static_cast<long double>(a) * b); }
};

void BM_X87Loop(benchmark::State& state) { BareLoop(state, X87Steps{}); }
BENCHMARK(BM_X87Loop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

void BM_Schedule360(benchmark::State& state) {
  for (auto _ : state) {
    Schedule a = Schedule::Prepare(RepaymentMethod::EqualInstallment, 360, 100, 3.25);
    benchmark::DoNotOptimize(a.Run());
    Schedule b = Schedule::Prepare(RepaymentMethod::EqualPrincipal, 360, 100, 3.25);
    benchmark::DoNotOptimize(b.Run());
  }
}

const Schedule& LongestTerm() {
  static const Schedule s = [] {
    Schedule t = Schedule::Prepare(RepaymentMethod::EqualPrincipal, 2147483647, 100, 3.25);
    t.Run();
    return t;
  }();
  return s;
}

void BM_Row(benchmark::State& state) {
  const bool longest = state.range(0) != 0;
  static const Schedule usual = [] {
    Schedule t = Schedule::Prepare(RepaymentMethod::EqualInstallment, 360, 100, 3.25);
    t.Run();
    return t;
  }();
  const Schedule& s = longest ? LongestTerm() : usual;
  // The last month of a block needs the longest replay.
  const std::int32_t index = longest ? s.RowCount() - 1 - (s.RowCount() % s.Stride()) : s.Stride() - 1;
  for (auto _ : state) benchmark::DoNotOptimize(s.Row(index));
  state.counters["replayed_months"] = index % s.Stride() + 1;
}

long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_LongestTerm(benchmark::State& state) {
  for (auto _ : state) {
    const long before = PeakRssKiB();
    Schedule s = Schedule::Prepare(RepaymentMethod::EqualPrincipal, 2147483647, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    state.counters["peak_extra_MiB"] = static_cast<double>(PeakRssKiB() - before) / 1024;
    state.counters["checkpoint_MiB"] = static_cast<double>(s.CheckpointBytes()) / (1 << 20);
  }
}

void BM_AmountText(benchmark::State& state) {
  double v = 16800.602222;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jorvane::numeric::AmountText(v, u'.'));
    v += 0.01;
  }
}

}  // namespace

BENCHMARK(BM_LongestTerm)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StoredLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule360)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Row)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AmountText)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
