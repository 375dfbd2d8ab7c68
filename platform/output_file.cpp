#include "platform/output_file.hpp"

#include "platform/cp437.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cx {
namespace {

void write_all(int fd, const char* data, std::size_t size, const std::string& name, bool quiet_on_pipe = false) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE && quiet_on_pipe) throw OutputReaderGone{};
      throw FatalFileError("Cannot write output file " + trimmed_file_name(name) + ": " + std::strerror(errno));
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string trimmed_file_name(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::exists(std::string_view name) {
  struct stat st {};
  return ::stat(trimmed_file_name(name).c_str(), &st) == 0;
}

void OutputFile::open_with(std::string_view name, int flags, const char* action) {
  close();
  const std::string path = trimmed_file_name(name);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw FatalFileError(std::string("Cannot ") + action + " output file " + path + ": " + std::strerror(errno));
  }
  fd_ = fd;
  owned_ = true;
  form_ = LineForm::kBytesCrLf;
  name_ = std::string(name);
}

void OutputFile::attach(int fd, std::string_view name, LineForm form) {
  close();
  fd_ = fd;
  owned_ = false;
  form_ = form;
  name_ = std::string(name);
}

void OutputFile::open_for_append(std::string_view name) {
  open_with(name, O_WRONLY | O_APPEND, "open");
  // A last line without its line end is closed first, so that the next
  // report line starts a line of its own.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    const std::string path = trimmed_file_name(name);
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader >= 0) {
      char last = '\n';
      if (::pread(reader, &last, 1, st.st_size - 1) == 1 && last != '\n') write_all(fd_, "\r\n", 2, name_);
      ::close(reader);
    }
  }
}

void OutputFile::create(std::string_view name) { open_with(name, O_WRONLY | O_CREAT | O_TRUNC, "create"); }

void OutputFile::write_line(std::string_view bytes) {
  if (fd_ < 0) return;
  if (form_ == LineForm::kUtf8Lf) {
    std::string line = cp437_to_utf8(bytes);
    line += '\n';
    write_all(fd_, line.data(), line.size(), name_, !owned_);
    return;
  }
  std::string line(bytes);
  line += "\r\n";
  write_all(fd_, line.data(), line.size(), name_, !owned_);
}

void OutputFile::close() {
  if (fd_ >= 0) {
    if (owned_) ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace cx
