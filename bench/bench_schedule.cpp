// Speed and memory of the schedule engine.
//
//   BM_Pass vs BM_BareLoop  the totals pass against a bare loop of the same
//                           arithmetic (target: at most 1.5x)
//   BM_Schedule360          a 360-month schedule, both methods (target: < 20 us)
//   BM_Row                  the slowest row on demand: the last of a checkpoint
//                           block (target: < 10 us)
//   BM_LongestTerm          2147483647 months, equal principal; reports the
//                           peak memory added by the pass (target: < 64 MiB)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "numeric/NumberText.h"
#include "numeric/Schedule.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kPassMonths = 1'000'000;

double MonthlyRate(double rate) { return static_cast<double>((static_cast<long double>(rate) / 12) / 100); }

void BM_Pass(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  for (auto _ : state) {
    Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    benchmark::DoNotOptimize(s.Interest());
  }
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

// The same months with nothing else: no checkpoints, no range checks.
void BM_BareLoop(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
  s.Run();
  const double r = MonthlyRate(3.25);
  const double fixed = method == RepaymentMethod::EqualInstallment ? s.Row(0).payment : s.Row(0).principal;
  for (auto _ : state) {
    double R = 1'000'000, sum = 0;
    for (std::int32_t i = 1; i <= kPassMonths; ++i) {
      const double I = static_cast<double>(static_cast<long double>(R) * r);
      const double Pp = method == RepaymentMethod::EqualInstallment
                            ? static_cast<double>(static_cast<long double>(fixed) - I)
                            : fixed;
      R = static_cast<double>(static_cast<long double>(R) - Pp);
      sum = static_cast<double>(static_cast<long double>(sum) + I);
    }
    benchmark::DoNotOptimize(R);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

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
BENCHMARK(BM_Pass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule360)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Row)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AmountText)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
