/*
 * Reads a catalog as numbered fixed-size records through one POSIX descriptor that the object
 * owns. Both ways of opening first close what was held, and the descriptor and record count are
 * stored only once the new file has proved regular, so a failed open leaves the channel closed
 * with a count of 0. Reads go by absolute offset and move no file position, so records can be
 * fetched in any order.
 */
#include "catalog/catalog_channel.hpp"

#include "platform/locale_charset.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace cx {

CatalogChannel::~CatalogChannel() { close(); }

CatalogChannel::CatalogChannel(CatalogChannel&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), records_in_file_(std::exchange(other.records_in_file_, 0)) {}

CatalogChannel& CatalogChannel::operator=(CatalogChannel&& other) noexcept {
  // Without this test a self-move would close the descriptor and leave the channel empty.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    records_in_file_ = std::exchange(other.records_in_file_, 0);
  }
  return *this;
}

bool CatalogChannel::open(std::string_view file_name) {
  close();
  std::string path(file_name);
  const auto end = path.find_last_not_of(' ');
  path.erase(end == std::string::npos ? 0 : end + 1);
  if (path.empty()) return false;
  // A typed name is CP437; the file system's names are in the locale's set.
  return open_system_path(system_charset().from_cp437(path));
}

bool CatalogChannel::open_system_path(const std::string& path) {
  close();
  // O_NONBLOCK: a FIFO given as a catalog is refused below instead of
  // holding the program in open() until some writer appears.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // The division drops an incomplete last record: 150 bytes count as 2.
  records_in_file_ = static_cast<long>(st.st_size / static_cast<off_t>(kCatalogRecordBytes));
  return true;
}

void CatalogChannel::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  records_in_file_ = 0;
}

bool CatalogChannel::read_record(long number, CatalogRecordBytes& bytes) const {
  return read_record_prefix(number, bytes.size(), bytes);
}

bool CatalogChannel::read_record_prefix(long number, std::size_t count, CatalogRecordBytes& bytes) const {
  if (fd_ < 0 || number < 1 || count > bytes.size()) return false;
  // Record 1 starts at byte 0, record 3 at byte 136.
  const off_t offset = static_cast<off_t>(number - 1) * static_cast<off_t>(kCatalogRecordBytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 means the file ended early; bytes read so far stay in the caller's buffer.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace cx
