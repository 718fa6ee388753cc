// Speed and memory of the schedule engine.
//
//   BM_StoredLoop vs BM_X87Loop
//                           the bare monthly loop as the engine runs it (quick
//                           blocks of months, extended steps where a block
//                           stops; numeric/MonthBlocks.h) against the same
//                           loop on the x87's long double, the way the
//                           calculator computed before it had a type of its
//                           own (x86-64 only; target: at most 1x in every run)
//   BM_StepLoop             the same months one stored step at a time
//                           (numeric/StoredSteps.h), as the rows on demand
//                           compute the rows they return; for comparison
//   BM_Pass                 the engine's totals pass (checkpoints, range
//                           checks) over the same months
//   BM_Schedule360          a 360-month schedule, both methods (target: < 20 us)
//   BM_Row                  the slowest row on demand: the last of a checkpoint
//                           block (target: < 10 us)
//   BM_LongestTerm          2147483647 months, equal principal: the engine's
//                           pass, and in the same run the bare x87 loop over
//                           the same months (target: at most 1.1x); reports
//                           the peak memory added by the pass (target: < 64 MiB)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "numeric/Extended.h"
#include "numeric/MonthBlocks.h"
#include "numeric/NumberText.h"
#include "numeric/Schedule.h"
#include "numeric/StoredSteps.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kPassMonths = 1'000'000;

void BM_Pass(benchmark::State& state) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  for (auto _ : state) {
    Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    benchmark::DoNotOptimize(s.Interest());
  }
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

// `months` months from R with nothing else (no checkpoints, no range
// checks), each step computed by `Step` as the rules do: two doubles in,
// extended, double out. Returns the last R.
template <typename Step>
double StepMonths(Step step, bool installment, double fixed, double r, double R, std::int64_t months,
                  double& sum) {
  std::uint64_t payments = 0;  // keeps every month's payment alive, off the loop's critical path
  double S = sum;              // a local, which the steps' calls cannot reach
  for (std::int64_t i = 1; i <= months; ++i) {
    const double I = step.Mul(R, r);
    const double Pp = installment ? step.Sub(fixed, I) : fixed;
    const double M = installment ? fixed : step.Add(Pp, I);
    payments ^= std::bit_cast<std::uint64_t>(M);
    R = step.Sub(R, Pp);
    S = step.Add(S, I);
  }
  benchmark::DoNotOptimize(payments);
  sum = S;
  return R;
}

struct StoredSteps {
  static double Add(double a, double b) { return jorvane::numeric::AddStored(a, b); }
  static double Sub(double a, double b) { return jorvane::numeric::SubStored(a, b); }
  static double Mul(double a, double b) { return jorvane::numeric::MulStored(a, b); }
};

// The same months as the engine's pass runs them: quick blocks, and a month
// in stored steps wherever a block stops. The pass needs no payments but
// the first two; neither does this loop.
double EngineMonths(bool installment, double fixed, double r, double R, std::int64_t months, double& sum) {
  using namespace jorvane::numeric;
  MonthState state{R, sum};
  for (std::int64_t done = 0; done < months; ++done) {
    done += installment ? EqualInstallmentMonths(fixed, r, state, months - done)
                        : EqualPrincipalMonths(fixed, r, state, months - done);
    if (done == months) break;
    const double I = MulStored(state.remaining, r);
    const double Pp = installment ? SubStored(fixed, I) : fixed;
    state.remaining = SubStored(state.remaining, Pp);
    state.sum = AddStored(state.sum, I);
  }
  sum = state.sum;
  return state.remaining;
}

// kPassMonths months of 100 万元 at 3.25 % by `run(installment, fixed, r,
// R, months, sum)`.
template <typename Run>
void BareLoop(benchmark::State& state, Run run) {
  const auto method = static_cast<RepaymentMethod>(state.range(0));
  const Schedule s = Schedule::Prepare(method, kPassMonths, 100, 3.25);
  const bool installment = method == RepaymentMethod::EqualInstallment;
  double R = 0, sum = 0;
  for (auto _ : state) {
    sum = 0;
    R = run(installment, s.FixedAmount(), s.MonthlyRate(), 1'000'000, kPassMonths, sum);
    benchmark::DoNotOptimize(R);
    benchmark::DoNotOptimize(sum);
  }
  // The loops must compute the same months.
  state.counters["R_after"] = R;
  state.SetItemsProcessed(state.iterations() * kPassMonths);
}

void BM_StoredLoop(benchmark::State& state) { BareLoop(state, EngineMonths); }

void BM_StepLoop(benchmark::State& state) {
  BareLoop(state, [](bool installment, double fixed, double r, double R, std::int64_t months, double& sum) {
    return StepMonths(StoredSteps{}, installment, fixed, r, R, months, sum);
  });
}

#if LDBL_MANT_DIG == 64
struct X87Steps {
  static double Add(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }
  static double Sub(double a, double b) { return static_cast<double>(static_cast<long double>(a) - b); }
  static double Mul(double a, double b) { return static_cast<double>(static_cast<long double>(a) * b); }
};

double X87Months(bool installment, double fixed, double r, double R, std::int64_t months, double& sum) {
  return StepMonths(X87Steps{}, installment, fixed, r, R, months, sum);
}

void BM_X87Loop(benchmark::State& state) { BareLoop(state, X87Months); }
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

// Wall-clock and processor seconds since `start`.
struct Elapsed {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
  double WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  }
  double CpuSeconds() const { return static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC; }
};

void BM_LongestTerm(benchmark::State& state) {
  for (auto _ : state) {
    const long before = PeakRssKiB();
    const Elapsed pass;
    Schedule s = Schedule::Prepare(RepaymentMethod::EqualPrincipal, 2147483647, 100, 3.25);
    benchmark::DoNotOptimize(s.Run());
    const double seconds = pass.WallSeconds(), cpuSeconds = pass.CpuSeconds();
    state.SetIterationTime(seconds);
    state.counters["peak_extra_MiB"] = static_cast<double>(PeakRssKiB() - before) / 1024;
    state.counters["checkpoint_MiB"] = static_cast<double>(s.CheckpointBytes()) / (1 << 20);
#if LDBL_MANT_DIG == 64
    // The bare x87 loop over the same months, timed apart; on a busy machine
    // the ratio of processor times says more than that of wall-clock ones.
    const Elapsed x87;
    double sum = 0;
    const double R = X87Months(false, s.FixedAmount(), s.MonthlyRate(), 1'000'000, s.Months(), sum);
    const double x87Seconds = x87.WallSeconds(), x87CpuSeconds = x87.CpuSeconds();
    benchmark::DoNotOptimize(R);
    state.counters["x87_loop_s"] = x87Seconds;
    state.counters["ratio_to_x87"] = seconds / x87Seconds;
    state.counters["cpu_ratio_to_x87"] = cpuSeconds / x87CpuSeconds;
    // The two loops computed the same months.
    state.counters["same_interest"] = sum == s.Interest() ? 1 : 0;
#endif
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

BENCHMARK(BM_LongestTerm)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StoredLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schedule360)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Row)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AmountText)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
