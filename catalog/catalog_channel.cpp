#include "catalog/catalog_channel.hpp"

#include "platform/locale_charset.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cx {

CatalogChannel::~CatalogChannel() { close(); }

bool CatalogChannel::open(std::string_view file_name) {
  close();
  std::string path(file_name);
  const auto end = path.find_last_not_of(' ');
  path.erase(end == std::string::npos ? 0 : end + 1);
  if (path.empty()) return false;
  // A typed name is CP437; the file system's names are in the locale's set.
  const int fd = ::open(system_charset().from_cp437(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void CatalogChannel::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool CatalogChannel::read_record(long number, CatalogRecordBytes& bytes) const {
  return read_record_prefix(number, bytes.size(), bytes);
}

bool CatalogChannel::read_record_prefix(long number, std::size_t count, CatalogRecordBytes& bytes) const {
  if (fd_ < 0 || number < 1 || count > bytes.size()) return false;
  const off_t offset = static_cast<off_t>(number - 1) * static_cast<off_t>(kCatalogRecordBytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace cx
