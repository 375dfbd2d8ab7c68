#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace cx {
namespace {

bool closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

ClosedStandardDescriptors open_closed_standard_descriptors() {
  ClosedStandardDescriptors found{closed(0), closed(1), closed(2)};
  for (int fd = 0; fd <= 2; ++fd) {
    if (!closed(fd)) continue;
    // open() returns the lowest free number, which is this one.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return found;
}

}  // namespace cx
