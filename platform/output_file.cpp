#include "platform/output_file.hpp"

#include "platform/cp437.hpp"
#include "platform/locale_charset.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cx {
namespace {

// An attached descriptor's lines are handed over in blocks of 64 KiB, what
// a pipe takes at a time.
constexpr std::size_t kCollected = 65536;

// A write to a FIFO or pipe whose reader has gone raises SIGPIPE, whose
// default ends the process. While this guard lives the signal is held back,
// so the write fails with EPIPE instead, and a SIGPIPE that the write
// itself raised is taken off the pending set before the mask is restored.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    already_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;
  void discard_own_signal() {
    if (already_pending_) return;
    const timespec no_wait{};
    sigtimedwait(&pipe_, nullptr, &no_wait);
  }

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool already_pending_ = false;
};

// The system's reason for errno, in the words a user can act on.
std::string reason_for(int error, const std::string& path) {
  struct stat st {};
  if (error == ENXIO && ::stat(system_charset().from_cp437(path).c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
    return "no program is reading this FIFO";
  }
  return std::strerror(error);
}

}  // namespace

std::string trimmed_file_name(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::exists(std::string_view name) {
  struct stat st {};
  return ::stat(system_charset().from_cp437(trimmed_file_name(name)).c_str(), &st) == 0;
}

std::string OutputFile::open_with(std::string_view name, int flags) {
  close();
  const std::string path = trimmed_file_name(name);
  // O_NONBLOCK: a FIFO without a reader (or a device that waits for a
  // carrier) is refused at once instead of holding the program in open().
  // Once open, the file is written blocking like any other.
  // The name as typed is CP437; the file system holds names in the
  // locale's character set.
  const int fd = ::open(system_charset().from_cp437(path).c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return reason_for(errno, path);
  const int status = ::fcntl(fd, F_GETFL);
  struct stat st {};
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0 || ::fstat(fd, &st) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return reason;
  }
  fd_ = fd;
  regular_ = S_ISREG(st.st_mode);
  owned_ = true;
  form_ = LineForm::kBytesCrLf;
  name_ = std::string(name);
  return {};
}

void OutputFile::attach(int fd, std::string_view name, LineForm form) {
  close();
  fd_ = fd;
  regular_ = false;
  owned_ = false;
  form_ = form;
  name_ = std::string(name);
  collecting_ = true;
  terminal_ = ::isatty(fd) == 1;
  // Room for a whole block and the line that completes it, taken once: the
  // buffer is not grown (and copied) line by line, and its pages are
  // touched only as far as lines are written.
  if (!terminal_) pending_.reserve(kCollected + 4096);
}

std::string OutputFile::open_for_append(std::string_view name) {
  std::string reason = open_with(name, O_WRONLY | O_APPEND);
  if (!reason.empty() || !regular_) return reason;
  // A last line without its line end is ended first, so that the next
  // report line starts a line of its own: a lone CR gets its LF, anything
  // else a whole CR LF.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || st.st_size == 0) return {};
  const int reader =
      ::open(system_charset().from_cp437(trimmed_file_name(name)).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0) return {};
  char last = '\n';
  const bool read = ::pread(reader, &last, 1, st.st_size - 1) == 1;
  ::close(reader);
  if (!read || last == '\n') return {};
  return write_all(last == '\r' ? std::string_view("\n") : std::string_view("\r\n"));
}

std::string OutputFile::create(std::string_view name) { return open_with(name, O_WRONLY | O_CREAT | O_TRUNC); }

std::string OutputFile::write_line(std::string_view bytes) {
  if (fd_ < 0) return {};
  if (collecting_) {
    if (form_ == LineForm::kUtf8Lf) {
      append_cp437_as_utf8(pending_, bytes);
      pending_ += '\n';
    } else if (form_ == LineForm::kLocaleLf) {
      system_charset().append_text_from_cp437(pending_, bytes);
      pending_ += '\n';
    } else {
      pending_ += bytes;
      pending_ += "\r\n";
    }
    if (terminal_ || pending_.size() >= kCollected) flush();
    return {};
  }
  if (form_ == LineForm::kUtf8Lf) return write_all(cp437_to_utf8(bytes) + "\n");
  if (form_ == LineForm::kLocaleLf) return write_all(system_charset().text_from_cp437(bytes) + "\n");
  std::string line(bytes);
  line += "\r\n";
  return write_all(line);
}

void OutputFile::flush() {
  if (pending_.empty() || fd_ < 0) return;
  std::string lines;
  lines.swap(pending_);
  write_all(lines);  // when it throws, the lines are dropped with their buffer
  // The buffer's room serves the next lines.
  lines.clear();
  if (pending_.empty()) pending_.swap(lines);
}

std::string OutputFile::write_all(std::string_view bytes) {
  const off_t start = regular_ ? ::lseek(fd_, 0, SEEK_END) : off_t{-1};
  SigpipeHeld hold;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      if (error == EPIPE) hold.discard_own_signal();
      if (!owned_) {
        if (error == EPIPE) throw OutputReaderGone{};
        throw OutputWriteFailed{error};
      }
      // What was written before this line stays whole: a line cut short
      // by a full disk is taken back.
      if (start >= 0) {
        const int cut = ::ftruncate(fd_, start);
        static_cast<void>(cut);  // if even that fails, the write's reason is still the one to give
      }
      close();
      return std::strerror(error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void OutputFile::close() {
  if (fd_ >= 0) {
    if (owned_) ::close(fd_);
    fd_ = -1;
  }
  regular_ = false;
  owned_ = true;
  collecting_ = false;
  terminal_ = false;
  pending_.clear();
}

}  // namespace cx
