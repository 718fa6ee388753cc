// jorvane-cli --csv of 10^7 months into a pipe, against cat of the same bytes
// (a file in the page cache) into a pipe, in the same run: both are child
// processes whose output this program reads and drops, as a script's pipe
// would. The loan: equal principal, 100 万元 over 10^7 months at 3.25 %, a
// new rate after month 120 and 10 万元 prepaid after month 240 (lower
// payment). Reports the program's time, cat's, their ratio and the rates.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::vector<std::string> kCli = {JORVANE_CLI, "--method", "equal-principal", "--loan", "100",
                                       "--months",  "10000000", "--rate",          "3.25",   "--rate-change",
                                       "120:3.1",   "--prepay", "240:10:lower",    "--csv"};

// Runs the command with its stdout into a pipe (or into `fd`), reads it to
// the end; returns the bytes read and the seconds taken.
std::pair<long long, double> Run(const std::vector<std::string>& command, int fd = -1) {
  int pipeFds[2];
  if (fd < 0 && pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd < 0 ? pipeFds[1] : fd, STDOUT_FILENO);
  if (fd < 0) posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("spawn");
  posix_spawn_file_actions_destroy(&actions);
  long long bytes = 0;
  if (fd < 0) {
    close(pipeFds[1]);
    std::vector<char> buffer(1 << 20);
    for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) > 0;) bytes += n;
    close(pipeFds[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command[0] + " failed");
  return {bytes, seconds};
}

std::string g_file;  // removed at the end

// The program's CSV, written once to a file that cat then reads.
const std::string& CsvFile() {
  if (g_file.empty()) {
    char name[] = "/tmp/jorvane-bench-csv.XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    g_file = name;
    Run(kCli, fd);
    close(fd);
    Run({"/bin/cat", name});  // in the page cache from here on
  }
  return g_file;
}

void BM_CsvIntoPipe(benchmark::State& state) {
  const std::string& file = CsvFile();
  for (auto _ : state) {
    const auto [bytes, cli] = Run(kCli);
    const auto [catBytes, cat] = Run({"/bin/cat", file});
    if (bytes != catBytes) state.SkipWithError("the program and cat gave different lengths");
    state.SetIterationTime(cli);
    state.counters["cat_ms"] = cat * 1000;
    state.counters["ratio_to_cat"] = cli / cat;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["M_rows_per_s"] = 1e7 / cli / 1e6;
    state.counters["cat_MB_per_s"] = static_cast<double>(bytes) / cat / 1e6;
  }
}

}  // namespace

BENCHMARK(BM_CsvIntoPipe)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_file.empty()) std::remove(g_file.c_str());
  return 0;
}
