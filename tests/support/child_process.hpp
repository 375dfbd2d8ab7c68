// Runs a piece of a test in a child process, so that a call that blocks
// for ever (an open() on a FIFO, a read of /dev/zero) fails the test
// instead of hanging it.
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace cx::testing {

// Runs `work` in a child process; true when the child returned true and
// ended within `seconds`. A child still running then is killed.
inline bool finishes_within_seconds(int seconds, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work() ? 0 : 1);
  for (int tenth = 0; tenth < seconds * 10; ++tenth) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ::usleep(100000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

}  // namespace cx::testing
