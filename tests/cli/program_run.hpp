// Running the real program with arguments, in a folder of the test's
// choosing and with an environment of its own, and keeping what it wrote
// on standard output and standard error and how it ended.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cx::testing_support {

inline const std::string kProgram = std::string(CX_BINARY_DIR) + "/caelumbrinetta";

struct ProgramResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; 128 + n for a death by signal n
};

// Runs `program` with `arguments` in `folder`; `environment` entries are
// set (an empty value removes the variable).
inline ProgramResult run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                                 const std::map<std::string, std::string>& environment = {},
                                 const std::string& program = kProgram) {
  int out_pipe[2], err_pipe[2];
  ProgramResult result;
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::close(out_pipe[0]), ::close(out_pipe[1]), ::close(err_pipe[0]), ::close(err_pipe[1]);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    // The text is written in the locale's character set: a UTF-8 locale
    // unless the test names one itself, whatever the caller's shell has.
    const auto named = [&environment](const char* name) { return environment.count(name) != 0; };
    if (!named("LC_ALL") && !named("LC_CTYPE") && !named("LANG")) {
      ::setenv("LC_ALL", "C.UTF-8", 1);
    } else {
      if (!named("LC_ALL")) ::unsetenv("LC_ALL");
      if (!named("LC_CTYPE")) ::unsetenv("LC_CTYPE");
    }
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    // Half a minute without a byte: the program hangs. It is ended, so that
    // the wait below returns and the test fails instead of hanging.
    if (::poll(fds, 2, 30000) <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      } else {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// A fresh empty folder under the build folder.
inline std::filesystem::path fresh_folder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(CX_BINARY_DIR) / "cli-folders" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::vector<std::string> lines_of(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

}  // namespace cx::testing_support
