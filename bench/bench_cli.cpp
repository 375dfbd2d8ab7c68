// The whole program started for --help and for --version and waited for:
// what a shell script or a completion helper pays per call. The goal is
// well under 5 ms each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kProgram = std::string(CX_BINARY_DIR) + "/caelumbrinetta";

void run_once(benchmark::State& state, const char* flag) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(kProgram.c_str(), "caelumbrinetta", flag, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program did not exit 0");
}

void BM_ProgramHelp(benchmark::State& state) {
  for (auto _ : state) run_once(state, "--help");
}
BENCHMARK(BM_ProgramHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramVersion(benchmark::State& state) {
  for (auto _ : state) run_once(state, "--version");
}
BENCHMARK(BM_ProgramVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
