// Speed of the CSV export against writing the same bytes plainly.
//
//   BM_ExportCsv    a 10^7-month schedule (equal principal, 100 万元, 3.25 %)
//                   exported as the menu does: rows rendered by the workers,
//                   written through QSaveFile, synced and committed
//   BM_PlainWrite   the same bytes, already in memory, written with write(2)
//                   in 1 MiB pieces to a new file and synced (fdatasync), the
//                   point the export reaches before its commit
//   BM_PlainWriteUnsynced  the same without the sync: the page cache alone
//
// Rates are rows per second; one run each. The files go to the folder given
// by JORVANE_BENCH_DIR, else the current folder (a local disk, not tmpfs).
// At the end the ratio of the export's rate to the plain synced write's is
// printed (target: at least 0.5).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "numeric/Schedule.h"
#include "schedule/CsvExport.h"
#include "schedule/ExportFile.h"

using jorvane::numeric::RepaymentMethod;
using jorvane::numeric::Schedule;

namespace {

constexpr std::int32_t kMonths = 10'000'000;

QString Folder() {
  const char* dir = std::getenv("JORVANE_BENCH_DIR");
  return dir != nullptr ? QString::fromLocal8Bit(dir) : QDir::currentPath();
}

jorvane::schedule::ScheduleModel::Rows Rows() {
  static const auto schedule = [] {
    auto s =
        std::make_shared<Schedule>(Schedule::Prepare(RepaymentMethod::EqualPrincipal, kMonths, 100, 3.25));
    s->Run();
    return s;
  }();
  return {kMonths, [s = schedule](std::int32_t i) { return s->Row(i); }, 0,
          [s = schedule](std::int32_t first, std::span<jorvane::numeric::ScheduleRow> out) {
            s->FillRows(first, out);
          }};
}

const QString& ExportPath() {
  static const QString path = QDir(Folder()).filePath("jorvane-bench-export.csv");
  return path;
}

double exportRate = 0;
double plainRate = 0;

void BM_ExportCsv(benchmark::State& state) {
  const auto rows = Rows();
  for (auto _ : state) {
    jorvane::schedule::ExportFile file(ExportPath());
    if (!file.Open()) {
      state.SkipWithError("cannot open the export file");
      return;
    }
    const auto outcome = jorvane::schedule::StreamCsv(file, rows, u'.', [](std::int64_t) { return true; });
    if (outcome != jorvane::schedule::CsvOutcome::Written || !file.Commit()) {
      state.SkipWithError("export failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kMonths);
  state.counters["bytes"] = double(QFile(ExportPath()).size());
}

// The export's own bytes, read back outside the timing.
const std::string& ExportedBytes() {
  static const std::string bytes = [] {
    QFile file(ExportPath());
    file.open(QIODevice::ReadOnly);
    const QByteArray all = file.readAll();
    return std::string(all.constData(), std::size_t(all.size()));
  }();
  return bytes;
}

void PlainWrite(benchmark::State& state, bool sync) {
  const std::string& bytes = ExportedBytes();
  if (bytes.empty()) {
    state.SkipWithError("run BM_ExportCsv first");
    return;
  }
  const QByteArray path = QDir(Folder()).filePath("jorvane-bench-plain.csv").toLocal8Bit();
  for (auto _ : state) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + at, std::min<std::size_t>(1 << 20, bytes.size() - at));
      if (n <= 0) break;
      at += std::size_t(n);
    }
    if (sync) ::fdatasync(fd);
    ::close(fd);
  }
  ::unlink(path.constData());
  state.SetItemsProcessed(state.iterations() * kMonths);
}

void BM_PlainWrite(benchmark::State& state) { PlainWrite(state, true); }
void BM_PlainWriteUnsynced(benchmark::State& state) { PlainWrite(state, false); }

}  // namespace

BENCHMARK(BM_ExportCsv)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteUnsynced)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Collects the rates to print the ratio after the run.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double rate = seconds > 0 ? kMonths / seconds : 0;
      if (run.benchmark_name() == "BM_ExportCsv/iterations:1/real_time") exportRate = rate;
      if (run.benchmark_name() == "BM_PlainWrite/iterations:1/real_time") plainRate = rate;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  QFile::remove(ExportPath());
  if (exportRate > 0 && plainRate > 0)
    std::printf("CSV export %.2f M rows/s, plain synced write %.2f M rows/s: ratio %.2f (target >= 0.5)\n",
                exportRate / 1e6, plainRate / 1e6, exportRate / plainRate);
  return 0;
}
