// Speed of the dated ledger's 等额本息 installment, its two paths side by side
// in one run: the 128-bit bounds that answer nearly always, and the exact
// quotient of big integers that settles a value on a half cent.
//
//   BM_Installment      Installment() as the posting engine calls it, 360
//                       months and the longest ledger's 120,000 (a 360-month
//                       loan re-forms it about 40 times: target < 1 us each)
//   BM_FastPath         the bounds alone
//   BM_ExactPath        the big-integer quotient alone, for comparison
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ledger/Installment.h"

using jorvane::ledger::Cents;
using jorvane::ledger::Installment;
using jorvane::ledger::Rate;
namespace detail = jorvane::ledger::detail;

namespace {

constexpr Cents kBalance = 100000000;  // 1,000,000.00
constexpr Rate kRate{49000};           // 4.90 %

void BM_Installment(benchmark::State& state) {
  const auto periods = static_cast<std::int32_t>(state.range(0));
  Cents balance = kBalance;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Installment(balance, kRate, periods));
    balance += 1;  // a new value each time, as the engine's balances are
  }
}

void BM_FastPath(benchmark::State& state) {
  const auto periods = static_cast<std::int32_t>(state.range(0));
  Cents balance = kBalance;
  for (auto _ : state) {
    benchmark::DoNotOptimize(detail::FastInstallment(balance, kRate, periods));
    balance += 1;
  }
}

void BM_ExactPath(benchmark::State& state) {
  const auto periods = static_cast<std::int32_t>(state.range(0));
  Cents balance = kBalance;
  for (auto _ : state) {
    benchmark::DoNotOptimize(detail::ExactInstallment(balance, kRate, periods));
    balance += 1;
  }
}

}  // namespace

BENCHMARK(BM_Installment)->Arg(360)->Arg(120000)->ArgName("months")->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FastPath)->Arg(360)->Arg(120000)->ArgName("months")->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ExactPath)->Arg(360)->Arg(120000)->ArgName("months")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
