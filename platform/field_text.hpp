// The text of one field of a record (a time, an angle, a number), held in
// place: making it, passing it on and writing it into a Layout costs no
// allocation. Every field of the program's lines is at most 40 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cx {

class FieldText {
 public:
  static constexpr std::size_t kCapacity = 40;

  FieldText() = default;
  // A copy of `text` (its first kCapacity characters).
  explicit FieldText(std::string_view text) { append(text); }
  // `count` copies of `fill` (at most kCapacity).
  FieldText(std::size_t count, char fill) : size_(count < kCapacity ? count : kCapacity) {
    std::memset(bytes_.data(), fill, size_);
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return size_; }
  bool operator==(std::string_view other) const { return view() == other; }

  // Appends; what does not fit is dropped.
  FieldText& append(std::string_view text) {
    const std::size_t n = text.size() < kCapacity - size_ ? text.size() : kCapacity - size_;
    std::memcpy(bytes_.data() + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  FieldText& append(std::size_t count, char fill) {
    const std::size_t n = count < kCapacity - size_ ? count : kCapacity - size_;
    std::memset(bytes_.data() + size_, fill, n);
    size_ += n;
    return *this;
  }
  FieldText& push_back(char c) {
    if (size_ < kCapacity) bytes_[size_++] = c;
    return *this;
  }
  // Lengthens the text by `count` characters for the caller to write, and
  // returns where they start; nullptr (and no change) when they would not
  // fit.
  char* extend(std::size_t count) {
    if (count > kCapacity - size_) return nullptr;
    char* at = bytes_.data() + size_;
    size_ += count;
    return at;
  }

 private:
  std::array<char, kCapacity> bytes_;
  std::size_t size_ = 0;
};

// "00" to "99", for writing two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `value` written so that they end just before
// `end` (at most 20 of them); returns where they start.
inline char* digits_before(char* end, std::uint64_t value) {
  while (value >= 100) {
    const std::uint64_t pair = value % 100;
    value /= 100;
    end -= 2;
    end[0] = kDigitPairs[2 * pair];
    end[1] = kDigitPairs[2 * pair + 1];
  }
  if (value >= 10) {
    end -= 2;
    end[0] = kDigitPairs[2 * value];
    end[1] = kDigitPairs[2 * value + 1];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace cx
