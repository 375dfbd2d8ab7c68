// The catalog channel: one catalog file open at a time, read as fixed
// 68-byte records by record number (record 1 is the header).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cx {

constexpr std::size_t kCatalogRecordBytes = 68;
using CatalogRecordBytes = std::array<std::uint8_t, kCatalogRecordBytes>;

class CatalogChannel {
 public:
  CatalogChannel() = default;
  CatalogChannel(const CatalogChannel&) = delete;
  CatalogChannel& operator=(const CatalogChannel&) = delete;
  // A channel opened and checked on its own can replace the one in use.
  CatalogChannel(CatalogChannel&& other) noexcept;
  CatalogChannel& operator=(CatalogChannel&& other) noexcept;
  ~CatalogChannel();

  bool is_open() const { return fd_ >= 0; }
  // Opens a regular file for reading (trailing blanks of the name do not
  // count), closing any catalog open before. False when it cannot be
  // opened or is not a regular file: a FIFO or a device is refused
  // without waiting in open().
  bool open(std::string_view file_name);
  // The same for a path in the file system's own bytes, opened exactly as
  // given (a name from the command line, which need not be CP437).
  bool open_system_path(const std::string& path);
  void close();
  // Whole 68-byte records in the file when it was opened, header included.
  long records_in_file() const { return records_in_file_; }
  // Reads record `number` (1-based) whole; false when it cannot.
  bool read_record(long number, CatalogRecordBytes& bytes) const;
  // Reads only the first `count` bytes (at most 68) of record `number`;
  // false when they are not all in the file. The other bytes are left alone.
  bool read_record_prefix(long number, std::size_t count, CatalogRecordBytes& bytes) const;

 private:
  int fd_ = -1;
  long records_in_file_ = 0;
};

}  // namespace cx
