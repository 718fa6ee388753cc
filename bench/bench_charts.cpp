// Speed and memory of the charts, each with its comparison from the same run.
//
//   BM_SampleChart      the samples, the crossover month and the quarters of
//                       a 360-month schedule and of the 2147483647-month one
//                       (equal principal, 100 万元, 3.25 %): at most 2000 rows
//                       replayed from checkpoints, so the longest costs a few
//                       times the 360-month one, not six million times; the
//                       schedule's own pass over those months (the
//                       `pass_s` counter, timed once while the fixture is
//                       made) is the months' other way
//   BM_DrawCharts       the whole picture from the schedule: sampling, the
//                       three Qt Charts charts laid out and painted into an
//                       880 x 560 image (target: under 100 ms for the
//                       longest); the 360-month one beside it
//
// The samples' memory is the `sample_KiB` counter: 2000 rows whatever the term.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdint>
#include <memory>

#include "charts/ChartLoan.h"
#include "charts/ChartSamples.h"
#include "charts/LoanCharts.h"
#include "numeric/Schedule.h"

using jorvane::charts::ChartData;
using jorvane::charts::ChartInput;
using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kLongest = 2147483647;

struct Ran {
  std::shared_ptr<const Schedule> schedule;
  double passSeconds = 0;
};

// Each term's schedule, run once for the whole program.
const Ran& Schedules(std::int32_t months) {
  static Ran longest, usual;
  Ran& ran = months == kLongest ? longest : usual;
  if (!ran.schedule) {
    auto s =
        std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualPrincipal, months, 100, 3.25));
    const auto start = std::chrono::steady_clock::now();
    s->Run();
    ran.passSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ran.schedule = std::move(s);
  }
  return ran;
}

void BM_SampleChart(benchmark::State& state) {
  const Ran& ran = Schedules(static_cast<std::int32_t>(state.range(0)));
  const ChartInput input = jorvane::charts::ScheduleChart(ran.schedule);
  std::size_t samples = 0;
  for (auto _ : state) {
    const ChartData data = jorvane::charts::SampleChart(input);
    samples = data.samples.size();
    benchmark::DoNotOptimize(data.crossover);
  }
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["sample_KiB"] = static_cast<double>(samples * sizeof(jorvane::charts::ChartRow)) / 1024;
  state.counters["pass_s"] = ran.passSeconds;
}
BENCHMARK(BM_SampleChart)->Arg(360)->Arg(kLongest)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_DrawCharts(benchmark::State& state) {
  const Ran& ran = Schedules(static_cast<std::int32_t>(state.range(0)));
  const ChartInput input = jorvane::charts::ScheduleChart(ran.schedule);
  const QSize size(880, 560);
  QImage image(size, QImage::Format_RGB32);
  for (auto _ : state) {
    const ChartData data = jorvane::charts::SampleChart(input);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    jorvane::charts::PaintCharts(painter, QRectF(QPointF(0, 0), QSizeF(size)), data, QSizeF(size));
  }
  state.counters["pass_s"] = ran.passSeconds;
}
BENCHMARK(BM_DrawCharts)->Arg(360)->Arg(kLongest)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  // The charts need a Gui application; no screen is needed to paint an image.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
